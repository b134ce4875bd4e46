/*
 * Shows one tune of the table as a form and lets the user edit it. openTuneEditor builds the field
 * table, fills the field texts from the tune, draws frame, labels and music box, and then hands
 * control to the field editor with checkTune as its check. Changes reach the table through
 * checkTune, not through this code, and the caller learns the outcome from saveRequested.
 * Positions are form columns, to which putAt adds leftMargin.
 */
#include "tunes/tune_form.h"

#include <string>

#include "tunes/form_field_editor.h"
#include "tunes/tune_checker.h"

namespace melodarium {

namespace {

// Code page 437 codes. Those above 127 need the cast, as they do not fit a signed char.
constexpr char kUpperHalf = static_cast<char>(223);
constexpr char kFullBlock = static_cast<char>(219);
constexpr char kLowerHalf = static_cast<char>(220);
constexpr char kLightShade = static_cast<char>(176);
constexpr char kEighthNotes = static_cast<char>(14);

void putAt(Program& program, int row, int column, std::string_view text) {
  program.console.locate(row, program.margins.leftMargin + column);
  program.console.print(text);
}

// A number as the form shows it: a blank (or "-") and the digits, cut to its last characters.
std::string lastCharacters(int value, std::size_t count) {
  // With count 3, 120 becomes " 120" and is cut to "120", while 64 stays " 64". The blank keeps
  // shorter numbers to the right.
  std::string text = (value < 0 ? "" : " ") + std::to_string(value);
  return text.size() > count ? text.substr(text.size() - count) : text;
}

void fillFieldTexts(Program& program, const TuneRecord& tune) {
  auto& text = program.editor.fieldText;
  text[1] = tune.title;
  // Only the last digit, without a leading blank: the checker looks at the first character of this
  // field.
  text[2] = std::to_string(tune.octave).substr(std::to_string(tune.octave).size() - 1);
  text[3] = lastCharacters(tune.tempo, 3);
  text[4] = lastCharacters(tune.noteLength, 2);
  text[5] = tune.keywords1;
  text[6] = tune.keywords2;
  text[7] = tune.music;
  // Pads short texts with blanks and cuts long ones, so each text has one character for every cell
  // of its field.
  for (int i = 1; i <= 7; ++i)
    text[i].resize(static_cast<std::size_t>(program.editor.fields[i].area()), ' ');
}

void drawLabels(Program& program) {
  putAt(program, 2, 3, "Title:");
  putAt(program, 4, 3, "Octave:");
  putAt(program, 4, 15, "Tempo:");
  putAt(program, 4, 30, "Length:");
  putAt(program, 6, 3, "Keywords:");
  const std::string notes(5, kEighthNotes);
  putAt(program, 9, 9, notes + "   T U N E   " + notes);
}

}  // namespace

void prepareTuneFormFields(EditorState& editor) {
  buildFieldTable(editor, "02040404060711", "09102137121203", "03040404060717", "39102338393938");
}

// Top, right side, bottom and left side in this order, so the corners end as full blocks.
void drawFormFrame(Program& program) {
  const std::string upper(1, kUpperHalf), full(1, kFullBlock), lower(1, kLowerHalf);
  for (int c = 1; c <= 40; ++c) putAt(program, 1, c, upper);
  for (int r = 1; r <= 23; ++r) putAt(program, r, 40, full);
  for (int c = 39; c >= 1; --c) putAt(program, 23, c, lower);
  for (int r = 23; r >= 1; --r) putAt(program, r, 1, full);
}

void drawBox(Program& program, int top, int left, int bottom, int right, char ch) {
  const std::string cell(1, ch);
  for (int c = left; c <= right; ++c) putAt(program, top, c, cell);
  for (int r = top; r <= bottom; ++r) putAt(program, r, right, cell);
  for (int c = right - 1; c >= left; --c) putAt(program, bottom, c, cell);
  for (int r = bottom; r >= top; --r) putAt(program, r, left, cell);
}

void openTuneEditor(Program& program) {
  program.console.clearScreen();
  // Must come before fillFieldTexts, which takes the text lengths from the field areas.
  prepareTuneFormFields(program.editor);
  fillFieldTexts(program, program.tunes.tuneTable[program.editor.tuneIndex]);
  drawFormFrame(program);
  drawLabels(program);
  // Leaves rows 11 to 17 and columns 3 to 38 free inside, and rows 19 to 22 below for the
  // checker's messages.
  drawBox(program, 10, 2, 18, 39, kLightShade);
  program.editor.fieldCount = 7;
  // Cleared before editing starts, so an old 1 from an earlier tune cannot pass for a wish to save
  // this one.
  program.editor.saveRequested = 0;
  runFieldEditor(program, checkTune);
}

}  // namespace melodarium
