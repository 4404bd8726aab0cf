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

// A string capability as terminfo holds it (padding still in it), or empty.
std::string rawCap(const char* name) {
  const char* s = tigetstr(name);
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
  const char* s = tigetstr(name);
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
  return tigetnum("colors") >= 0 && tigetnum("pairs") >= 0 &&
         ((hasString("setf") && hasString("setb")) || (hasString("setaf") && hasString("setab")) ||
          hasString("scp"));
}

PaddingRules terminfoPadding() {
  PaddingRules rules;
  rules.xonXoff = tigetflag("xon") > 0;
  rules.noPadChar = tigetflag("npc") > 0;
  rules.baud = baudrate();
  const int pb = tigetnum("pb");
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
  c.erasesInColour = tigetflag("bce") > 0;
  c.autoWrap = tigetflag("am") > 0;
  c.wrapHazard = tigetflag("am") > 0 && tigetflag("xenl") <= 0;

  // One SGR sequence for a whole change when every part is one.
  const bool resets =
      c.reset.find("\x1b[m") != std::string::npos || c.reset.find("\x1b[0m") != std::string::npos;
  bool sgr = resets && sgrParams(c.bold) == "1" && sgrParams(c.underline) == "4" &&
             sgrParams(c.reverse) == "7";
  const int colours = tigetnum("colors");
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
