/*
 * Checks the tables that turn the PC's character codes into something a terminal can show:
 * Unicode, plain ASCII, or the line-drawing set. One test runs over all 256 codes in both
 * directions, others compare chosen codes with known characters. The rest cover characters that
 * have no code and the UTF-8 bytes written out.
 */
#include "facility/glyphs.h"

#include <gtest/gtest.h>

#include <set>

namespace tw {
namespace {

TEST(Glyphs, EveryCodeButZeroRoundTripsThroughUnicode) {
  // Code 0 reads as a blank and so shares its character with code 32; it cannot make the round
  // trip, and the loop starts at 1.
  EXPECT_EQ(pcToUnicode(0), U' ');
  std::set<char32_t> seen;
  // An int, because a uint8_t would wrap from 255 to 0 and the loop would never end.
  for (int code = 1; code < 256; ++code) {
    const char32_t ch = pcToUnicode(static_cast<uint8_t>(code));
    EXPECT_TRUE(seen.insert(ch).second) << "duplicate glyph for code " << code;
    EXPECT_EQ(unicodeToPc(ch), code) << "code " << code;
    // No control character ever reaches the terminal.
    EXPECT_FALSE(ch < 32 || (ch >= 0x7F && ch < 0xA0)) << "code " << code;
  }
}

TEST(Glyphs, SpotChecks) {
  struct Case {
    uint8_t code;
    char32_t unicode;
    char ascii;
  };
  const Case cases[] = {
      {1, U'☺', 'o'},    {24, U'↑', '^'},   {25, U'↓', 'v'},   {26, U'→', '>'},
      {27, U'←', '<'},   {31, U'▼', 'v'},   {127, U'⌂', '?'},  {'A', U'A', 'A'},
      {0x80, U'Ç', 'C'}, {0x81, U'ü', 'u'}, {0x82, U'é', 'e'}, {0xA5, U'Ñ', 'N'},
      {0xB0, U'░', '.'}, {0xB2, U'▓', '%'}, {0xB3, U'│', '|'}, {0xBA, U'║', '|'},
      {0xC4, U'─', '-'}, {0xCD, U'═', '-'}, {0xC5, U'┼', '+'}, {0xDA, U'┌', '+'},
      {0xC9, U'╔', '+'}, {0xBC, U'╝', '+'}, {0xDB, U'█', '#'}, {0xE1, U'ß', 's'},
      {0xE3, U'π', 'p'}, {0xF8, U'°', 'o'}, {0xFE, U'■', '#'}, {0xFF, U'\u00A0', ' '},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pcToUnicode(c.code), c.unicode) << "code " << int{c.code};
    EXPECT_EQ(pcToAscii(c.code), c.ascii) << "code " << int{c.code};
  }
}

TEST(Glyphs, LineDrawingSet) {
  // Every box-drawing code has a line-drawing character, double lines as single ones.
  const struct {
    uint8_t code;
    // A 0 means that the code has no line-drawing character, as for letters.
    char line;
  } cases[] = {
      {0xDA, 'l'}, {0xC9, 'l'}, {0xBF, 'k'}, {0xBB, 'k'}, {0xC0, 'm'}, {0xC8, 'm'},
      {0xD9, 'j'}, {0xBC, 'j'}, {0xC4, 'q'}, {0xCD, 'q'}, {0xB3, 'x'}, {0xBA, 'x'},
      {0xC3, 't'}, {0xCC, 't'}, {0xB4, 'u'}, {0xB9, 'u'}, {0xC1, 'v'}, {0xCA, 'v'},
      {0xC2, 'w'}, {0xCB, 'w'}, {0xC5, 'n'}, {0xCE, 'n'}, {0xB0, 'a'}, {0xB2, 'a'},
      {0xDB, '0'}, {24, '-'},   {25, '.'},   {26, '+'},   {27, ','},   {0xF8, 'f'},
      {'A', 0},    {'l', 0},    {0x82, 0},   {0xDF, 0},   {0xFE, 0},   {0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(pcToLineDrawing(c.code), c.line) << "code " << int{c.code};
  for (int code = 0xB3; code <= 0xDA; ++code)
    EXPECT_NE(pcToLineDrawing(static_cast<uint8_t>(code)), 0) << "code " << code;
}

TEST(Glyphs, AsciiStandInsArePrintable) {
  for (int code = 0; code < 256; ++code) {
    const char c = pcToAscii(static_cast<uint8_t>(code));
    EXPECT_TRUE(c >= 32 && c < 127) << "code " << code;
  }
}

// Without UTF-8 a scroll bar must still show where its thumb is, in ASCII and in the
// terminal's line-drawing set alike.
TEST(Glyphs, ScrollBarPartsDifferWithoutUnicode) {
  const uint8_t parts[] = {pc::kTriUp, pc::kLightShade, pc::kFullBlock, pc::kTriDown};
  std::set<char> ascii, lineDrawing;
  for (uint8_t code : parts) {
    ascii.insert(pcToAscii(code));
    lineDrawing.insert(pcToLineDrawing(code));
  }
  EXPECT_EQ(ascii.size(), std::size(parts));
  EXPECT_EQ(lineDrawing.size(), std::size(parts));
  // The size check alone would let one part be 0, since 0 counts as a distinct value too.
  EXPECT_EQ(lineDrawing.count(0), 0u);
}

TEST(Glyphs, ReverseLookupOfCharactersOutsideTheCodePage) {
  EXPECT_EQ(unicodeToPc(U'€'), -1);
  EXPECT_EQ(unicodeToPc(U'\n'), -1);
  // Although code 0 is read as a blank, the character 0 has no code of its own.
  EXPECT_EQ(unicodeToPc(0), -1);
  EXPECT_EQ(unicodeToPc(U'β'), 0xE1);  // the PC's sharp s doubles as beta
}

TEST(Glyphs, Utf8Encoding) {
  std::string out;
  // These four take one, two, three and four bytes, so each length of UTF-8 sequence is covered.
  for (char32_t ch : {U'A', U'é', U'─', U'😀'}) appendUtf8(out, ch);
  EXPECT_EQ(out, "Aé─😀");
  out.clear();
  appendUtf8(out, 0xD800);  // a lone surrogate cannot be encoded
  // The three bytes are U+FFFD, the replacement character.
  EXPECT_EQ(out, "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace tw
