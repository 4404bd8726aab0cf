#include "facility/terminal/terminfo_codes.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "common/failure.h"
#include "facility/terminal/terminfo_colours.h"

namespace tw {

namespace {

// The capabilities Trimwell asks for, read from the description by their terminfo variables:
// terminfo's look-up by name unpacks its whole table of names on first use (a twentieth of
// the start-up's instructions) and then searches it. A name not listed goes to the look-up.
template <typename T>
struct Variable {
  std::string_view name;
  T (*read)();
};
constexpr Variable<char*> kStrings[] = {
    {"acsc", [] { return acs_chars; }},
    {"bold", [] { return enter_bold_mode; }},
    {"civis", [] { return cursor_invisible; }},
    {"clear", [] { return clear_screen; }},
    {"cnorm", [] { return cursor_normal; }},
    {"cr", [] { return carriage_return; }},
    {"csr", [] { return change_scroll_region; }},
    {"cub1", [] { return cursor_left; }},
    {"cuf", [] { return parm_right_cursor; }},
    {"cuf1", [] { return cursor_right; }},
    {"cup", [] { return cursor_address; }},
    {"enacs", [] { return ena_acs; }},
    {"hpa", [] { return column_address; }},
    {"ind", [] { return scroll_forward; }},
    {"indn", [] { return parm_index; }},
    {"kmous", [] { return key_mouse; }},
    {"pad", [] { return pad_char; }},
    {"rep", [] { return repeat_char; }},
    {"rev", [] { return enter_reverse_mode; }},
    {"ri", [] { return scroll_reverse; }},
    {"rin", [] { return parm_rindex; }},
    {"rmacs", [] { return exit_alt_charset_mode; }},
    {"rmcup", [] { return exit_ca_mode; }},
    {"rmir", [] { return exit_insert_mode; }},
    {"rmkx", [] { return keypad_local; }},
    {"rmul", [] { return exit_underline_mode; }},
    {"scp", [] { return set_color_pair; }},
    {"setab", [] { return set_a_background; }},
    {"setaf", [] { return set_a_foreground; }},
    {"setb", [] { return set_background; }},
    {"setf", [] { return set_foreground; }},
    {"sgr0", [] { return exit_attribute_mode; }},
    {"smacs", [] { return enter_alt_charset_mode; }},
    {"smam", [] { return enter_am_mode; }},
    {"smcup", [] { return enter_ca_mode; }},
    {"smul", [] { return enter_underline_mode; }},
};
constexpr Variable<int> kFlags[] = {
    {"am", [] { return static_cast<int>(auto_right_margin); }},
    {"bce", [] { return static_cast<int>(back_color_erase); }},
    {"hc", [] { return static_cast<int>(hard_copy); }},
    {"npc", [] { return static_cast<int>(no_pad_char); }},
    {"xenl", [] { return static_cast<int>(eat_newline_glitch); }},
    {"xon", [] { return static_cast<int>(xon_xoff); }},
};
// The variables hold numbers as shorts, those over 32767 as 32767.
constexpr Variable<int> kNumbers[] = {
    {"colors", [] { return static_cast<int>(max_colors); }},
    {"cols", [] { return static_cast<int>(columns); }},
    {"lines", [] { return static_cast<int>(lines); }},
    {"pairs", [] { return static_cast<int>(max_pairs); }},
    {"pb", [] { return static_cast<int>(padding_baud_rate); }},
};

template <typename T, size_t N>
const Variable<T>* variable(const Variable<T> (&table)[N], const char* name) {
  if (cur_term == nullptr) return nullptr;
  const std::string_view wanted(name);
  if (wanted.empty()) return nullptr;
  for (const Variable<T>& v : table)
    if (v.name[0] == wanted[0] && v.name == wanted) return &v;
  return nullptr;
}

}  // namespace

const char* terminfoRawString(const char* name) {
  const Variable<char*>* v = variable(kStrings, name);
  return v != nullptr ? v->read() : tigetstr(name);
}

int terminfoFlag(const char* name) {
  const Variable<int>* v = variable(kFlags, name);
  return v != nullptr ? v->read() : tigetflag(name);
}

int terminfoNumber(const char* name) {
  const Variable<int>* v = variable(kNumbers, name);
  if (v == nullptr) return tigetnum(name);
  const int n = v->read();
  return n >= 0 ? n : -1;  // absent or cancelled, as the look-up gives them
}

const char* terminfoLookedUpString(const char* name) {
  return tigetstr(name);
}

int terminfoLookedUpFlag(const char* name) {
  return tigetflag(name);
}

int terminfoLookedUpNumber(const char* name) {
  return tigetnum(name);
}

namespace {

// A string capability as terminfo holds it (padding still in it), or empty.
std::string rawCap(const char* name) {
  const char* s = terminfoRawString(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return s;
}

// The padding rules of the terminal described, read once for all its codes.
PaddingRules gPadding;
bool gPaddingRead = false;

const PaddingRules& padding() {
  if (!gPaddingRead) {
    gPadding = terminfoPadding();
    gPaddingRead = true;
  }
  return gPadding;
}

// A capability without parameters, ready to send.
std::string cap(const char* name) {
  return withPadding(rawCap(name), padding());
}

// A parameterised capability (from rawCap) filled in, ready to send. Padding goes only after
// the expansion: its digits are not parameters.
std::string expand(const std::string& capability, int a, int b = 0) {
  if (capability.empty()) return {};
  if (std::optional<std::string> colour = knownColourCode(capability, a)) return *colour;
  const char* s = tiparm(capability.c_str(), a, b);
  return s != nullptr ? withPadding(s, padding()) : std::string();
}

// Expanding a capability costs microseconds; a screen uses few distinct moves, so each
// expansion is kept.
std::function<std::string(int)> remembered(std::function<std::string(int)> f) {
  auto cache = std::make_shared<std::unordered_map<int, std::string>>();
  return [f = std::move(f), cache](int n) -> std::string {
    auto it = cache->find(n);
    if (it == cache->end()) it = cache->emplace(n, f(n)).first;
    return it->second;
  };
}

// A parameterised capability as a function, or none when the terminal lacks it.
std::function<std::string(int)> one(const char* name) {
  std::string c = rawCap(name);
  if (c.empty()) return {};
  return remembered([c](int n) { return expand(c, n); });
}

// The parameters of an ECMA-48 SGR sequence (ESC [ params m), or empty for anything else.
std::string sgrParams(std::string_view s) {
  if (s.size() < 4 || s.substr(0, 2) != "\x1b[" || s.back() != 'm') return {};
  std::string_view p = s.substr(2, s.size() - 3);
  for (char c : p)
    if ((c < '0' || c > '9') && c != ';') return {};
  return std::string(p);
}

bool hasString(const char* name) {
  const char* s = terminfoRawString(name);
  return s != nullptr && s != reinterpret_cast<const char*>(-1);
}

}  // namespace

bool loadTerminfo(int fd) {
  int error = 0;
  gPaddingRead = false;
  return setupterm(nullptr, fd, &error) == OK;
}

void unloadTerminfo() {
  if (cur_term != nullptr) del_curterm(cur_term);
  gPaddingRead = false;
}

// As curses decides it: colour and pair counts, and a way to set both colours.
bool terminfoHasColours() {
  return terminfoNumber("colors") >= 0 && terminfoNumber("pairs") >= 0 &&
         ((hasString("setf") && hasString("setb")) || (hasString("setaf") && hasString("setab")) ||
          hasString("scp"));
}

PaddingRules terminfoPadding() {
  PaddingRules rules;
  rules.xonXoff = terminfoFlag("xon") > 0;
  rules.noPadChar = terminfoFlag("npc") > 0;
  rules.baud = baudrate();
  // The one number compared with something that may pass 32767 (the line's speed).
  int pb = terminfoNumber("pb");
  if (pb >= 32767) pb = tigetnum("pb");
  rules.padBaud = pb >= 0 ? pb : -1;
  const std::string pad = rawCap("pad");
  rules.padChar = pad.empty() ? '\0' : pad[0];
  return rules;
}

std::string terminfoString(const char* name) {
  return cap(name);
}

TerminalCodes terminfoCodes() {
  gPaddingRead = false;  // read afresh for the terminal described now
  TerminalCodes c;
  const std::string cup = rawCap("cup");
  if (cup.empty()) {
    const char* term = std::getenv("TERM");
    throw Failure(std::string("Trimwell cannot use the terminal type \"") +
                  (term != nullptr ? term : "") + "\"; set TERM to your terminal's type.");
  }
  auto to = remembered([cup](int at) { return expand(cup, at >> 12, at & 4095); });
  c.cursorTo = [to](int row, int col) { return to(row << 12 | (col & 4095)); };
  c.column = one("hpa");
  c.forward = one("cuf");
  c.forwardOne = cap("cuf1");
  c.backOne = cap("cub1");
  c.carriageReturn = cap("cr");
  // rep writes its character itself (%c); the glyph may be several bytes, so the writer
  // sends the glyph and only what follows the character.
  if (const std::string rep = rawCap("rep"); !rep.empty()) {
    const std::string probe = expand(rep, 'x', 2);
    if (probe.size() > 1 && probe[0] == 'x' && probe.find('x', 1) == std::string::npos) {
      c.repeat = remembered([rep](int count) { return expand(rep, 'x', count).substr(1); });
      // A terminal multiplexer repeats only ASCII, whatever the outer terminal can do.
      c.repeatWide = std::getenv("TMUX") == nullptr && std::getenv("STY") == nullptr;
    }
  }
  c.reset = cap("sgr0");
  c.bold = cap("bold");
  c.underline = cap("smul");
  c.reverse = cap("rev");
  const std::string setaf = rawCap("setaf"), setab = rawCap("setab");
  if (!setaf.empty())
    c.foreground = remembered([setaf](int colour) { return expand(setaf, colour); });
  if (!setab.empty())
    c.background = remembered([setab](int colour) { return expand(setab, colour); });
  c.showCursor = cap("cnorm");
  c.hideCursor = cap("civis");
  c.enterLines = cap("smacs");
  c.exitLines = cap("rmacs");
  const std::string acsc = cap("acsc");
  for (size_t i = 0; i + 1 < acsc.size(); i += 2) {
    const auto letter = static_cast<unsigned char>(acsc[i]);
    if (letter < c.lineChars.size()) c.lineChars[letter] = acsc[i + 1];
  }
  c.clear = cap("clear");
  if (const std::string csr = cap("csr"); !csr.empty()) {
    c.scrollRegion = [csr](int top, int bottom) { return expand(csr, top, bottom); };
    c.scrollForwardOne = cap("ind");
    c.scrollBackOne = cap("ri");
    c.scrollForward = one("indn");
    c.scrollBack = one("rin");
  }
  c.erasesInColour = terminfoFlag("bce") > 0;
  c.autoWrap = terminfoFlag("am") > 0;
  c.wrapHazard = terminfoFlag("am") > 0 && terminfoFlag("xenl") <= 0;

  // One SGR sequence for a whole change when every part is one.
  const bool resets =
      c.reset.find("\x1b[m") != std::string::npos || c.reset.find("\x1b[0m") != std::string::npos;
  bool sgr = resets && sgrParams(c.bold) == "1" && sgrParams(c.underline) == "4" &&
             sgrParams(c.reverse) == "7";
  const int colours = terminfoNumber("colors");
  for (int i = 0; sgr && i < 16; ++i) {
    if (i >= colours) break;
    c.foregroundParams[static_cast<size_t>(i)] = setaf.empty() ? "" : sgrParams(expand(setaf, i));
    c.backgroundParams[static_cast<size_t>(i)] = setab.empty() ? "" : sgrParams(expand(setab, i));
    if (c.foregroundParams[static_cast<size_t>(i)].empty() ||
        c.backgroundParams[static_cast<size_t>(i)].empty())
      sgr = false;
  }
  c.sgr = sgr;
  if (sgr && sgrParams(cap("rmul")) == "24") c.underlineOffParam = "24";
  return c;
}

}  // namespace tw
