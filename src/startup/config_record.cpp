/*
 * Converts between the raw bytes of the configuration file and the values the program uses. Fields
 * are packed and unpacked at fixed offsets in one byte array, which the read and write functions
 * exchange with the disk. The functions at the end bring stored numbers into a usable range.
 */
#include "startup/config_record.h"

#include <algorithm>
#include <string>

namespace melodarium {

ConfigRecord ConfigRecord::fromBytes(std::string_view fileBytes) {
  ConfigRecord record;
  std::size_t n = std::min(fileBytes.size(), kSize);
  std::copy_n(fileBytes.begin(), n, record.bytes_.begin());
  return record;
}

std::int16_t ConfigRecord::field(std::size_t offset) const {
  // The low byte comes first: bytes 80 and 2 give 80 + 2 * 256 = 592.
  auto value = static_cast<std::uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
  return static_cast<std::int16_t>(value);
}

void ConfigRecord::setField(std::size_t offset, int value) {
  // Only the low 16 bits are kept: -1 is stored as FF FF, which field() reads back as -1.
  auto bits = static_cast<std::uint16_t>(value);
  bytes_[offset] = static_cast<std::uint8_t>(bits & 0xFF);
  bytes_[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
}

bool ConfigRecord::markerValid() const {
  return std::equal(kMarker.begin(), kMarker.end(), bytes_.begin() + kMarkerOffset);
}

void ConfigRecord::setMarker() {
  std::copy(kMarker.begin(), kMarker.end(), bytes_.begin() + kMarkerOffset);
}

ConfigRead readConfigRecord(DataFiles& files) {
  FileContents contents = files.read(ConfigRecord::kFileName);
  return ConfigRead{ConfigRecord::fromBytes(contents.bytes), contents.status};
}

FileStatus writeConfigRecord(DataFiles& files, const ConfigRecord& record) {
  std::string bytes(record.view());
  // The file is read again so that its bytes past 128 can follow the new record; if that read
  // fails, only the record is written.
  FileContents old = files.read(ConfigRecord::kFileName);
  if (old.ok() && old.bytes.size() > ConfigRecord::kSize)
    bytes += old.bytes.substr(ConfigRecord::kSize);
  return files.replace(ConfigRecord::kFileName, bytes);
}

ScreenSettings screenSettingsFrom(const ConfigRecord& record) {
  auto color = [&](std::size_t offset) { return std::clamp<int>(record.field(offset), 0, 15); };
  ScreenSettings settings;
  // 60 lies midway and goes to 40, as does the zero from a missing file.
  settings.screenWidth = record.field(ConfigRecord::kScreenWidth) <= 60 ? 40 : 80;
  settings.colorDisplay = std::clamp<int>(record.field(ConfigRecord::kColorDisplay), 0, 1);
  settings.foregroundColor = color(ConfigRecord::kForegroundColor);
  settings.backgroundColor = color(ConfigRecord::kBackgroundColor);
  settings.borderColor = color(ConfigRecord::kBorderColor);
  return settings;
}

int playableSetCount(int storedCount) {
  return std::clamp(storedCount, 0, SetBookkeeping::kOrderSize);
}

std::string dataDrivePrefixFor(char driveLetter) {
  // Only the drives the dialog offers map to folders; any other byte is the game's own folder.
  if (driveLetter < 'A' || driveLetter > 'D') return "";
  return std::string(1, driveLetter) + ":";
}

}  // namespace melodarium
