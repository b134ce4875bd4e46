#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace melodarium {

// The PC character set: every code has a Unicode character (0 shows as a blank).
char32_t cp437ToUnicode(std::uint8_t code);
std::string cp437ToUtf8(std::uint8_t code);
// The code of a typed character, when the PC character set has it.
std::optional<std::uint8_t> unicodeToCp437(char32_t ch);

}  // namespace melodarium
