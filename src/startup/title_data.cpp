#include "startup/title_data.h"

#include <array>
#include <vector>

namespace melodarium {
namespace {

// The name as drawn: every '#' is one title cell. Letters are six columns wide (M eight,
// I two) with two-column strokes, so they keep their shape in tall text cells.
constexpr int kArtTopRow = 7;
constexpr int kArtLeftColumn = 1;
constexpr std::array<std::string_view, 7> kTitleArt = {
    "##    ##  ######  ##       ####   #####    ####   #####   ##  ##  ##  ##    ##",
    "###  ###  ##      ##      ##  ##  ##  ##  ##  ##  ##  ##  ##  ##  ##  ###  ###",
    "## ## ##  ##      ##      ##  ##  ##  ##  ##  ##  ##  ##  ##  ##  ##  ## ## ##",
    "##    ##  ####    ##      ##  ##  ##  ##  ######  #####   ##  ##  ##  ##    ##",
    "##    ##  ##      ##      ##  ##  ##  ##  ##  ##  ## ##   ##  ##  ##  ##    ##",
    "##    ##  ##      ##      ##  ##  ##  ##  ##  ##  ##  ##  ##  ##  ##  ##    ##",
    "##    ##  ######  ######   ####   #####   ##  ##  ##  ##  ##   ####   ##    ##",
};

std::vector<TitleCell> cellsFromArt() {
  std::vector<TitleCell> cells;
  for (std::size_t r = 0; r < kTitleArt.size(); ++r) {
    for (std::size_t c = 0; c < kTitleArt[r].size(); ++c) {
      if (kTitleArt[r][c] == '#') {
        cells.push_back({kArtTopRow + static_cast<int>(r), kArtLeftColumn + static_cast<int>(c)});
      }
    }
  }
  return cells;
}

// A lively tune in F major, four beats to the bar: a rising call answered by runs (part 0),
// the call again turning to the dominant (1), a D minor episode (2), a climb of repeated
// notes up to the top (3), the call's return (4) and a coda ending on F (5). Octave, length
// and articulation carry over from part to part.
constexpr std::array<std::string_view, 6> kThemeParts = {
    // bars 1-4
    "o3msl8cfafmnl16o4cdco3b-agfemsl8fcfamnl4o4cl8o3ao4cl16defdcdo3b-o4cl8o3ab-gal16fgab-o4co3b-"
    "agl2fp8.",
    // bars 5-8 and a three-beat turn
    "msl8cfao4cmnl16fedco3b-agfmsl8egb-o4cmnl4dl8co3b-l16ab-o4cdefgel8fco3ao4cl16dco3b-agab-gl2c"
    "msl8egb-gmnl4ep16",
    // bars 9-12
    "o3msl8dfafmnl16o4defedco3b-amsl8cegemnl16o4cdedco3b-agl16b-agab-agfmsl8efgemnl4famsl8dfagmn"
    "l4ap32p64",
    // bars 13-19
    "msl8aaab-o4cccdmnl4e-dl8co3b-agmsl8gggab-b-b-o4cmnl4dcl8o3b-agfl16efgab-o4cdel4fl8edl8co3b-"
    "agl16fgab-o4cdefl4g.l8el4cp8.",
    // bars 20-25
    "o3msl8cfafmnl16o4cdco3b-agfemsl8fcfamnl4o4cl8o3ao4cl16defdcdo3b-o4cl8o3ab-gal16fgab-o4cdefl4g"
    "l8fel8dfegfagb-l4al8gfl4ep4p32",
    // bars 26-30
    "msl8o4co3ao4co3ab-gb-gmnl16agfefgafl8gecel16fgab-o4cdefl8gecdl16cdco3b-ab-agl8fagemsl8o3ccmn"
    "l2fp8p32p64",
};

constexpr std::array<int, 6> kPartDurations = {111, 128, 114, 186, 161, 131};

constexpr std::array<std::string_view, 3> kTitleNotice = {
    "MELODARIUM: a music quiz for one to six players who share one keyboard.",
    "Free software: you may run it, copy it, share it and change it.",
    "Press Esc for the function menu, or any other key to play.",
};

constexpr std::array<std::string_view, 8> kNoticeScreen = {
    "MELODARIUM is a music quiz game.",     "The computer plays a tune and you",
    "name it: the faster you name it, the", "more points you score. Right guesses",
    "can earn bonus trivia questions.",     "This game is free software: you may",
    "copy it, share it and change it.",     "Add your own tunes and questions!",
};

constexpr std::array<std::string_view, 3> kNoticeAddress = {
    "To add tunes or questions, press",
    "Esc during the title to open the",
    "function menu.",
};

}  // namespace

std::span<const TitleCell> titleCells() {
  static const std::vector<TitleCell> cells = cellsFromArt();
  return cells;
}

std::span<const std::string_view> themeParts() {
  return kThemeParts;
}
std::span<const int> partDurations() {
  return kPartDurations;
}
std::span<const std::string_view> titleNoticeLines() {
  return kTitleNotice;
}
std::span<const std::string_view> noticeScreenLines() {
  return kNoticeScreen;
}
std::span<const std::string_view> noticeAddressLines() {
  return kNoticeAddress;
}

}  // namespace melodarium
