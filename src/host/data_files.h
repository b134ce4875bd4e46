#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace melodarium {

// kShortFile: a set file ends before the items its count line promises.
enum class FileError {
  kNone,
  kNotFound,
  kIsFolder,
  kPermissionDenied,
  kDiskFull,
  kIoError,
  kTooLarge,
  kShortFile,
};

// What a file operation gave back: ok, or the failure with words for the screen.
struct FileStatus {
  FileError error = FileError::kNone;
  bool ok() const { return error == FileError::kNone; }
  std::string message() const;  // e.g. "disk full"
};

struct FileContents {
  FileStatus status;
  std::string bytes;
  bool ok() const { return status.ok(); }
};

// The data drive and the configuration file on the host's file system.
// File names are as the game forms them: "LORIMAN", "SET007", or with a drive, "B:SET007".
// Drive letters A-D are the subfolders A, B, C and D of the game's folder; no prefix
// (drive X) is the game's folder itself. Every write replaces the file atomically.
class DataFiles {
 public:
  static constexpr std::uintmax_t kMaxFileSize = 4 * 1024 * 1024;

  explicit DataFiles(std::filesystem::path folder);

  std::filesystem::path resolve(std::string_view name) const;
  FileContents read(std::string_view name);
  // Writes `bytes` to a temporary file beside the target, then renames it over the target:
  // a failure at any point leaves the old file as it was.
  FileStatus replace(std::string_view name, std::string_view bytes);
  const std::filesystem::path& folder() const { return folder_; }

  // Fault injection for tests: the nth read or write from now (1 = the next) fails.
  void failRead(int nth, FileError error) { readFaults_[reads_ + nth] = error; }
  void failWrite(int nth, FileError error) { writeFaults_[writes_ + nth] = error; }
  int readCount() const { return reads_; }
  int writeCount() const { return writes_; }

 private:
  std::filesystem::path folder_;
  int reads_ = 0;
  int writes_ = 0;
  std::map<int, FileError> readFaults_;
  std::map<int, FileError> writeFaults_;
};

}  // namespace melodarium
