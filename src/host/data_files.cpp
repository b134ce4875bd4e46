#include "host/data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <optional>

namespace melodarium {

namespace {

FileError fromErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return FileError::kNotFound;
    case EISDIR:
      return FileError::kIsFolder;
    case EACCES:
    case EPERM:
    case EROFS:
      return FileError::kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
      return FileError::kDiskFull;
    default:
      return FileError::kIoError;
  }
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Holds back the signals that end the program while a file is being replaced, so that
// Ctrl-C or a hang-up takes effect once the temporary file is renamed or removed, never
// in between, where it would leave the temporary file behind.
class TerminationSignalsHeld {
 public:
  TerminationSignalsHeld() {
    sigset_t held;
    ::sigemptyset(&held);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::sigaddset(&held, sig);
    ::pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  ~TerminationSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  TerminationSignalsHeld(const TerminationSignalsHeld&) = delete;
  TerminationSignalsHeld& operator=(const TerminationSignalsHeld&) = delete;

 private:
  sigset_t before_;
};

}  // namespace

std::string FileStatus::message() const {
  switch (error) {
    case FileError::kNone:
      return "ok";
    case FileError::kNotFound:
      return "file not found";
    case FileError::kIsFolder:
      return "not a file";
    case FileError::kPermissionDenied:
      return "permission denied";
    case FileError::kDiskFull:
      return "disk full";
    case FileError::kIoError:
      return "disk error";
    case FileError::kTooLarge:
      return "file too large";
    case FileError::kShortFile:
      return "file too short";
  }
  return "disk error";
}

DataFiles::DataFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path DataFiles::resolve(std::string_view name) const {
  if (name.size() >= 2 && name[1] == ':') {
    char drive = name[0];
    if (drive == 'X' || drive == 'x') return folder_ / std::string(name.substr(2));
    return folder_ / std::string(1, drive) / std::string(name.substr(2));
  }
  return folder_ / std::string(name);
}

FileContents DataFiles::read(std::string_view name) {
  ++reads_;
  if (auto fault = readFaults_.find(reads_); fault != readFaults_.end())
    return {FileStatus{fault->second}, {}};
  std::filesystem::path path = resolve(name);
  // Non-blocking, so that a pipe or device under a set file's name cannot hold the game
  // in open(); anything but a plain file is refused before a byte is read.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {FileStatus{fromErrno(errno)}, {}};
  struct stat info {};
  bool known = ::fstat(fd, &info) == 0;
  if (!known || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return {FileStatus{known ? FileError::kIsFolder : FileError::kIoError}, {}};
  }
  FileContents contents;
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      contents.status.error = fromErrno(errno);
      break;
    }
    if (got == 0) break;
    if (contents.bytes.size() + static_cast<std::size_t>(got) > kMaxFileSize) {
      contents.status.error = FileError::kTooLarge;
      break;
    }
    contents.bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (!contents.ok()) contents.bytes.clear();
  return contents;
}

FileStatus DataFiles::replace(std::string_view name, std::string_view bytes) {
  ++writes_;
  std::optional<FileError> fault;
  if (auto found = writeFaults_.find(writes_); found != writeFaults_.end()) fault = found->second;
  std::filesystem::path target = resolve(name);
  std::error_code ec;
  if (std::filesystem::is_directory(target, ec)) return FileStatus{FileError::kIsFolder};
  TerminationSignalsHeld held;
  std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX"));
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return FileStatus{fault.value_or(fromErrno(errno))};
  ::fchmod(fd, 0644);  // set files are ordinary documents, not private temporaries
  // An injected fault strikes after half the bytes are written, so it takes the same way
  // out as a real one.
  bool written = fault ? (writeAll(fd, bytes.substr(0, bytes.size() / 2)), false)
                       : writeAll(fd, bytes) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
    if (written) error = errno;
    ::unlink(temporary.c_str());
    return FileStatus{fault.value_or(fromErrno(error))};
  }
  return FileStatus{};
}

}  // namespace melodarium
