#pragma once
// PC character codes (code page 437) and their Unicode and ASCII look-alikes.

#include <cstdint>
#include <string>

namespace tw {

// The Unicode character drawn for a PC code; codes 0-31 and 127 give their PC glyphs
// (smileys, arrows, bullets), never control characters.
char32_t pcToUnicode(uint8_t code);
// A printable ASCII stand-in (box drawing as + - |, shades as #), for terminals without UTF-8.
char pcToAscii(uint8_t code);
// The terminal line-drawing character for a PC code, named by its VT100 letter (the letters
// of terminfo's acsc: 'l' top-left corner, 'q' horizontal line, 'a' shade...), or 0 when the
// line-drawing set has nothing like it. Double lines become single ones.
char pcToLineDrawing(uint8_t code);
// The PC code of a Unicode character, or -1 when the code page has none.
int unicodeToPc(char32_t ch);
// Appends the UTF-8 encoding of ch.
void appendUtf8(std::string& out, char32_t ch);
// The same into out, which has room for four bytes; returns how many it took.
size_t encodeUtf8(char32_t ch, char* out);

// Box-drawing codes used by the facility.
namespace pc {
inline constexpr uint8_t kHLine = 196, kVLine = 179, kTopLeft = 218, kTopRight = 191,
                         kBottomLeft = 192, kBottomRight = 217, kTeeLeft = 195, kTeeRight = 180;
inline constexpr uint8_t kDHLine = 205, kDVLine = 186, kDTopLeft = 201, kDTopRight = 187,
                         kDBottomLeft = 200, kDBottomRight = 188;
inline constexpr uint8_t kLightShade = 176, kFullBlock = 219, kSmallSquare = 254;
inline constexpr uint8_t kArrowUp = 24, kArrowDown = 25, kArrowRight = 26, kArrowLeft = 27;
inline constexpr uint8_t kTriUp = 30, kTriDown = 31, kBullet = 7;
}  // namespace pc

}  // namespace tw
