/*
 * Runs a form of rectangular text fields from the keyboard. A key is turned into an editing code,
 * which moves the cursor, changes the current field's text, switches fields or ends the edit;
 * Enter leaves the decision to the caller's check. The work is done on the shared EditorState,
 * where cursorRow and cursorColumn give the place on the form and fieldPosition the same place as
 * a 1-based index into the text. These must move together, and the texts must be padded to their
 * field areas before any key is handled.
 */
#include "tunes/form_field_editor.h"

#include <algorithm>
#include <string>

#include "startup/function_menu.h"

namespace melodarium {

namespace {

constexpr int kTuneFormFieldCount = 7;
constexpr int kLengthField = 4;

// For field 2 of "03132122" this reads the characters at 2 and 3 and gives 13. A string too short
// for the field gives 0.
int twoDigits(std::string_view digits, int field) {
  auto at = static_cast<std::size_t>((field - 1) * 2);
  if (at + 2 > digits.size()) return 0;
  return (digits[at] - '0') * 10 + (digits[at + 1] - '0');
}

FormField& current(EditorState& editor) {
  return editor.fields[editor.currentField];
}

void setShape(Program& program, CursorShape shape) {
  program.console.setCursorShape(shape.startLine, shape.endLine);
}

void setInsertMode(Program& program, int mode) {
  program.editor.insertMode = mode;
  setShape(program, mode == 1 ? insertCursor(program) : overtypeCursor(program));
}

// Past the right edge the cursor goes to the next row, and past the last cell back to the first.
// In a field of columns 3 to 38, position 36 at column 38 becomes position 37 at column 3, one row
// down.
void moveRight(EditorState& editor) {
  const FormField& f = current(editor);
  ++editor.cursorColumn;
  ++editor.fieldPosition;
  if (editor.cursorColumn > f.right) {
    editor.cursorColumn = f.left;
    ++editor.cursorRow;
    if (editor.cursorRow > f.bottom) {
      editor.cursorRow = f.top;
      editor.fieldPosition = 1;
    }
  }
}

// The mirror of moveRight: from the first cell it wraps to the last, whose position equals the
// area.
void moveLeft(EditorState& editor) {
  const FormField& f = current(editor);
  --editor.cursorColumn;
  --editor.fieldPosition;
  if (editor.cursorColumn < f.left) {
    editor.cursorColumn = f.right;
    --editor.cursorRow;
    if (editor.cursorRow < f.top) {
      editor.cursorRow = f.bottom;
      editor.fieldPosition = f.area();
    }
  }
}

// Same column one row down; from the bottom row back to the top row.
void moveDown(EditorState& editor) {
  const FormField& f = current(editor);
  ++editor.cursorRow;
  // One row down is one width further in the text. With 7 rows of 36, position 217 on the bottom
  // row becomes 253, and taking off the area of 252 gives 1.
  editor.fieldPosition += f.width();
  if (editor.cursorRow > f.bottom) {
    editor.cursorRow = f.top;
    editor.fieldPosition -= f.area();
  }
}

void moveUp(EditorState& editor) {
  const FormField& f = current(editor);
  --editor.cursorRow;
  editor.fieldPosition -= f.width();
  if (editor.cursorRow < f.top) {
    editor.cursorRow = f.bottom;
    editor.fieldPosition += f.area();
  }
}

void typeCharacter(Program& program, char ch) {
  EditorState& editor = program.editor;
  std::string& text = editor.fieldText[editor.currentField];
  const auto at = static_cast<std::size_t>(editor.fieldPosition - 1);
  const int area = current(editor).area();
  // In the last cell there is nothing after the cursor to push along, so insert mode overwrites
  // there too, and one cell is printed instead of the whole field.
  if (editor.insertMode == 0 || editor.fieldPosition == area) {
    program.console.locate(editor.cursorRow, program.margins.leftMargin + editor.cursorColumn);
    program.console.print(std::string(1, ch));
    text[at] = ch;
  } else {
    // The rest of the field moves one place on; its last character drops off.
    text.insert(at, 1, ch);
    text.resize(static_cast<std::size_t>(area));
    showField(program, editor.currentField);
  }
  moveRight(editor);
}

void deleteCharacter(Program& program) {
  EditorState& editor = program.editor;
  std::string& text = editor.fieldText[editor.currentField];
  text.erase(static_cast<std::size_t>(editor.fieldPosition - 1), 1);
  // The blank added at the end keeps the text as long as its field, which the position arithmetic
  // relies on.
  text.push_back(' ');
  showField(program, editor.currentField);
}

// Wraps at both ends: Tab on the last field goes to field 1, Shift-Tab on field 1 to the last.
void changeField(Program& program, int step) {
  EditorState& editor = program.editor;
  editor.currentField += step;
  if (editor.currentField < 1) editor.currentField = editor.fieldCount;
  if (editor.currentField > editor.fieldCount) editor.currentField = 1;
  enterField(program);
}

// The cursor is visible only during the wait for a key, so redrawing a field does not show it
// jumping about.
KeyText nextKey(Program& program) {
  EditorState& editor = program.editor;
  Console& console = program.console;
  console.locate(editor.cursorRow, program.margins.leftMargin + editor.cursorColumn);
  console.showCursor(true);
  KeyText key = console.waitKey();
  console.showCursor(false);
  return key;
}

// Every field text is exactly its area long, so positions never leave the text.
void padFieldTexts(EditorState& editor) {
  for (int i = 1; i <= editor.fieldCount; ++i)
    editor.fieldText[i].resize(static_cast<std::size_t>(editor.fields[i].area()), ' ');
}

}  // namespace

int classifyEditorKey(const EditorState& editor, const KeyText& key) {
  if (key.size() == 2) {
    const std::string& keys = editor.editorTwoByteKeys;
    // Steps by two so that a match cannot straddle two neighbouring keys. The key stored at offset
    // 2 gives 2 / 2 + 1 = 2, kLeft; the order of the table therefore has to follow the editcode
    // values.
    for (std::size_t p = 0; p + 1 < keys.size(); p += 2) {
      if (keys.compare(p, 2, key) == 0) return static_cast<int>(p / 2) + 1;
    }
    return editcode::kRight;
  }
  if (key.size() == 1) {
    std::size_t p = editor.editorOneByteKeys.find(key[0]);
    // The one-byte keys follow the seven two-byte codes: index 1 gives 1 + 1 + 7 = 9, kEnter.
    if (p != std::string::npos) return static_cast<int>(p) + 1 + 7;
  }
  return editcode::kCharacter;
}

void buildFieldTable(EditorState& editor, std::string_view tops, std::string_view lefts,
                     std::string_view bottoms, std::string_view rights) {
  // The tops string alone sets the number of fields, capped at what the arrays hold.
  editor.fieldCount = std::min<int>(EditorState::kMaxFields, static_cast<int>(tops.size() / 2));
  for (int i = 1; i <= editor.fieldCount; ++i) {
    editor.fields[i] = FormField{twoDigits(tops, i), twoDigits(lefts, i), twoDigits(bottoms, i),
                                 twoDigits(rights, i)};
  }
}

CursorShape overtypeCursor(const Program& program) {
  return program.screen.colorDisplay == 1 ? CursorShape{6, 7} : CursorShape{12, 13};
}

CursorShape insertCursor(const Program& program) {
  return program.screen.colorDisplay == 1 ? CursorShape{0, 7} : CursorShape{0, 13};
}

void showField(Program& program, int field) {
  const EditorState& editor = program.editor;
  const FormField& f = editor.fields[field];
  const std::string& text = editor.fieldText[field];
  Console& console = program.console;
  console.setColors(program.screen.foregroundColor, program.screen.backgroundColor);
  for (int r = 0; r < f.height(); ++r) {
    console.locate(f.top + r, program.margins.leftMargin + f.left);
    // Row r of the field starts r widths into the text: in a field 36 wide, row 2 starts at offset
    // 72. Rows beyond the end of the text print nothing.
    auto from = static_cast<std::size_t>(r * f.width());
    console.print(from < text.size() ? std::string_view(text).substr(from, f.width()) : "");
  }
}

void showAllFields(Program& program) {
  for (int i = 1; i <= program.editor.fieldCount; ++i) showField(program, i);
}

void enterField(Program& program) {
  EditorState& editor = program.editor;
  const FormField& f = current(editor);
  editor.cursorRow = f.top;
  editor.cursorColumn = f.left;
  editor.fieldPosition = 1;
  // Both tests are needed, because the trivia form has a field 4 as well but only four fields.
  // Column and position are moved on together.
  if (editor.fieldCount == kTuneFormFieldCount && editor.currentField == kLengthField) {
    editor.cursorColumn = f.left + 1;
    editor.fieldPosition = 2;
  }
  setInsertMode(program, 0);
  program.console.forceCapsLock();
  program.console.flushKeys();
}

void runFieldEditor(Program& program, const FormCheck& check) {
  EditorState& editor = program.editor;
  if (editor.editorTwoByteKeys.empty() || editor.editorOneByteKeys.empty()) {
    buildEditorKeyTable(editor);  // reached without the function menu
  }
  padFieldTexts(editor);
  showAllFields(program);
  editor.currentField = 1;
  enterField(program);
  for (;;) {
    KeyText key = nextKey(program);
    int code = classifyEditorKey(editor, key);
    // Any editing key but Ins ends insert mode. Ins is left out because its case below toggles the
    // mode: cleared here first, it would be switched straight back on.
    if (editor.insertMode == 1 && code != editcode::kCharacter && code != editcode::kIns) {
      setInsertMode(program, 0);
    }
    switch (code) {
      case editcode::kCharacter: {
        auto ch = static_cast<unsigned char>(key[0]);
        // Takes the characters from blank to 'Z'. Lower-case letters lie above that range and are
        // dropped, so typing letters depends on the Caps Lock that enterField forces.
        if (ch >= 32 && ch <= 90) typeCharacter(program, static_cast<char>(ch));
        break;
      }
      case editcode::kRight:
        moveRight(editor);
        break;
      case editcode::kLeft:
        moveLeft(editor);
        break;
      case editcode::kDown:
        moveDown(editor);
        break;
      case editcode::kUp:
        moveUp(editor);
        break;
      case editcode::kShiftTab:
        changeField(program, -1);
        break;
      case editcode::kDel:
        deleteCharacter(program);
        break;
      case editcode::kIns:
        setInsertMode(program, 1 - editor.insertMode);
        break;
      case editcode::kTab:
        changeField(program, +1);
        break;
      case editcode::kEnter:
        if (check(program) == CheckResult::kClose) return;
        // The check can change the field texts, so their lengths are restored before editing goes
        // on. Nothing is redrawn here.
        padFieldTexts(editor);
        editor.currentField = 1;
        enterField(program);
        break;
      case editcode::kEsc:
        // Clears whatever an earlier Enter may have left, so the caller does not store an
        // abandoned edit.
        editor.saveRequested = 0;
        return;
    }
  }
}

std::string trimmedFieldText(std::string_view text) {
  std::size_t last = text.find_last_not_of(' ');
  if (last == std::string_view::npos) return " ";
  return std::string(text.substr(0, last + 1));
}

}  // namespace melodarium
