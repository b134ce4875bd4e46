/*
 * Parses a music string into a list of timed frequencies. The parser works on a copy of the
 * caller's state: setting commands change that copy, and notes and pauses append entries computed
 * from it as it stands at that point. Pitch comes from noteFrequency and time from noteUnits, and
 * addNote splits the time into sound and rest. The first fault throws out of the whole parse, so
 * the caller's state stays untouched.
 */
#include "sound/music_parser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace melodarium {

namespace {

constexpr std::array<int, 12> kOctaveSixHz = {4186, 4435, 4699, 4978, 5274, 5588,
                                              5920, 6272, 6645, 7040, 7459, 7902};
// Semitone of each natural note letter A-G within its octave.
constexpr std::array<int, 7> kLetterSemitone = {9, 11, 0, 2, 4, 5, 7};

// Large enough to be out of every range, small enough never to overflow.
constexpr int kNumberCap = 1000000;

// Bounds are inclusive; the name goes into the error text, as in "tempo 300 out of range
// (32-255)".
struct Range {
  const char* name;
  int low;
  int high;
};

constexpr Range kOctaveRange{"octave", 0, 6};
constexpr Range kLengthRange{"length", 1, 64};
constexpr Range kTempoRange{"tempo", 32, 255};
constexpr Range kPauseRange{"pause", 0, 64};
constexpr Range kNoteNumberRange{"note number", 0, 84};

// The message counts characters from 1, while MusicError::position() counts from 0.
std::string at(std::size_t position) {
  return " at character " + std::to_string(position + 1);
}

std::string quoted(char c) {
  return std::string("\"") + c + "\"";
}

class MusicParser {
 public:
  // The music is only viewed, so the string must outlive the parser.
  MusicParser(std::string_view music, const MusicState& state) : music_(music) {
    result_.state = state;
  }

  ParsedMusic parse() {
    while (skipSeparators()) command();
    return std::move(result_);
  }

 private:
  MusicState& state() { return result_.state; }

  bool atEnd() const { return pos_ >= music_.size(); }
  // The NUL given at the end matches no command, sign or digit, so callers can peek without
  // testing for the end first. Upper-casing here makes lower-case commands work.
  char peek() const { return atEnd() ? '\0' : upper(music_[pos_]); }
  static char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  // Runs between commands only. A blank inside one is not skipped: "O 3" fails with a missing
  // octave, though "O= 3" is accepted.
  bool skipSeparators() {
    while (!atEnd() && (music_[pos_] == ' ' || music_[pos_] == ';')) ++pos_;
    return !atEnd();
  }

  [[noreturn]] void fail(const std::string& what, std::size_t position) const {
    throw MusicError(what + at(position), position);
  }

  void command() {
    // Kept so that every fault points at the command's letter, however far its number or suffix
    // was read.
    const std::size_t start = pos_;
    const char c = peek();
    ++pos_;
    if (c >= 'A' && c <= 'G') return note(c, start);
    switch (c) {
      case 'O':
        state().octave = requiredNumber(kOctaveRange, start);
        return;
      case 'L':
        state().length = requiredNumber(kLengthRange, start);
        return;
      case 'T':
        state().tempo = requiredNumber(kTempoRange, start);
        return;
      case 'P':
        return pause(start);
      case 'N':
        return numberedNote(start);
      case 'M':
        return modeCommand(start);
      case 'X':
        return;  // the string to play in place is spliced right after it
      default:
        fail("unknown command " + quoted(music_[start]), start);
    }
  }

  void note(char letter, std::size_t start) {
    // Refusing B sharp and C flat below keeps the semitone within 0-11, the index range of
    // noteFrequency's table.
    int semitone = kLetterSemitone[letter - 'A'];
    const char sign = peek();
    if (sign == '#' || sign == '+') {
      if (letter == 'B' || letter == 'E') fail(std::string("no ") + letter + " sharp", start);
      ++semitone;
      ++pos_;
    } else if (sign == '-') {
      if (letter == 'C' || letter == 'F') fail(std::string("no ") + letter + " flat", start);
      --semitone;
      ++pos_;
    }
    // A length written after the note applies to this note alone; the L setting in the state is
    // not changed.
    const int length = optionalNumber(kLengthRange, start).value_or(state().length);
    const int dots = countDots();
    addNote(noteFrequency(state().octave, semitone), noteUnits(length, state().tempo, dots));
  }

  void pause(std::size_t start) {
    const int length = requiredNumber(kPauseRange, start);
    const int dots = countDots();
    // Must come before noteUnits, which would divide by zero, but after countDots, since an unread
    // dot would be taken for an unknown command.
    if (length == 0) return;
    addEntry(0, noteUnits(length, state().tempo, dots));
  }

  void numberedNote(std::size_t start) {
    const int number = requiredNumber(kNoteNumberRange, start);
    const int units = noteUnits(state().length, state().tempo, countDots());
    // N0 is a rest of the current length, entered whole without the articulation split.
    if (number == 0) return addEntry(0, units);
    // Numbers count semitones from 1 and ignore the current octave: 1 is octave 0, semitone 0, and
    // 84 is octave 6, semitone 11.
    addNote(noteFrequency((number - 1) / 12, (number - 1) % 12), units);
  }

  void modeCommand(std::size_t start) {
    // A closing "M" has no second character, and the default case below reads that character for
    // its message.
    if (atEnd()) fail("unknown command \"M\"", start);
    const char c = peek();
    ++pos_;
    switch (c) {
      case 'N':
        state().articulation = Articulation::kNormal;
        return;
      case 'L':
        state().articulation = Articulation::kLegato;
        return;
      case 'S':
        state().articulation = Articulation::kStaccato;
        return;
      case 'F':
        state().mode = PlayMode::kForeground;
        return;
      case 'B':
        state().mode = PlayMode::kBackground;
        return;
      default:
        fail("unknown command \"M" + std::string(1, music_[pos_ - 1]) + "\"", start);
    }
  }

  // A number is digits, or "=" and the digits of a spliced program value.
  std::optional<int> optionalNumber(const Range& range, std::size_t start) {
    bool spliced = false;
    if (peek() == '=') {
      spliced = true;
      ++pos_;
      while (peek() == ' ') ++pos_;
    }
    if (!isDigit(peek())) {
      if (spliced) fail(std::string("missing number after \"=\" for ") + range.name, start);
      // Nothing was consumed, so the next character is still there to be read as dots or a new
      // command.
      return std::nullopt;
    }
    int value = 0;
    while (isDigit(peek())) {
      // Capped at each digit, so a long run of digits cannot overflow and still fails the range
      // check below.
      value = std::min(kNumberCap, value * 10 + (peek() - '0'));
      ++pos_;
    }
    if (value < range.low || value > range.high) {
      fail(std::string(range.name) + " " + std::to_string(value) + " out of range (" +
               std::to_string(range.low) + "-" + std::to_string(range.high) + ")",
           start);
    }
    return value;
  }

  int requiredNumber(const Range& range, std::size_t start) {
    const auto value = optionalNumber(range, start);
    if (!value)
      fail(std::string("missing ") + range.name + " after " + quoted(music_[start]), start);
    return *value;
  }

  int countDots() {
    int dots = 0;
    while (peek() == '.') {
      ++dots;
      ++pos_;
    }
    return dots;
  }

  void addEntry(int frequency, int units) {
    // The mode is stored per entry, so "MB C MF D" gives a background C and a foreground D.
    result_.entries.push_back({frequency, units, state().mode});
  }

  // A note sounds for part of its time and rests for the rest, by articulation.
  void addNote(int frequency, int units) {
    switch (state().articulation) {
      case Articulation::kLegato:
        addEntry(frequency, units);
        return;
      case Articulation::kNormal:
        // A quarter note at tempo 120 has 291 units: 254 sounding and 36 resting here, 218 and 72
        // in staccato. Each part is truncated on its own.
        addEntry(frequency, std::max(1, units * 7 / 8));
        addEntry(0, units / 8);
        return;
      case Articulation::kStaccato:
        addEntry(frequency, std::max(1, units * 3 / 4));
        addEntry(0, units / 4);
        return;
    }
  }

  std::string_view music_;
  std::size_t pos_ = 0;
  ParsedMusic result_;
};

}  // namespace

ParsedMusic parseMusic(std::string_view music, const MusicState& state) {
  return MusicParser(music, state).parse();
}

int noteUnits(int length, int tempo, int dots) {
  // Tempo and length must not be zero; the parser's ranges see to that. Length 4 at tempo 120
  // gives 139776 / 480 = 291.
  int units = 139776 / (tempo * length);
  // Each dot multiplies the time reached so far, giving 291, 436, 654. Stopping at the cap keeps
  // many dots from overflowing.
  for (int i = 0; i < dots && units < kNumberCap; ++i) units = units * 3 / 2;
  return units;
}

int noteFrequency(int octave, int semitone) {
  const int shift = 6 - octave;
  const int hz = kOctaveSixHz[semitone];
  // Each octave down halves the octave 6 value, and half the divisor is added to round: semitone 0
  // in octave 4 is (4186 + 2) >> 2 = 1047. Octave 6 is handled apart because a shift by -1 is
  // undefined.
  return shift == 0 ? hz : (hz + (1 << (shift - 1))) >> shift;
}

}  // namespace melodarium
