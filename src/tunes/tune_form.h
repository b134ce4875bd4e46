#pragma once

#include "startup/program.h"

namespace melodarium {

// The tune form's seven fields in the editor's field table.
void prepareTuneFormFields(EditorState& editor);

// Edits entry tuneIndex of the tune table on the tune form; returns with saveRequested
// set (1 only when the tune checker passed the tune and the user chose to save it).
void openTuneEditor(Program& program);

// Draws the frame and box characters in form columns (screen column = leftMargin + column).
void drawFormFrame(Program& program);
void drawBox(Program& program, int top, int left, int bottom, int right, char ch);

}  // namespace melodarium
