#pragma once

#include <optional>

#include "console/key.h"

namespace melodarium {

// The key for an ncurses function-key code (KEY_RIGHT, KEY_F(1), ...), or
// nothing for keys the game has no code for.
std::optional<Key> decodeFunctionKey(int keyCode);

// The key for a typed character. Control characters keep their codes (Enter
// and line feed give 13, Delete gives Backspace 8); other characters become
// their code page 437 byte or are refused. With forced Caps Lock on, letters
// arrive with their case swapped, as on a keyboard whose Caps Lock is lit.
std::optional<Key> decodeCharacter(char32_t ch, bool capsLock);

}  // namespace melodarium
