#pragma once

#include "startup/program.h"
#include "tunes/editor_state.h"

namespace melodarium {

// The editing keys as the key poll returns them, in code order: Right, Left, Down, Up,
// Shift-Tab, Del, Ins (two characters each), then Tab, Enter, Esc.
void buildEditorKeyTable(EditorState& editor);

// The menu of upkeep functions, reached by Esc on the title. Runs tune maintenance,
// trivia maintenance or the configuration dialog and returns to itself; leaves only to
// the start of play or the program's end.
[[noreturn]] void runFunctionMenu(Program& program);

}  // namespace melodarium
