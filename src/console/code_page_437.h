#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace melodarium {

// The Unicode character shown for a code page 437 byte (0 shows as a blank).
char32_t cp437ToUnicode(std::uint8_t code);

// The code page 437 byte of a Unicode character, if the code page has it.
// Codes 1-31 are found by their glyphs (U+263A is 1); a blank is 32, never 0.
std::optional<std::uint8_t> unicodeToCp437(char32_t ch);

// Appends the UTF-8 form of a character.
void appendUtf8(std::string& out, char32_t ch);

// UTF-8 text of one code page 437 byte, and of a string of them.
std::string cp437ToUtf8(std::uint8_t code);
std::string cp437ToUtf8(std::string_view bytes);

// The two terminal cells that show one cell of a 40-column screen: blocks and
// shades are doubled and horizontal lines carried on, so that frames stay
// closed; any other character is followed by a blank.
std::pair<char32_t, char32_t> doubleWidthGlyphs(std::uint8_t code);

}  // namespace melodarium
