/*
 * Tests the code page 437 conversions in both directions, the UTF-8 output and the glyph pairs for
 * double-width cells. Tables of chosen codes pin down exact glyphs, and a sweep over codes 1 to
 * 255 checks that no two share a glyph and that each maps back to its code. The failure messages
 * name the code, since many cases run in one test.
 */
#include "console/code_page_437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>

namespace melodarium {
namespace {

struct GlyphCase {
  int code;
  char32_t glyph;
};

// The symbols of the control codes, the house, the ends of each block of the
// upper half and the characters the game draws with.
constexpr GlyphCase kGlyphCases[] = {
    {0, U' '},        {1, U'\u263A'},   {2, U'\u263B'},   {3, U'\u2665'},   {4, U'\u2666'},
    {5, U'\u2663'},   {6, U'\u2660'},   {7, U'\u2022'},   {8, U'\u25D8'},   {9, U'\u25CB'},
    {10, U'\u25D9'},  {11, U'\u2642'},  {12, U'\u2640'},  {13, U'\u266A'},  {14, U'\u266B'},
    {15, U'\u263C'},  {16, U'\u25BA'},  {17, U'\u25C4'},  {18, U'\u2195'},  {19, U'\u203C'},
    {20, U'\u00B6'},  {21, U'\u00A7'},  {22, U'\u25AC'},  {23, U'\u21A8'},  {24, U'\u2191'},
    {25, U'\u2193'},  {26, U'\u2192'},  {27, U'\u2190'},  {28, U'\u221F'},  {29, U'\u2194'},
    {30, U'\u25B2'},  {31, U'\u25BC'},  {32, U' '},       {65, U'A'},       {126, U'~'},
    {127, U'\u2302'}, {128, U'\u00C7'}, {142, U'\u00C4'}, {155, U'\u00A2'}, {158, U'\u20A7'},
    {159, U'\u0192'}, {168, U'\u00BF'}, {169, U'\u2310'}, {175, U'\u00BB'}, {176, U'\u2591'},
    {177, U'\u2592'}, {178, U'\u2593'}, {179, U'\u2502'}, {191, U'\u2510'}, {196, U'\u2500'},
    {205, U'\u2550'}, {218, U'\u250C'}, {219, U'\u2588'}, {220, U'\u2584'}, {221, U'\u258C'},
    {222, U'\u2590'}, {223, U'\u2580'}, {224, U'\u03B1'}, {225, U'\u00DF'}, {230, U'\u00B5'},
    {236, U'\u221E'}, {240, U'\u2261'}, {249, U'\u2219'}, {250, U'\u00B7'}, {252, U'\u207F'},
    {254, U'\u25A0'}, {255, U'\u00A0'},
};

TEST(CodePage437, ShowsEachCodeAsItsGlyph) {
  for (const GlyphCase& c : kGlyphCases) {
    EXPECT_EQ(cp437ToUnicode(static_cast<std::uint8_t>(c.code)), c.glyph) << "code " << c.code;
  }
}

TEST(CodePage437, EveryCodeHasItsOwnOneCellGlyphAndMapsBack) {
  // wcwidth depends on the locale, so without a UTF-8 one the widths below would mean nothing and
  // the test stops here.
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  std::set<char32_t> seen;
  // Starts at 1 because code 0 shows as a blank, the glyph of code 32, and would count as a
  // repeat.
  for (int code = 1; code < 256; ++code) {
    const char32_t glyph = cp437ToUnicode(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(seen.insert(glyph).second) << "code " << code << " repeats a glyph";
    EXPECT_EQ(::wcwidth(static_cast<wchar_t>(glyph)), 1) << "code " << code;
    EXPECT_EQ(unicodeToCp437(glyph), code) << "code " << code;
  }
  // The locale belongs to the whole process, so it is set back for the tests that run later.
  std::setlocale(LC_CTYPE, "C");
}

TEST(CodePage437, RefusesCharactersItLacks) {
  // The last case is character 0: code 0 is drawn as a blank, but nothing maps back to it, and a
  // blank gives 32.
  for (char32_t ch : {U'\u20AC', U'\u00E3', U'\u4E2D', U'\U0001F600', char32_t{0}}) {
    EXPECT_EQ(unicodeToCp437(ch), std::nullopt) << static_cast<unsigned>(ch);
  }
  EXPECT_EQ(unicodeToCp437(U' '), 32);
}

TEST(CodePage437, WritesUtf8) {
  // The bytes are 65, 14, 176, 219, 130 and 32. The blank also ends the \x82 escape, which would
  // take in a following hex digit.
  EXPECT_EQ(cp437ToUtf8("A\x0e\xb0\xdb\x82 "), "A\u266B\u2591\u2588\u00E9 ");
  std::string astral;
  // Called directly, as no code page glyph lies beyond U+FFFF and the four-byte form would
  // otherwise go untested.
  appendUtf8(astral, U'\U0001F600');
  EXPECT_EQ(astral, "\U0001F600");
}

struct DoubleCase {
  int code;
  char32_t left;
  char32_t right;
};

// One character spread over two cells. Lines and shades repeat, and 218, a left corner, continues
// to the right with a line, while 191, a right corner, is followed by a blank. The left half block
// 221 becomes a full block and a blank, because half of a doubled cell is one whole cell. The
// second glyph follows the arm that points right: double for 201, single for 199.
constexpr DoubleCase kDoubleCases[] = {
    {'A', U'A', U' '},           {14, U'\u266B', U' '},       {176, U'\u2591', U'\u2591'},
    {178, U'\u2593', U'\u2593'}, {219, U'\u2588', U'\u2588'}, {220, U'\u2584', U'\u2584'},
    {223, U'\u2580', U'\u2580'}, {221, U'\u2588', U' '},      {222, U' ', U'\u2588'},
    {196, U'\u2500', U'\u2500'}, {218, U'\u250C', U'\u2500'}, {191, U'\u2510', U' '},
    {179, U'\u2502', U' '},      {205, U'\u2550', U'\u2550'}, {201, U'\u2554', U'\u2550'},
    {187, U'\u2557', U' '},      {199, U'\u255F', U'\u2500'}, {182, U'\u2562', U' '},
};

TEST(CodePage437, DoubleWidthCellsKeepFramesClosed) {
  for (const DoubleCase& c : kDoubleCases) {
    const auto [left, right] = doubleWidthGlyphs(static_cast<std::uint8_t>(c.code));
    EXPECT_EQ(left, c.left) << "code " << c.code;
    EXPECT_EQ(right, c.right) << "code " << c.code;
  }
}

}  // namespace
}  // namespace melodarium
