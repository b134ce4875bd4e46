#pragma once

#include <array>
#include <string>

namespace melodarium {

// One rectangle of a form, in form coordinates (columns counted from leftMargin).
struct FormField {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  int height() const { return bottom - top + 1; }
  int width() const { return right - left + 1; }
  int area() const { return height() * width(); }
};

// The form field editor shared by the tune and trivia forms.
struct EditorState {
  static constexpr int kMaxFields = 7;

  // The editing keys as the key poll returns them, built by the function menu:
  // the seven two-character keys joined in code order, then the three one-character keys.
  std::string editorTwoByteKeys;
  std::string editorOneByteKeys;

  std::array<FormField, kMaxFields + 1> fields{};  // 1..fieldCount
  std::array<std::string, kMaxFields + 1> fieldText{};
  int fieldCount = 0;
  int currentField = 0;
  int cursorRow = 0;
  int cursorColumn = 0;
  int fieldPosition = 0;
  int insertMode = 0;
  int saveRequested = 0;
  int tuneIndex = 0;
};

}  // namespace melodarium
