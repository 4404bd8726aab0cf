#include "facility/glyphs.h"

#include <array>

namespace tw {

namespace {

// Code page 437 as drawn on a PC screen, one row of the table per 16 codes.
// Code 0 shows as a blank; 0xFF is the no-break space.
constexpr char32_t kCp437[] =
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼"
    U"►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    U" !\"#$%&'()*+,-./"
    U"0123456789:;<=>?"
    U"@ABCDEFGHIJKLMNO"
    U"PQRSTUVWXYZ[\\]^_"
    U"`abcdefghijklmno"
    U"pqrstuvwxyz{|}~⌂"
    U"ÇüéâäàåçêëèïîìÄÅ"
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»"
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩"
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
static_assert(sizeof(kCp437) / sizeof(kCp437[0]) == 257, "the code page has 256 glyphs");

// ASCII stand-ins for codes 128-255, in the same layout. The shades thicken from '.' to '#',
// so that a scroll bar's track (light shade) stays apart from its thumb (full block).
constexpr char kAsciiHigh[] =
    "CueaaaaceeeiiiAA"
    "E??ooouuyOUcLYPf"
    "aiounNao?--?\?!<>"
    ".:%|++++++|+++++"
    "++++-++++++++-++"
    "+++++++++++#####"
    "asGpSsutFTOd?fen"
    "=+><||/~o..Vn2# ";
static_assert(sizeof(kAsciiHigh) == 129, "128 stand-ins");

// ASCII stand-ins for the PC glyphs of codes 0-31.
constexpr char kAsciiLow[] =
    " oo*****#o#????*"
    "><|!PS-|^v><L-^v";
static_assert(sizeof(kAsciiLow) == 33, "32 stand-ins");

// Unicode characters that look like a PC glyph but are not its canonical form.
struct Alias {
  char32_t ch;
  uint8_t code;
};
constexpr Alias kAliases[] = {
    {U'\u03B2', 0xE1},  // Greek beta drawn as the sharp s
    {U'\u03BC', 0xE6},  // Greek mu
    {U'\u2126', 0xEA},  // ohm sign
    {U'\u2205', 0xED},  // empty set
    {U'\u2208', 0xEE},  // element of
};

}  // namespace

char32_t pcToUnicode(uint8_t code) {
  return kCp437[code];
}

char pcToAscii(uint8_t code) {
  if (code < 32) return kAsciiLow[code];
  if (code < 127) return static_cast<char>(code);
  if (code == 127) return '?';
  return kAsciiHigh[code - 128];
}

int unicodeToPc(char32_t ch) {
  if (ch >= 32 && ch < 127) return static_cast<int>(ch);
  for (const Alias& a : kAliases)
    if (a.ch == ch) return a.code;
  // Codes 1-31 and 127-255; 0 is drawn as a blank and maps back to the space above.
  for (int code = 1; code < 256; ++code)
    if (kCp437[code] == ch) return code;
  return -1;
}

void appendUtf8(std::string& out, char32_t ch) {
  if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) ch = 0xFFFD;
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
}

}  // namespace tw
