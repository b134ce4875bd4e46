#pragma once

#include <functional>
#include <string_view>

#include "console/key.h"
#include "startup/program.h"
#include "tunes/editor_state.h"

namespace melodarium {

// Editing codes of the form field editor's keys: 0 is a character to type.
namespace editcode {
inline constexpr int kCharacter = 0;
inline constexpr int kRight = 1;
inline constexpr int kLeft = 2;
inline constexpr int kDown = 3;
inline constexpr int kUp = 4;
inline constexpr int kShiftTab = 5;
inline constexpr int kDel = 6;
inline constexpr int kIns = 7;
inline constexpr int kTab = 8;
inline constexpr int kEnter = 9;
inline constexpr int kEsc = 10;
}  // namespace editcode

// The editing code of a key by the editor key table. Extended keys the table does not
// hold count as Right; other one-byte keys are characters.
int classifyEditorKey(const EditorState& editor, const KeyText& key);

// Decodes a form's geometry: four strings of two-digit numbers (top rows, left columns,
// bottom rows, right columns), field i taking the i-th pair of each. Sets fieldCount.
void buildFieldTable(EditorState& editor, std::string_view tops, std::string_view lefts,
                     std::string_view bottoms, std::string_view rights);

// The cursor shapes of the editor: scan lines for overtype and insert.
struct CursorShape {
  int startLine;
  int endLine;
};
CursorShape overtypeCursor(const Program& program);
CursorShape insertCursor(const Program& program);

// What the form's check on Enter decided.
enum class CheckResult {
  kEditAgain,  // back to field 1 (the check has left the screen as it wants it)
  kClose,      // the editor closes; the check has set saveRequested
};
using FormCheck = std::function<CheckResult(Program&)>;

// Shows fields 1..fieldCount and edits them from field 1 until Esc (saveRequested 0)
// or until the check run on Enter closes the editor.
void runFieldEditor(Program& program, const FormCheck& check);

// Writes field i's text in its rectangle, in the normal colours.
void showField(Program& program, int field);
void showAllFields(Program& program);

// Makes currentField the field being edited: cursor to its start (the tune form's length
// field at its second character), overtype, Caps Lock forced, type-ahead discarded.
void enterField(Program& program);

// A field's text up to its last non-blank character; an all-blank text gives one blank.
std::string trimmedFieldText(std::string_view text);

}  // namespace melodarium
