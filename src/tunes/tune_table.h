#pragma once

#include <array>
#include <string>

namespace melodarium {

// One tune, in the order the set file holds its fields.
struct TuneRecord {
  std::string title;
  int octave = 0;
  int noteLength = 0;
  int tempo = 0;
  std::string music;
  std::string keywords1;
  std::string keywords2;
  int played = 0;  // in memory only: 1 once played since the set was loaded
};

// The set of tunes in memory, for play and for maintenance.
struct TuneTable {
  static constexpr int kCapacity = 15;

  std::array<TuneRecord, kCapacity + 1> tuneTable{};  // entries 1..15; 0 unused
  int tuneCount = 0;
  int tuneSetNumber = 0;
  int tunesPerLoad = 0;
  int tunesPlayedSinceLoad = 0;
};

}  // namespace melodarium
