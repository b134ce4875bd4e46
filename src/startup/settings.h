#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace melodarium {

// How the screen is set up: taken from the configuration record.
struct ScreenSettings {
  int screenWidth = 0;      // 40 or 80
  int colorDisplay = 0;     // 0 monochrome, 1 colour
  int foregroundColor = 0;  // palette numbers 0-15
  int backgroundColor = 0;
  int borderColor = 0;
};

// Which sets exist and the order they are played in.
struct SetBookkeeping {
  static constexpr int kOrderSize = 99;

  std::string dataDrivePrefix;  // "" for the program's own folder, else "A:" .. "D:"
  int tuneSetCount = 0;
  int triviaSetCount = 0;
  std::array<std::int16_t, kOrderSize + 1> tuneSetOrder{};  // positions 1..99
  std::array<std::int16_t, kOrderSize + 1> triviaSetOrder{};
  int tuneSetPosition = 0;
  int triviaSetPosition = 0;
  int runCounter = 0;
};

// Where text blocks start on the play screens.
struct Margins {
  int leftMargin = 0;     // 22 at 80 columns, 1 at 40; maintenance uses an offset of 20 or 0
  int headingColumn = 0;  // 27 or 10
};

}  // namespace melodarium
