#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/clock.h"

namespace melodarium {

// A music string that breaks the language's rules. what() names the fault and
// its place; position() is the 0-based index of the offending command.
class MusicError : public std::runtime_error {
 public:
  MusicError(const std::string& what, std::size_t position)
      : std::runtime_error(what), position_(position) {}
  std::size_t position() const { return position_; }

 private:
  std::size_t position_;
};

// Music is timed in units of 1/32 clock tick.
inline constexpr double kUnitsPerSecond = 32.0 * kTicksPerSecond;

enum class Articulation { kNormal, kLegato, kStaccato };
enum class PlayMode { kForeground, kBackground };

// What a music string leaves behind for the next one.
struct MusicState {
  int octave = 4;
  int length = 4;
  int tempo = 120;
  Articulation articulation = Articulation::kNormal;
  PlayMode mode = PlayMode::kForeground;

  friend bool operator==(const MusicState&, const MusicState&) = default;
};

// One queue entry: a sound or a silence lasting a whole number of units.
// `mode` is the mode in force where the entry was written, which decides
// whether playing it waits.
struct MusicEntry {
  int frequency = 0;  // Hz; 0 is silence
  int units = 0;
  PlayMode mode = PlayMode::kForeground;

  friend bool operator==(const MusicEntry&, const MusicEntry&) = default;
};

struct ParsedMusic {
  std::vector<MusicEntry> entries;
  MusicState state;  // the state after the whole string
};

// Turns a music string into queue entries, starting from `state`. Throws
// MusicError on the first fault; nothing is half-applied
// because the caller only adopts the result of a complete parse.
ParsedMusic parseMusic(std::string_view music, const MusicState& state);

// Units of a note of length 1-64 at a tempo, lengthened by each dot.
int noteUnits(int length, int tempo, int dots);

// Frequency in Hz of a semitone (0 = C .. 11 = B) in octave 0-6.
int noteFrequency(int octave, int semitone);

}  // namespace melodarium
