#include "facility/terminal/terminfo_codes.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <fcntl.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "common/failure.h"
#include "facility/terminal/terminfo_colours.h"
#include "facility/terminal/terminfo_entry.h"

namespace tw {

namespace {

// The capabilities Trimwell asks for: by their place in terminfo's standard order, for a
// description read by TerminfoEntry, and by their terminfo variables, for one that terminfo
// has set up. Looking a name up in terminfo unpacks its whole table of names on first use
// (a twentieth of the start-up's instructions) and then searches it; a name not listed
// goes to that look-up.
template <typename T>
struct Variable {
  std::string_view name;
  int index;
  T (*read)();
};
constexpr Variable<char*> kStrings[] = {
    {"acsc", 146, [] { return acs_chars; }},
    {"bold", 27, [] { return enter_bold_mode; }},
    {"civis", 13, [] { return cursor_invisible; }},
    {"clear", 5, [] { return clear_screen; }},
    {"cnorm", 16, [] { return cursor_normal; }},
    {"cr", 2, [] { return carriage_return; }},
    {"csr", 3, [] { return change_scroll_region; }},
    {"cub1", 14, [] { return cursor_left; }},
    {"cuf", 112, [] { return parm_right_cursor; }},
    {"cuf1", 17, [] { return cursor_right; }},
    {"cup", 10, [] { return cursor_address; }},
    {"enacs", 155, [] { return ena_acs; }},
    {"hpa", 8, [] { return column_address; }},
    {"ind", 129, [] { return scroll_forward; }},
    {"indn", 109, [] { return parm_index; }},
    {"kmous", 355, [] { return key_mouse; }},
    {"pad", 104, [] { return pad_char; }},
    {"rep", 121, [] { return repeat_char; }},
    {"rev", 34, [] { return enter_reverse_mode; }},
    {"ri", 130, [] { return scroll_reverse; }},
    {"rin", 113, [] { return parm_rindex; }},
    {"rmacs", 38, [] { return exit_alt_charset_mode; }},
    {"rmcup", 40, [] { return exit_ca_mode; }},
    {"rmir", 42, [] { return exit_insert_mode; }},
    {"rmkx", 88, [] { return keypad_local; }},
    {"rmul", 44, [] { return exit_underline_mode; }},
    {"scp", 301, [] { return set_color_pair; }},
    {"setab", 360, [] { return set_a_background; }},
    {"setaf", 359, [] { return set_a_foreground; }},
    {"setb", 303, [] { return set_background; }},
    {"setf", 302, [] { return set_foreground; }},
    {"sgr0", 39, [] { return exit_attribute_mode; }},
    {"smacs", 25, [] { return enter_alt_charset_mode; }},
    {"smam", 151, [] { return enter_am_mode; }},
    {"smcup", 28, [] { return enter_ca_mode; }},
    {"smul", 36, [] { return enter_underline_mode; }},
};
constexpr Variable<int> kFlags[] = {
    {"am", 1, [] { return static_cast<int>(auto_right_margin); }},
    {"bce", 28, [] { return static_cast<int>(back_color_erase); }},
    {"hc", 7, [] { return static_cast<int>(hard_copy); }},
    {"npc", 25, [] { return static_cast<int>(no_pad_char); }},
    {"xenl", 4, [] { return static_cast<int>(eat_newline_glitch); }},
    {"xon", 20, [] { return static_cast<int>(xon_xoff); }},
};
// Where terminfo has set up the description, numbers are looked up by name: its variables
// hold them as shorts, those over 32767 as 32767.
constexpr Variable<int> kNumbers[] = {
    {"colors", 13, nullptr}, {"cols", 0, nullptr}, {"lines", 2, nullptr},
    {"pairs", 14, nullptr},  {"pb", 5, nullptr},
};

template <typename T, size_t N>
const Variable<T>* variable(const Variable<T> (&table)[N], const char* name) {
  const std::string_view wanted(name);
  if (wanted.empty()) return nullptr;
  for (const Variable<T>& v : table)
    if (v.name[0] == wanted[0] && v.name == wanted) return &v;
  return nullptr;
}

// The description as read here, when it could be; else terminfo's own (cur_term).
std::optional<TerminfoEntry> gEntry;
bool gLoaded = false;
int gFd = -1;

// Terminfo's search for the description, where it is the usual one: TERM's file under the
// user's ~/.terminfo or the system's folders, in terminfo's order. Anything else (the
// folders named in TERMINFO or TERMINFO_DIRS, a program run with another user's rights, a
// description this reader does not take) is left to terminfo's set-up.
std::optional<TerminfoEntry> readEntry() {
  const char* term = std::getenv("TERM");
  if (term == nullptr) return std::nullopt;
  const std::string_view name(term);
  if (name.empty() || name.size() > 255 || name == "." || name == ".." ||
      name.find('/') != std::string_view::npos)
    return std::nullopt;
  if (std::getenv("TERMINFO") != nullptr || std::getenv("TERMINFO_DIRS") != nullptr)
    return std::nullopt;
  if (getuid() != geteuid() || getgid() != getegid()) return std::nullopt;
  // A one-character CC makes terminfo change the description's command character.
  if (const char* cc = std::getenv("CC"); cc != nullptr && std::strlen(cc) == 1)
    return std::nullopt;
  std::string folders[4];
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    folders[0] = std::string(home) + "/.terminfo";
  folders[1] = "/etc/terminfo";
  folders[2] = "/lib/terminfo";
  folders[3] = "/usr/share/terminfo";
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(name[0]));
  for (const std::string& folder : folders) {
    if (folder.empty()) continue;
    for (const std::string_view sub : {name.substr(0, 1), std::string_view(hex)}) {
      const std::string path = folder + '/' + std::string(sub) + '/' + std::string(name);
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      struct stat st {};
      if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
          static_cast<size_t>(st.st_size) > TerminfoEntry::kMaxSize) {
        ::close(fd);
        return std::nullopt;
      }
      // One byte more than the file holds, so that a file grown since is seen whole or
      // refused, never read in part.
      const size_t size = static_cast<size_t>(st.st_size) + 1;
      const std::unique_ptr<char[]> bytes(new char[size]);
      size_t got = 0;
      for (;;) {
        const ssize_t n = ::read(fd, bytes.get() + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
        if (got == size) break;
      }
      ::close(fd);
      if (got == size) return std::nullopt;
      std::optional<TerminfoEntry> entry = TerminfoEntry::parse(std::string_view(bytes.get(), got));
      // A generic or hard-copy type is refused by terminfo's set-up, which says why.
      constexpr int kGeneric = 6, kHardCopy = 7;
      if (entry && (entry->flag(kGeneric) > 0 || entry->flag(kHardCopy) > 0)) return std::nullopt;
      return entry;
    }
  }
  return std::nullopt;
}

// Terminfo's own description, set up when first asked for where this reader read one.
void terminfoSetUp() {
  if (cur_term == nullptr && gLoaded) {
    int error = 0;
    setupterm(nullptr, gFd, &error);
  }
}

// The line's speed as curses gives it: 0 where fd is not a terminal.
long lineSpeed(int fd) {
  termios t{};
  if (fd < 0 || tcgetattr(fd, &t) != 0) return 0;
  struct Speed {
    speed_t code;
    long baud;
  };
  static constexpr Speed kSpeeds[] = {
      {B0, 0},
      {B50, 50},
      {B75, 75},
      {B110, 110},
      {B134, 134},
      {B150, 150},
      {B200, 200},
      {B300, 300},
      {B600, 600},
      {B1200, 1200},
      {B1800, 1800},
      {B2400, 2400},
      {B4800, 4800},
      {B9600, 9600},
      {B19200, 19200},
      {B38400, 38400},
      {B57600, 57600},
      {B115200, 115200},
      {B230400, 230400},
      {B460800, 460800},
      {B500000, 500000},
      {B576000, 576000},
      {B921600, 921600},
      {B1000000, 1000000},
      {B1152000, 1152000},
      {B1500000, 1500000},
      {B2000000, 2000000},
      {B2500000, 2500000},
      {B3000000, 3000000},
      {B3500000, 3500000},
      {B4000000, 4000000},
  };
  const speed_t code = cfgetospeed(&t);
  for (const Speed& s : kSpeeds)
    if (s.code == code) return s.baud;
  return -1;
}

}  // namespace

const char* terminfoRawString(const char* name) {
  const Variable<char*>* v = variable(kStrings, name);
  if (v != nullptr && gEntry) return gEntry->string(v->index);
  if (v != nullptr && cur_term != nullptr) return v->read();
  return terminfoLookedUpString(name);
}

int terminfoFlag(const char* name) {
  const Variable<int>* v = variable(kFlags, name);
  if (v != nullptr && gEntry) return gEntry->flag(v->index);
  if (v != nullptr && cur_term != nullptr) return v->read();
  return terminfoLookedUpFlag(name);
}

int terminfoNumber(const char* name) {
  const Variable<int>* v = variable(kNumbers, name);
  if (v == nullptr || !gEntry) return terminfoLookedUpNumber(name);
  const bool rows = v->name == "lines";
  if (!rows && v->name != "cols") return gEntry->number(v->index);
  // The screen's size as terminfo's set-up reckons it: the description's, which the
  // window's size replaces, which LINES and COLUMNS replace; else 24 by 80.
  int n = gEntry->number(v->index);
  winsize ws{};
  if (gFd >= 0 && isatty(gFd) && ioctl(gFd, TIOCGWINSZ, &ws) == 0 &&
      (rows ? ws.ws_row : ws.ws_col) > 0)
    n = rows ? ws.ws_row : ws.ws_col;
  if (const char* e = std::getenv(rows ? "LINES" : "COLUMNS"); e != nullptr && std::atoi(e) > 0)
    n = std::atoi(e);
  return n > 0 ? n : rows ? 24 : 80;
}

const char* terminfoLookedUpString(const char* name) {
  terminfoSetUp();
  return tigetstr(name);
}

int terminfoLookedUpFlag(const char* name) {
  terminfoSetUp();
  return tigetflag(name);
}

int terminfoLookedUpNumber(const char* name) {
  terminfoSetUp();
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
  gPaddingRead = false;
  gFd = fd;
  gEntry = readEntry();
  gLoaded = true;
  if (gEntry) return true;
  int error = 0;
  return setupterm(nullptr, fd, &error) == OK;
}

void unloadTerminfo() {
  gEntry.reset();
  gLoaded = false;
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
  rules.baud = gEntry ? lineSpeed(gFd) : baudrate();
  const int pb = terminfoNumber("pb");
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
