/*
 * Judges the tune form when the field editor hands over the typed texts, and decides whether
 * editing goes on. checkTune copies title and keywords into the tune, checks the other fields, and
 * stores those only when all of them pass. It then plays the tune, reports the seconds it took and
 * lets finalQuestion settle the outcome. The answer travels two ways: the CheckResult tells the
 * editor to go on or close, and saveRequested tells the maintenance code whether to write the set.
 * Errors and the play report share rows 20 to 22, so these are wiped at the start of each check.
 */
#include "tunes/tune_checker.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "console/number_format.h"
#include "sound/sound.h"

namespace melodarium {

namespace {

// Field numbers index both fieldText and fields, and must keep the order in which the tune form
// fills the texts.
constexpr int kTitleField = 1;
constexpr int kOctaveField = 2;
constexpr int kTempoField = 3;
constexpr int kLengthField = 4;
constexpr int kKeywords1Field = 5;
constexpr int kKeywords2Field = 6;
constexpr int kMusicField = 7;
constexpr int kMessageRow = 19;
// Messages start below kMessageRow, on rows 20, 21 and 22. Row 23 is the bottom of the form's
// frame, so a fourth would overwrite it.
constexpr int kMaxMessages = 3;
constexpr long kSecondsPerDay = 86400;

void writeAt(Program& program, int row, int column, std::string_view text) {
  program.console.locate(row, program.margins.leftMargin + column);
  program.console.print(text);
}

// The count does two jobs: it picks the row of the next message, and checkTune takes anything
// above 0 as a failed check.
struct Messages {
  Program& program;
  int count = 0;

  void add(std::string_view text) {
    ++count;
    program.sound.beep();
    writeAt(program, kMessageRow + count, 3, text);
  }
};

// Rewrites each character that is no music character in reverse colours where it stands.
bool markBadMusic(Program& program) {
  const EditorState& editor = program.editor;
  const FormField& field = editor.fields[kMusicField];
  const std::string music = trimmedFieldText(editor.fieldText[kMusicField]);
  Console& console = program.console;
  bool found = false;
  for (std::size_t i = 0; i < music.size(); ++i) {
    if (kMusicCharacters.find(music[i]) != std::string_view::npos) continue;
    found = true;
    const int p = static_cast<int>(i);
    console.setColors(program.screen.backgroundColor, program.screen.foregroundColor);
    // The text runs on from row to row inside the field: in a field 36 wide, position 80 is at row
    // top + 2 and column left + 8.
    writeAt(program, field.top + p / field.width(), field.left + p % field.width(),
            std::string(1, music[i]));
    // Normal colours must return after each mark, or the messages that follow would be printed in
    // reverse too.
    console.setColors(program.screen.foregroundColor, program.screen.backgroundColor);
  }
  return found;
}

bool outside(long value, long low, long high) {
  return value < low || value > high;
}

// The count starts on a whole second, so short tunes report fairly.
long startOfNextSecond(Console& console) {
  const long now = console.timeOfDay();
  long t = now;
  // Tests for a change, not for a larger value, so the step from 86399 back to 0 at midnight also
  // ends the wait.
  while (t == now) {
    console.idle();
    t = console.timeOfDay();
  }
  return t;
}

CheckResult finalQuestion(Program& program) {
  KeyText key = program.console.waitKey();
  if (key == KeyText(1, static_cast<char>(keycode::kEsc))) {
    program.editor.saveRequested = 0;
    return CheckResult::kClose;
  }
  if (key == "C") {
    showAllFields(program);
    return CheckResult::kEditAgain;
  }
  program.editor.saveRequested = 1;
  return CheckResult::kClose;
}

}  // namespace

long readFieldNumber(std::string_view field) {
  std::string text;
  // Dropping the blanks first lets " 1 2 0" read as 120.
  for (char c : field) {
    if (c != ' ') text.push_back(c);
  }
  std::size_t i = 0;
  // Moves the given index past a run of digits and returns how many it passed.
  auto digitsAt = [&](std::size_t& at) {
    std::size_t start = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    return at - start;
  };
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.push_back(text[i++]);
  std::size_t start = i;
  std::size_t digits = digitsAt(i);
  if (i < text.size() && text[i] == '.') {
    ++i;
    digits += digitsAt(i);
  }
  // A lone sign or point has no digits and ends here as 0.
  if (digits == 0) return 0;
  number += text.substr(start, i - start);
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t at = i + 1;
    // D is rewritten as E, the form strtod understands: "1.2D2" becomes "1.2E2", which is 120. An
    // exponent without digits is dropped, so "12E" stays 12.
    std::string exponent = "E";
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) exponent.push_back(text[at++]);
    std::size_t expStart = at;
    if (digitsAt(at) > 0) number += exponent + text.substr(expStart, at - expStart);
  }
  // A wild exponent must not overflow: anything this large fails every field's check.
  const double value = std::clamp(std::strtod(number.c_str(), nullptr), -1e9, 1e9);
  // Within plus or minus 1e9 the value fits even a 32-bit long, so this cast cannot overflow.
  return static_cast<long>(roundHalfAway(value));
}

long secondsBetween(long startOfDay, long endOfDay) {
  long seconds = endOfDay - startOfDay;
  // From 86390 to 5 the difference is -86385, and adding 86400 gives 15 seconds. This holds for
  // plays shorter than a day.
  return seconds < 0 ? seconds + kSecondsPerDay : seconds;
}

// A new tune's settings give "MF MN O=3L=8T=120X" and then the music. The timing in checkTune
// needs the foreground mode, since it takes the end time as soon as playMusic returns.
std::string testPlayMusic(const TuneRecord& tune) {
  return "MF MN O=" + std::to_string(tune.octave) + "L=" + std::to_string(tune.noteLength) +
         "T=" + std::to_string(tune.tempo) + "X" + tune.music;
}

CheckResult checkTune(Program& program) {
  EditorState& editor = program.editor;
  TuneRecord& tune = program.tunes.tuneTable[editor.tuneIndex];
  const auto& field = editor.fieldText;
  // 38 blanks from column 2 reach column 39, leaving the frame in columns 1 and 40 untouched.
  for (int row = 20; row <= 22; ++row) writeAt(program, row, 2, std::string(38, ' '));
  writeAt(program, kMessageRow, 3, "Tune is being checked, please wait.");

  // These three need no check and go into the table even when the form is refused. The set file
  // changes only once the maintenance code writes it.
  tune.title = trimmedFieldText(field[kTitleField]);
  tune.keywords1 = trimmedFieldText(field[kKeywords1Field]);
  tune.keywords2 = trimmedFieldText(field[kKeywords2Field]);

  Messages messages{program};
  const long tempo = readFieldNumber(field[kTempoField]);
  const long length = readFieldNumber(field[kLengthField]);
  // The octave is tested as a character because a blank field would read as the number 0 and pass
  // as octave 0. The text must not be empty here; the form pads it to the field's size.
  if (std::string_view("0123456").find(field[kOctaveField][0]) == std::string_view::npos)
    messages.add("Octave must be from 0 to 6.");
  if (outside(tempo, 32, 255)) messages.add("Tempo must be from 32 to 255.");
  if (outside(length, 1, 64)) messages.add("Length must be from 1 to 64.");
  // With three messages already shown the marks alone tell of music errors.
  if (markBadMusic(program) && messages.count < kMaxMessages)
    messages.add("Errors marked in tune.");
  // Bad music adds a message unless three are already shown, so the count covers that case too.
  if (messages.count > 0) return CheckResult::kEditAgain;

  tune.octave = static_cast<int>(readFieldNumber(field[kOctaveField]));
  tune.tempo = static_cast<int>(tempo);
  tune.noteLength = static_cast<int>(length);
  tune.music = trimmedFieldText(field[kMusicField]);
  writeAt(program, kMessageRow, 3, std::string(36, ' '));

  const long checkStart = startOfNextSecond(program.console);
  // Allowed characters can still form music that cannot be played. By now the tune holds the new
  // values, but kEditAgain keeps the form open, so they are not yet saved.
  try {
    program.sound.playMusic(testPlayMusic(tune));
  } catch (const MusicError&) {
    writeAt(program, 20, 3, "An error occurred during the testing");
    writeAt(program, 21, 3, "of the tune. Please correct.");
    return CheckResult::kEditAgain;
  }
  const long checkEnd = program.console.timeOfDay();
  writeAt(program, 20, 3,
          "Tune plays for" +
              formatNumber(static_cast<double>(secondsBetween(checkStart, checkEnd))) + "seconds.");
  writeAt(program, 21, 3, "Press C to make further changes,");
  writeAt(program, 22, 3, "or any other key to save.");
  return finalQuestion(program);
}

}  // namespace melodarium
