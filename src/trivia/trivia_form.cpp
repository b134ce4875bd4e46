/*
 * Edits one question slot on a full-screen form. The slot's four texts go into the shared editor's
 * field texts, the frame and labels are drawn, and the field editor then runs until Enter or Esc.
 * Enter calls back into this code, which trims the texts and copies them to the slot; Esc never
 * reaches that callback.
 */
#include "trivia/trivia_form.h"

#include <string>

#include "tunes/form_field_editor.h"
#include "tunes/tune_form.h"

namespace melodarium {

namespace {

constexpr char kMediumShade = static_cast<char>(177);
constexpr char kDarkShade = static_cast<char>(178);

void putAt(Program& program, int row, int column, std::string_view text) {
  program.console.locate(row, program.margins.leftMargin + column);
  program.console.print(text);
}

void fillFieldTexts(Program& program, const TriviaEditSlot& slot) {
  auto& text = program.editor.fieldText;
  text[1] = slot.question;
  text[2] = slot.answer;
  text[3] = slot.keyword1;
  text[4] = slot.keyword2;
  // The editor indexes a text by cursor position, so a short text is filled with blanks to its
  // rectangle's area and a longer one is cut.
  for (int i = 1; i <= 4; ++i)
    text[i].resize(static_cast<std::size_t>(program.editor.fields[i].area()), ' ');
}

// No field is checked or required: Enter stores what the form holds.
CheckResult saveSlot(Program& program, TriviaEditSlot& slot) {
  const auto& text = program.editor.fieldText;
  slot.question = trimmedFieldText(text[1]);
  slot.answer = trimmedFieldText(text[2]);
  slot.keyword1 = trimmedFieldText(text[3]);
  slot.keyword2 = trimmedFieldText(text[4]);
  program.editor.saveRequested = 1;
  return CheckResult::kClose;
}

}  // namespace

void prepareTriviaFormFields(EditorState& editor) {
  // Field 1 takes the first pair of the four strings: rows 3 to 9, columns 3 to 38, so 7 x 36 =
  // 252 characters.
  buildFieldTable(editor, "03132122", "03031212", "09192122", "38383939");
}

void openTriviaForm(Program& program, int slot) {
  TriviaEditSlot& edited = program.triviaEdit.slots[slot];
  program.console.clearScreen();
  prepareTriviaFormFields(program.editor);
  fillFieldTexts(program, edited);
  drawFormFrame(program);
  drawBox(program, 2, 2, 10, 39, kMediumShade);
  drawBox(program, 12, 2, 20, 39, kDarkShade);
  putAt(program, 2, 16, " QUESTION ");
  putAt(program, 12, 17, " ANSWER ");
  putAt(program, 21, 3, "Keywords:");
  program.editor.fieldCount = 4;
  program.editor.saveRequested = 0;
  runFieldEditor(program, [&edited](Program& p) { return saveSlot(p, edited); });
}

}  // namespace melodarium
