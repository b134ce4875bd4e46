#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"
#include "startup/config_record.h"
#include "startup/program.h"

namespace melodarium {

// What tune and trivia maintenance share: their screen set-up, the set and item prompts,
// the list of a set, and the refusals that wait for a key.

// Set file names have three digits.
inline constexpr int kMaxSetNumber = 999;

inline constexpr std::string_view kSetIsEmpty = "That set is empty, press any key.";
inline constexpr std::string_view kSetCannotBeRead = "That set cannot be read, press any key.";
inline constexpr std::string_view kSetCouldNotBeSaved =
    "The set could not be saved, press any key.";
inline constexpr std::string_view kNextSetIsFull = "The next set is full, press any key.";
inline constexpr std::string_view kNoRoomForSet = "No room for another set, press any key.";
inline constexpr std::string_view kCountCouldNotBeSaved =
    "The set count could not be saved, press any key.";

bool isEsc(const KeyText& key);

// Screen settings, display, colours, overtype cursor at row 1, column 1 and leftMargin
// from the configuration record.
void setUpMaintenanceScreen(Program& program, const ConfigRecord& record);

// Clears the screen and writes the heading on row 1 at column leftMargin + column.
void writeHeading(Program& program, std::string_view action, std::string_view what, int column);

// The maintenance menu: the heading on row 1 at column leftMargin + headingColumn, the four
// choices at column leftMargin + 7 on rows 3, 5, 7 and 9, then "Press number desired.".
// Returns the choice 1-4, or 0 for any other key (the caller shows the menu again).
struct MaintenanceMenu {
  std::string_view heading;
  int headingColumn;
  std::string_view choices[4];
};
int runMaintenanceMenu(Program& program, const MaintenanceMenu& menu);

// Asks for a set number from 1 to lastSet until one in range is given; each refusal beeps
// and leaves its message, a blank row and the prompt again below.
int askSetNumber(Program& program, int lastSet);

// The list of a set's items, numbered, each cut or padded to 34 characters.
void writeList(Program& program, std::string_view heading, int setNumber,
               const std::vector<std::string>& items);

// Number entry with the prompt at row `row`, column leftMargin + 1.
int askItemNumber(Program& program, std::string_view prompt, int row);

// Beeps, writes the text at the start of the next row (column leftMargin + 1), waits for a key.
void refuseAndWait(Program& program, std::string_view text);

}  // namespace melodarium
