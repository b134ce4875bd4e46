/*
 * Checks the 128-byte configuration record at three levels: how fields are laid out in its bytes,
 * how it is read from and written to LORIMAN, and how its values become usable settings. Reading
 * accepts a file of whatever length, so the marker check decides whether the record counts as
 * valid. Unusual field values are kept as stored and only brought into range when settings are
 * taken from them.
 */
#include "startup/config_record.h"

#include <gtest/gtest.h>

#include "startup/record_fixture.h"
#include "support/scenario.h"

namespace melodarium {
namespace {

using test::Scenario;

// Unsigned bytes keep values from 0x80 up at two digits. Each byte then needs four characters of
// buffer: two digits, a blank and the terminating zero.
std::string hex(std::string_view bytes) {
  std::string out;
  char buffer[4];
  for (unsigned char b : bytes) {
    std::snprintf(buffer, sizeof buffer, "%02X ", b);
    out += buffer;
  }
  return out;
}

TEST(ConfigRecordEncoding, FieldsAreLittleEndianSignedAtTheirOffsets) {
  struct Case {
    std::size_t offset;
    int value;
    std::uint8_t low, high;
  };
  // The low byte comes first: 20000 is 0x4E20, stored as 20 4E. Negative values are two's
  // complement, so -32768 is 0x8000, stored as 00 80.
  const Case cases[] = {
      {ConfigRecord::kRunCounter, 20000, 0x20, 0x4E},
      {ConfigRecord::kRunCounter, 1, 0x01, 0x00},
      {ConfigRecord::kScreenWidth, 80, 0x50, 0x00},
      {ConfigRecord::kScreenWidth, 40, 0x28, 0x00},
      {ConfigRecord::kTuneSetCount, 999, 0xE7, 0x03},
      {ConfigRecord::kTriviaSetCount, 256, 0x00, 0x01},
      {ConfigRecord::kColorDisplay, 1, 0x01, 0x00},
      {ConfigRecord::kForegroundColor, 15, 0x0F, 0x00},
      {ConfigRecord::kBackgroundColor, -1, 0xFF, 0xFF},
      {ConfigRecord::kBorderColor, -32768, 0x00, 0x80},
      {ConfigRecord::kTuneScanCount, 300, 0x2C, 0x01},
      {ConfigRecord::kTriviaScanCount, 32767, 0xFF, 0x7F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset << " value " << c.value);
    ConfigRecord record;
    record.setField(c.offset, c.value);
    EXPECT_EQ(record.bytes()[c.offset], c.low);
    EXPECT_EQ(record.bytes()[c.offset + 1], c.high);
    EXPECT_EQ(record.field(c.offset), c.value);
    // Bytes are never negative, so the sum is 0 only if each of the other bytes is 0.
    int others = 0;
    for (std::size_t i = 0; i < ConfigRecord::kSize; ++i)
      if (i != c.offset && i != c.offset + 1) others += record.bytes()[i];
    EXPECT_EQ(others, 0) << "a field write touched other bytes";
  }
}

TEST(ConfigRecordEncoding, AWholeRecordIsByteExact) {
  // 513 is 0x0201, so its two bytes differ and a swap would show.
  test::RecordValues v{.runCounter = 513,
                       .screenWidth = 40,
                       .colorDisplay = 1,
                       .foreground = 10,
                       .background = 4,
                       .border = 4,
                       .drive = 'B',
                       .tuneSets = 12,
                       .triviaSets = 3};
  // The drive letter takes the single byte 16 (42), so the scan counts after it start at the odd
  // offsets 17 and 19. They repeat 12 and 3 from bytes 4 to 7, and the nine marker bytes follow
  // from 21 to 29.
  std::string expected =
      "01 02 28 00 0C 00 03 00 01 00 0A 00 04 00 04 00 42 0C 00 03 00 "
      "4C 4F 52 49 4D 41 4E 54 45 ";
  for (int i = 30; i < 128; ++i) expected += "00 ";
  EXPECT_EQ(hex(test::makeRecord(v).view()), expected);
}

TEST(ConfigRecordFile, MissingShortLongAndWrongMarkerFiles) {
  Scenario s;
  // A missing file gives a failed status and still a usable record, all zeros and without a valid
  // marker.
  ConfigRead missing = readConfigRecord(s.files);
  EXPECT_FALSE(missing.status.ok());
  EXPECT_EQ(missing.record.view(), std::string(128, '\0'));
  EXPECT_FALSE(missing.record.markerValid());

  std::string valid = test::recordBytes({.runCounter = 7});
  // Ten bytes hold the first five fields but end before the marker: the counter reads as 7, the
  // rest is filled with zeros, and the record is not valid.
  s.putFile("LORIMAN", valid.substr(0, 10));
  ConfigRead shortFile = readConfigRecord(s.files);
  EXPECT_EQ(shortFile.record.view(), valid.substr(0, 10) + std::string(118, '\0'));
  EXPECT_EQ(shortFile.record.field(ConfigRecord::kRunCounter), 7);
  EXPECT_FALSE(shortFile.record.markerValid());

  s.putFile("LORIMAN", "");
  EXPECT_EQ(readConfigRecord(s.files).record.view(), std::string(128, '\0'));

  // Bytes after the first 128 are ignored and do not make the record invalid.
  s.putFile("LORIMAN", valid + "TAIL");
  EXPECT_EQ(readConfigRecord(s.files).record.view(), valid);
  EXPECT_TRUE(readConfigRecord(s.files).record.markerValid());

  // Each of the nine marker bytes is changed alone, so a comparison that skips one is caught.
  for (std::size_t i = ConfigRecord::kMarkerOffset; i < ConfigRecord::kMarkerOffset + 9; ++i) {
    std::string wrong = valid;
    wrong[i] = static_cast<char>(wrong[i] + 1);
    s.putFile("LORIMAN", wrong);
    EXPECT_FALSE(readConfigRecord(s.files).record.markerValid()) << "marker byte " << i;
  }
  // The marker is compared with regard to case.
  std::string lowerCase = valid;
  lowerCase[ConfigRecord::kMarkerOffset] = 'l';
  s.putFile("LORIMAN", lowerCase);
  EXPECT_FALSE(readConfigRecord(s.files).record.markerValid());
}

TEST(ConfigRecordFile, WritingReplacesRecordOneAndKeepsWhatFollowsIt) {
  Scenario s;
  s.putFile("LORIMAN", std::string(128, 'a') + "second record");
  ConfigRecord record = test::makeRecord({.runCounter = 3});
  ASSERT_TRUE(writeConfigRecord(s.files, record).ok());
  EXPECT_EQ(s.fileBytes("LORIMAN"), std::string(record.view()) + "second record");

  // After a failed write the file must still hold the record saved before, whole.
  s.files.failWrite(1, FileError::kDiskFull);
  FileStatus failed = writeConfigRecord(s.files, test::makeRecord({.runCounter = 4}));
  EXPECT_EQ(failed.error, FileError::kDiskFull);
  EXPECT_EQ(s.fileBytes("LORIMAN"), std::string(record.view()) + "second record");
}

TEST(ConfigRecordSettings, ValuesNoWriterProducesReadAsTheNearestSaneValue) {
  struct Case {
    int width, colorDisplay, foreground, background, border;
    ScreenSettings expected;
  };
  // Widths up to 60 read as 40 and from 61 as 80. The colour flag becomes 1 for positive values
  // and 0 otherwise, and colours are limited to 0 to 15: 16 gives 15 and -200 gives 0.
  const Case cases[] = {
      {80, 1, 14, 1, 1, {80, 1, 14, 1, 1}},       {40, 0, 7, 0, 0, {40, 0, 7, 0, 0}},
      {0, 0, 0, 0, 0, {40, 0, 0, 0, 0}},          {60, 2, 16, -1, 99, {40, 1, 15, 0, 15}},
      {61, -3, -200, 31, 15, {80, 0, 0, 15, 15}}, {32767, 1, 3, 3, 3, {80, 1, 3, 3, 3}},
      {-32768, 1, 3, 3, 3, {40, 1, 3, 3, 3}},
  };
  for (const Case& c : cases) {
    ConfigRecord record;
    record.setField(ConfigRecord::kScreenWidth, c.width);
    record.setField(ConfigRecord::kColorDisplay, c.colorDisplay);
    record.setField(ConfigRecord::kForegroundColor, c.foreground);
    record.setField(ConfigRecord::kBackgroundColor, c.background);
    record.setField(ConfigRecord::kBorderColor, c.border);
    ScreenSettings got = screenSettingsFrom(record);
    SCOPED_TRACE(testing::Message() << "width " << c.width);
    EXPECT_EQ(got.screenWidth, c.expected.screenWidth);
    EXPECT_EQ(got.colorDisplay, c.expected.colorDisplay);
    EXPECT_EQ(got.foregroundColor, c.expected.foregroundColor);
    EXPECT_EQ(got.backgroundColor, c.expected.backgroundColor);
    EXPECT_EQ(got.borderColor, c.expected.borderColor);
  }
  // Set counts are limited to 0 to 99 for play, though the record can hold more.
  EXPECT_EQ(playableSetCount(-4), 0);
  EXPECT_EQ(playableSetCount(0), 0);
  EXPECT_EQ(playableSetCount(99), 99);
  EXPECT_EQ(playableSetCount(150), 99);
}

TEST(ConfigRecordDrive, DriveLettersGivePrefixes) {
  EXPECT_EQ(dataDrivePrefixFor('X'), "");
  EXPECT_EQ(dataDrivePrefixFor('A'), "A:");
  EXPECT_EQ(dataDrivePrefixFor('D'), "D:");
  // The zero byte of an empty record and letters outside A to D give no prefix, just as X does.
  EXPECT_EQ(dataDrivePrefixFor('\0'), "");
  EXPECT_EQ(dataDrivePrefixFor('E'), "");
}

}  // namespace
}  // namespace melodarium
