#pragma once

#include "startup/program.h"

namespace melodarium {

// The trivia form's four fields in the editor's field table.
void prepareTriviaFormFields(EditorState& editor);

// Edits one slot of the trivia edit buffer on the trivia form. Enter stores the four
// texts, trailing blanks trimmed, and sets saveRequested 1; Esc leaves the slot as it was
// and sets saveRequested 0.
void openTriviaForm(Program& program, int slot);

}  // namespace melodarium
