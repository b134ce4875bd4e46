/*
 * Checks the two mappings from curses input to the game's keys: decodeFunctionKey takes curses key
 * codes, and decodeCharacter takes typed Unicode characters together with the forced Caps Lock
 * state. Both give an optional key, where nullopt means that the input is dropped. Each test walks
 * a table and needs no running terminal, because the functions work on plain values.
 */
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#define NCURSES_NOMACROS
#include <curses.h>

namespace melodarium {
namespace {

struct FunctionKeyCase {
  int keyCode;
  Key key;
};

// The codes do not follow one offset: F1 to F10 run from 59 to 68, but F11 and F12 are 133 and
// 134. Keypad corners share the codes of Home and Page Down, and Backspace and Enter give plain
// characters instead of extended keys.
const FunctionKeyCase kFunctionKeys[] = {
    {KEY_RIGHT, Key::special(77)},      {KEY_LEFT, Key::special(75)},
    {KEY_DOWN, Key::special(80)},       {KEY_UP, Key::special(72)},
    {KEY_BTAB, Key::special(15)},       {KEY_DC, Key::special(83)},
    {KEY_IC, Key::special(82)},         {KEY_F(1), Key::special(59)},
    {KEY_F(2), Key::special(60)},       {KEY_F(9), Key::special(67)},
    {KEY_F(10), Key::special(68)},      {KEY_F(11), Key::special(133)},
    {KEY_F(12), Key::special(134)},     {KEY_HOME, Key::special(71)},
    {KEY_END, Key::special(79)},        {KEY_PPAGE, Key::special(73)},
    {KEY_NPAGE, Key::special(81)},      {KEY_A1, Key::special(71)},
    {KEY_C3, Key::special(81)},         {KEY_B2, Key::special(76)},
    {KEY_BACKSPACE, Key::character(8)}, {KEY_ENTER, Key::character(13)},
};

TEST(KeyDecoder, FunctionKeysGiveTheirExtendedCodes) {
  for (const FunctionKeyCase& c : kFunctionKeys) {
    EXPECT_EQ(decodeFunctionKey(c.keyCode), c.key) << "ncurses key " << c.keyCode;
  }
}

TEST(KeyDecoder, KeysWithoutCodeAreDropped) {
  // F13 lies just past the last function key that has a code.
  for (int keyCode : {KEY_RESIZE, KEY_MOUSE, KEY_F(13), KEY_SRIGHT, 0}) {
    EXPECT_EQ(decodeFunctionKey(keyCode), std::nullopt) << "ncurses key " << keyCode;
  }
}

struct CharacterCase {
  char32_t typed;
  bool capsLock;
  std::optional<Key> key;
};

// Keys carry code page 437 bytes, so U+00E9 becomes 130, and characters the page lacks, such as
// U+20AC, give no key. Both 8 and 127 mean backspace. Caps Lock swaps the case of plain letters
// but leaves digits, signs and the accented letter alone.
const CharacterCase kCharacters[] = {
    {U'\r', false, Key::character(13)},
    {U'\n', false, Key::character(13)},
    {U'\t', false, Key::character(9)},
    {8, false, Key::character(8)},
    {127, false, Key::character(8)},
    {27, false, Key::character(27)},
    {1, false, Key::character(1)},  // Ctrl-A
    {0, false, std::nullopt},
    {U'a', false, Key::character('a')},
    {U'Z', false, Key::character('Z')},
    {U' ', false, Key::character(' ')},
    {U'~', false, Key::character('~')},
    {U'\u00E9', false, Key::character(130)},
    {U'\u00C4', false, Key::character(142)},
    {U'\u00BD', false, Key::character(171)},
    {U'\u00A3', false, Key::character(156)},
    {U'\u20AC', false, std::nullopt},
    {U'\u4E2D', false, std::nullopt},
    // Forced Caps Lock: unshifted letters give capitals, shifted ones small letters.
    {U'a', true, Key::character('A')},
    {U'z', true, Key::character('Z')},
    {U'A', true, Key::character('a')},
    {U'Q', true, Key::character('q')},
    {U'1', true, Key::character('1')},
    {U'@', true, Key::character('@')},
    {U'[', true, Key::character('[')},
    {U'\r', true, Key::character(13)},
    {U'\u00E9', true, Key::character(130)},
};

TEST(KeyDecoder, TypedCharactersBecomeCodePage437Keys) {
  for (const CharacterCase& c : kCharacters) {
    EXPECT_EQ(decodeCharacter(c.typed, c.capsLock), c.key)
        << "typed U+" << std::hex << static_cast<unsigned>(c.typed) << " caps " << c.capsLock;
  }
}

}  // namespace
}  // namespace melodarium
