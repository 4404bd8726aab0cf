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

// VT100 line-drawing letters for codes 176-223 (shades, box drawing, full block); a blank
// where the set has no such glyph.
constexpr char kLineDrawing[] =
    "aaaxuuukkuxkjjjk"
    "mvwtqnttmlvwtqnv"
    "vwwmmllnnjl0    ";
static_assert(sizeof(kLineDrawing) == 49, "48 letters");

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

char pcToLineDrawing(uint8_t code) {
  if (code >= 176 && code < 224) {
    const char c = kLineDrawing[code - 176];
    return c == ' ' ? 0 : c;
  }
  switch (code) {
    case 24:  // arrows and triangles
    case 30:
      return '-';
    case 25:
    case 31:
      return '.';
    case 16:
    case 26:
      return '+';
    case 17:
    case 27:
      return ',';
    case 7:  // bullet, middle dots
    case 249:
    case 250:
      return '~';
    case 156:
      return '}';  // pound sign
    case 227:
      return '{';  // pi
    case 241:
      return 'g';  // plus-minus
    case 242:
      return 'z';  // greater or equal
    case 243:
      return 'y';  // less or equal
    case 248:
      return 'f';  // degree
    default:
      return 0;
  }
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

size_t encodeUtf8(char32_t ch, char* out) {
  if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) ch = 0xFFFD;
  if (ch < 0x80) {
    out[0] = static_cast<char>(ch);
    return 1;
  }
  if (ch < 0x800) {
    out[0] = static_cast<char>(0xC0 | (ch >> 6));
    out[1] = static_cast<char>(0x80 | (ch & 0x3F));
    return 2;
  }
  if (ch < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (ch >> 12));
    out[1] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (ch & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (ch >> 18));
  out[1] = static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (ch & 0x3F));
  return 4;
}

void appendUtf8(std::string& out, char32_t ch) {
  char bytes[4];
  out.append(bytes, encodeUtf8(ch, bytes));
}

}  // namespace tw
