#pragma once

#include <string>
#include <string_view>

#include "startup/program.h"
#include "tunes/form_field_editor.h"

namespace melodarium {

// The characters a stored music string may hold.
inline constexpr std::string_view kMusicCharacters = "ABCDEFG#+-1234567890OTLP.MNS ";

// A form field read as a number: blanks are ignored wherever they stand; a sign, digits,
// a decimal point with digits and an exponent (E or D) form the number, the first other
// character ends it; no digits give 0; the value is rounded to a whole number.
long readFieldNumber(std::string_view field);

// Seconds from one time of day to a later one; a play across midnight still counts up.
long secondsBetween(long startOfDay, long endOfDay);

// The music string for the test play: foreground, normal articulation, the tune's octave,
// length and tempo, then its music.
std::string testPlayMusic(const TuneRecord& tune);

// Enter on the tune form: copies the texts into the tune, checks the octave, tempo,
// length and music fields, and test-plays a tune that passes. Returns kEditAgain after
// errors, a failed play or "C"; kClose with saveRequested 1 (save) or 0 (Esc).
CheckResult checkTune(Program& program);

}  // namespace melodarium
