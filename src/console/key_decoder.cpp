/*
 * Turns curses input into Key values: decodeFunctionKey() takes key codes and decodeCharacter()
 * typed characters. Either returns nothing for input it has no code for, and the ncurses terminal
 * then reads on.
 */
#include "console/key_decoder.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include "console/code_page_437.h"

namespace melodarium {
namespace {

// Extended codes of the keys that have no constant in key.h.
constexpr std::uint8_t kKeypadCentre = 76;
constexpr std::uint8_t kF11 = 133;
constexpr std::uint8_t kF12 = 134;

constexpr char32_t kDelete = 127;

// F1 to F10 have consecutive codes, so F3 gives 59 + 3 - 1 = 61; F11 and F12 lie outside that run.
std::optional<Key> decodeFunctionKeyNumber(int keyCode) {
  for (int n = 1; n <= 10; ++n) {
    if (keyCode == KEY_F(n)) return Key::special(static_cast<std::uint8_t>(extkey::kF1 + n - 1));
  }
  if (keyCode == KEY_F(11)) return Key::special(kF11);
  if (keyCode == KEY_F(12)) return Key::special(kF12);
  return std::nullopt;
}

// Swaps unaccented Latin letters; other characters pass unchanged.
char32_t swapLetterCase(char32_t ch) {
  if (ch >= U'a' && ch <= U'z') return ch - U'a' + U'A';
  if (ch >= U'A' && ch <= U'Z') return ch - U'A' + U'a';
  return ch;
}

}  // namespace

std::optional<Key> decodeFunctionKey(int keyCode) {
  switch (keyCode) {
    case KEY_RIGHT:
      return Key::special(extkey::kRight);
    case KEY_LEFT:
      return Key::special(extkey::kLeft);
    case KEY_DOWN:
      return Key::special(extkey::kDown);
    case KEY_UP:
      return Key::special(extkey::kUp);
    case KEY_BTAB:
      return Key::special(extkey::kShiftTab);
    case KEY_DC:
      return Key::special(extkey::kDel);
    case KEY_IC:
      return Key::special(extkey::kIns);
    // Terminals may report the same key under different curses codes, keypad corners included, so
    // these are merged.
    case KEY_HOME:
    case KEY_FIND:
    case KEY_A1:
      return Key::special(extkey::kHome);
    case KEY_END:
    case KEY_SELECT:
    case KEY_C1:
      return Key::special(extkey::kEnd);
    case KEY_PPAGE:
    case KEY_A3:
      return Key::special(extkey::kPageUp);
    case KEY_NPAGE:
    case KEY_C3:
      return Key::special(extkey::kPageDown);
    case KEY_B2:
      return Key::special(kKeypadCentre);
    case KEY_BACKSPACE:
      return Key::character(keycode::kBackspace);
    case KEY_ENTER:
      return Key::character(keycode::kEnter);
    default:
      return decodeFunctionKeyNumber(keyCode);
  }
}

std::optional<Key> decodeCharacter(char32_t ch, bool capsLock) {
  // Must come before the control character test, which would pass a line feed on as 10.
  if (ch == U'\n' || ch == U'\r') return Key::character(keycode::kEnter);
  // Many terminals send 127 for the Backspace key.
  if (ch == kDelete) return Key::character(keycode::kBackspace);
  // A 0 would read as the start of an extended key.
  if (ch == 0) return std::nullopt;
  if (ch < 32) return Key::character(static_cast<std::uint8_t>(ch));
  if (capsLock) ch = swapLetterCase(ch);
  if (ch < 127) return Key::character(static_cast<std::uint8_t>(ch));
  // ASCII was returned above unchanged; this is for characters such as U+00E9, which is byte 130.
  if (auto code = unicodeToCp437(ch)) return Key::character(*code);
  return std::nullopt;
}

}  // namespace melodarium
