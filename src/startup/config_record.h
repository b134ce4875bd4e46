#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "host/data_files.h"
#include "startup/settings.h"

namespace melodarium {

// Record 1 of the configuration file LORIMAN: 128 bytes, 16-bit little-endian signed fields.
// Bytes no field names are kept as read and written back unchanged.
class ConfigRecord {
 public:
  static constexpr std::size_t kSize = 128;
  static constexpr std::string_view kFileName = "LORIMAN";
  static constexpr std::string_view kMarker = "LORIMANTE";

  // Field offsets.
  static constexpr std::size_t kRunCounter = 0;
  static constexpr std::size_t kScreenWidth = 2;
  static constexpr std::size_t kTuneSetCount = 4;
  static constexpr std::size_t kTriviaSetCount = 6;
  static constexpr std::size_t kColorDisplay = 8;
  static constexpr std::size_t kForegroundColor = 10;
  static constexpr std::size_t kBackgroundColor = 12;
  static constexpr std::size_t kBorderColor = 14;
  static constexpr std::size_t kDriveLetter = 16;
  static constexpr std::size_t kTuneScanCount = 17;
  static constexpr std::size_t kTriviaScanCount = 19;
  static constexpr std::size_t kMarkerOffset = 21;

  ConfigRecord() : bytes_{} {}
  // The first 128 bytes of a file; a shorter file reads with the missing bytes as zero.
  static ConfigRecord fromBytes(std::string_view fileBytes);

  std::int16_t field(std::size_t offset) const;
  void setField(std::size_t offset, int value);
  char driveLetter() const { return static_cast<char>(bytes_[kDriveLetter]); }
  void setDriveLetter(char letter) { bytes_[kDriveLetter] = static_cast<std::uint8_t>(letter); }
  bool markerValid() const;
  void setMarker();

  const std::array<std::uint8_t, kSize>& bytes() const { return bytes_; }
  std::string_view view() const {
    return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()};
  }

 private:
  std::array<std::uint8_t, kSize> bytes_;
};

// Reads record 1; a missing or empty file gives 128 zero bytes (the status says why).
struct ConfigRead {
  ConfigRecord record;
  FileStatus status;
};
ConfigRead readConfigRecord(DataFiles& files);

// Writes record 1. The rest of a longer file, past the first record, is kept.
FileStatus writeConfigRecord(DataFiles& files, const ConfigRecord& record);

// The screen settings a record holds, each read as the nearest value the game can use:
// a width other than 40 or 80 becomes the nearer of the two, colours are kept to 0-15 and
// the colour display to 0 or 1, so a hand-edited record never draws outside the screen.
ScreenSettings screenSettingsFrom(const ConfigRecord& record);

// A stored set count as play uses it: the order tables hold 99 sets, and a negative count
// (never written by the game) means none.
int playableSetCount(int storedCount);

// The data drive prefix for a drive letter: "A:" to "D:", empty for "X" (and any other byte).
std::string dataDrivePrefixFor(char driveLetter);

}  // namespace melodarium
