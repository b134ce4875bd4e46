#pragma once

#include <cstdint>
#include <string>

namespace melodarium {

// A key as the keyboard delivers it: one character, or an extended key
// (cursor and function keys), which the console reports as 0 followed by its code.
struct Key {
  std::uint8_t code = 0;
  bool extended = false;

  static Key character(std::uint8_t c) { return Key{c, false}; }
  static Key special(std::uint8_t c) { return Key{c, true}; }
  bool operator==(const Key&) const = default;
};

// The console's key text: empty (no key), one character, or "\0" and the extended code.
using KeyText = std::string;

inline KeyText keyText(Key key) {
  return key.extended ? KeyText{'\0', static_cast<char>(key.code)}
                      : KeyText(1, static_cast<char>(key.code));
}

// Character codes of the one-byte keys the game treats specially.
namespace keycode {
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;
}  // namespace keycode

// Codes of the extended keys (the byte after the 0).
namespace extkey {
inline constexpr std::uint8_t kShiftTab = 15;
inline constexpr std::uint8_t kF1 = 59;  // F1..F10 are 59..68
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kIns = 82;
inline constexpr std::uint8_t kDel = 83;
}  // namespace extkey

}  // namespace melodarium
