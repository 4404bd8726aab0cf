#include "facility/terminal/terminal_backend.h"

// The wide-character ncurses API; this is the one file that talks to ncurses.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <fcntl.h>
#include <langinfo.h>
#include <ncursesw/curses.h>
#undef timeout  // a curses macro that would rewrite KeyDecoder::timeout()
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "common/failure.h"
#include "facility/glyphs.h"

namespace tw {

namespace {

constexpr int kMinRows = 24;
constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1000l";
// Alt+letter as Esc and the letter (xterm's metaSendsEscape and altSendsEscape), instead of
// the 8-bit "meta" form that cannot be told from typed text: the terminal's own settings are
// saved first and put back on the way out, so the shell afterwards gets what it had.
constexpr char kAltEscapeOn[] = "\x1b[?1036s\x1b[?1039s\x1b[?1036h\x1b[?1039h";
constexpr char kAltEscapeOff[] = "\x1b[?1039r\x1b[?1036r";

// State the signal handlers read; only async-signal-safe work happens there.
struct SignalState {
  int wakeRead = -1, wakeWrite = -1;  // the self-pipe: 'W' resize, 'C' continued after a stop,
                                      // 'P' news from a print command
  termios saved{};                    // the terminal modes found at start-up
  char restore[512]{};                // escapes that leave our screen modes, from terminfo
  size_t restoreLength = 0;
  volatile sig_atomic_t active = 0;     // the terminal is in our modes
  volatile sig_atomic_t endSignal = 0;  // SIGTERM or SIGHUP asked the program to end
  struct sigaction previous[NSIG] {};
  bool caught[NSIG]{};
};
SignalState gSignals;
bool gOpen = false;

constexpr int kFatal[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kTerminate[] = {SIGINT, SIGQUIT};
// Asks to end through the normal way out, so that a held print job is released.
constexpr int kEndRequest[] = {SIGTERM, SIGHUP};

void writeAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, data, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    length -= static_cast<size_t>(n);
  }
}

void writeAll(std::string_view s) {
  writeAll(STDOUT_FILENO, s.data(), s.size());
}

// Puts the terminal back from inside a signal handler: only write() and tcsetattr().
void restoreFromSignal() {
  if (!gSignals.active) return;
  gSignals.active = 0;
  writeAll(STDOUT_FILENO, gSignals.restore, gSignals.restoreLength);
  tcsetattr(STDIN_FILENO, TCSANOW, &gSignals.saved);
}

void wakeLoop(char why) {
  const int saved = errno;
  if (gSignals.wakeWrite >= 0) {
    [[maybe_unused]] const ssize_t n = ::write(gSignals.wakeWrite, &why, 1);
  }
  errno = saved;
}

void onResize(int) {
  wakeLoop('W');
}

// Restores the terminal, then lets the signal do what it would have done without us.
void onFatal(int sig) {
  restoreFromSignal();
  sigaction(sig, &gSignals.previous[sig], nullptr);
  raise(sig);  // delivered on return (or again by the faulting instruction)
}

// The first SIGTERM or SIGHUP asks the loop to end; a second one ends the program at once,
// as the signal would have without us (for a way out that hangs).
void onEndRequest(int sig) {
  if (gSignals.endSignal != 0) {
    onFatal(sig);
    return;
  }
  gSignals.endSignal = sig;
  wakeLoop('E');
}

// A stop from outside (kill -TSTP): restore, stop, and on continuing ask for a redraw.
void onStop(int) {
  const int saved = errno;
  restoreFromSignal();
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &dfl, &ours);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
  errno = saved;
  wakeLoop('C');
}

void install(int sig, void (*handler)(int), int flags) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  if (sigaction(sig, &sa, &gSignals.previous[sig]) == 0) gSignals.caught[sig] = true;
}

// Signal handlers go in before ncurses starts, so that it installs none of its own.
void installHandlers() {
  for (int sig : kFatal) install(sig, onFatal, 0);
  for (int sig : kTerminate) {
    struct sigaction current {};
    sigaction(sig, nullptr, &current);
    if (current.sa_handler != SIG_IGN) install(sig, onFatal, 0);  // nohup'd: leave it ignored
  }
  for (int sig : kEndRequest) {
    struct sigaction current {};
    sigaction(sig, nullptr, &current);
    if (current.sa_handler != SIG_IGN) install(sig, onEndRequest, SA_RESTART);
  }
  install(SIGWINCH, onResize, SA_RESTART);
  install(SIGTSTP, onStop, SA_RESTART);
  install(SIGPIPE, SIG_IGN, 0);
}

void removeHandlers() {
  for (int sig = 1; sig < NSIG; ++sig) {
    if (gSignals.caught[sig]) sigaction(sig, &gSignals.previous[sig], nullptr);
    gSignals.caught[sig] = false;
  }
}

void openWakePipe() {
  int fds[2];
  if (::pipe(fds) != 0) throw Failure("Cannot set up the terminal: no pipe for signals.");
  for (int fd : fds) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  gSignals.wakeRead = fds[0];
  gSignals.wakeWrite = fds[1];
}

void closeWakePipe() {
  for (int* fd : {&gSignals.wakeRead, &gSignals.wakeWrite}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

void appendCap(std::string& out, const char* name) {
  const char* s = tigetstr(name);
  if (s != nullptr && s != reinterpret_cast<const char*>(-1)) out += s;
}

// A terminal without cursor addressing (TERM=dumb, a printing terminal) cannot show windows.
bool canPlaceCursor() {
  const char* cup = tigetstr("cup");
  return cup != nullptr && cup != reinterpret_cast<const char*>(-1) && *cup != '\0' &&
         tigetflag("hc") <= 0;
}

// Terminals known to speak the xterm mouse protocol, or that say so in terminfo.
bool mouseCapable() {
  const char* term = std::getenv("TERM");
  const std::string_view t = term != nullptr ? term : "";
  for (std::string_view prefix : {"xterm", "screen", "tmux", "rxvt"})
    if (t.substr(0, prefix.size()) == prefix) return true;
  const char* kmous = tigetstr("kmous");
  return kmous != nullptr && kmous != reinterpret_cast<const char*>(-1) && *kmous != '\0';
}

int escDelayFromEnvironment() {
  const char* s = std::getenv("ESCDELAY");
  if (s == nullptr || *s == '\0') return 25;
  char* end = nullptr;
  const long ms = std::strtol(s, &end, 10);
  if (*end != '\0' || ms < 0) return 25;
  return ms > 10000 ? 10000 : static_cast<int>(ms);
}

bool noColorRequested() {
  const char* s = std::getenv("NO_COLOR");
  return s != nullptr && *s != '\0';
}

// PC colour order (blue before red) to ANSI order (red before blue).
short ansiColour(int pc) {
  static constexpr short kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return static_cast<short>(kAnsi[pc & 7] + (pc & 8));
}

SCREEN* gScreen = nullptr;

}  // namespace

std::unique_ptr<TerminalBackend> TerminalBackend::open() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw Failure("Trimwell needs a terminal: standard input and output must not be redirected.");
  }
  if (gOpen) throw Failure("The terminal is already in use.");
  auto backend = std::make_unique<TerminalBackend>(Token{});
  backend->start();
  return backend;
}

TerminalBackend::TerminalBackend(Token) {}

// Takes the terminal into our modes; undoes everything itself when that fails.
void TerminalBackend::start() {
  // The character set only: numbers never depend on the user's locale.
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  unicode_ = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
  // The Linux console's fonts and other character sets than UTF-8: frames come from the
  // terminal's own line-drawing set, which terminfo describes for each terminal.
  const char* term = std::getenv("TERM");
  lineDrawing_ = !unicode_ || (term != nullptr && std::string_view(term).starts_with("linux"));
  escDelayMs_ = escDelayFromEnvironment();

  gSignals.endSignal = 0;
  if (tcgetattr(STDIN_FILENO, &gSignals.saved) != 0) {
    throw Failure("Trimwell cannot read the terminal's settings.");
  }
  openWakePipe();
  installHandlers();
  gScreen = newterm(nullptr, stdout, stdin);
  if (gScreen == nullptr) {
    removeHandlers();
    closeWakePipe();
    const char* term = std::getenv("TERM");
    throw Failure(std::string("Trimwell cannot use the terminal type \"") +
                  (term != nullptr ? term : "") + "\"; set TERM to your terminal's type.");
  }
  set_term(gScreen);
  if (!canPlaceCursor()) {
    // Nothing has been drawn yet; only the modes that newterm set need putting back.
    delscreen(gScreen);
    gScreen = nullptr;
    tcsetattr(STDIN_FILENO, TCSANOW, &gSignals.saved);
    removeHandlers();
    closeWakePipe();
    const char* term = std::getenv("TERM");
    throw Failure(std::string("Trimwell cannot use the terminal type \"") +
                  (term != nullptr ? term : "") +
                  "\": it cannot move the cursor; set TERM to your terminal's type.");
  }
  gOpen = true;
  raw();
  noecho();
  nonl();
  // The KeyDecoder reads the bytes itself. meta() is left alone: it would switch the terminal
  // to 8-bit Alt (smm) and nothing switches it back.
  keypad(stdscr, FALSE);
  intrflush(stdscr, FALSE);
  typeahead(-1);  // never cut an update short because input is waiting
  leaveok(stdscr, FALSE);

  if (has_colors() && !noColorRequested()) {
    start_color();
    colour_ = true;
    sixteen_ = COLORS >= 16;
  }
  mouse_ = mouseCapable();
  altEscape_ = mouse_;  // the same xterm-like terminals

  std::string restore;
  if (mouse_) restore += kMouseOff;
  if (altEscape_) restore += kAltEscapeOff;
  appendCap(restore, "sgr0");
  appendCap(restore, "cnorm");
  appendCap(restore, "rmcup");
  if (restore.size() < sizeof gSignals.restore) {
    std::memcpy(gSignals.restore, restore.data(), restore.size());
    gSignals.restoreLength = restore.size();
  }

  readSize();
  erase();
  enter();
}

TerminalBackend::~TerminalBackend() {
  if (!gOpen) return;
  leave();
  delscreen(gScreen);
  gScreen = nullptr;
  tcsetattr(STDIN_FILENO, TCSANOW, &gSignals.saved);
  removeHandlers();
  closeWakePipe();
  gOpen = false;
}

// Shows our screen: ncurses restores its modes on the first update after endwin.
void TerminalBackend::enter() {
  cursorVisible_ = -1;
  curs_set(0);
  cursorVisible_ = 0;
  clearok(curscr, TRUE);
  drawn_ = false;
  repaint();
  gSignals.active = 1;
  if (mouse_) writeAll(kMouseOn);
  if (altEscape_) writeAll(kAltEscapeOn);
}

// Gives the terminal back as it was: mouse off, normal screen, cursor, cooked modes.
void TerminalBackend::leave() {
  gSignals.active = 0;
  if (mouse_) writeAll(kMouseOff);
  if (altEscape_) writeAll(kAltEscapeOff);
  endwin();
}

void TerminalBackend::suspend() {
  leave();
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &dfl, &ours);
  raise(SIGTSTP);  // stops here until the shell continues us (ignored in an orphaned group)
  sigaction(SIGTSTP, &ours, nullptr);
  readSize();
  enter();
}

// After an outside stop: the handler restored the terminal behind ncurses' back.
void TerminalBackend::resumed() {
  endwin();
  readSize();
  enter();
}

void TerminalBackend::readSize() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    resizeterm(ws.ws_row, ws.ws_col);
  }
  getmaxyx(stdscr, rows_, cols_);
}

bool TerminalBackend::tooSmall() const {
  return cols_ < kScreenWidth || rows_ < kMinRows;
}

int TerminalBackend::colourPair(int fg, int bg) {
  int16_t& pair = pairs_[static_cast<size_t>(fg * 16 + bg)];
  if (pair == 0 && nextPair_ < COLOR_PAIRS && nextPair_ <= INT16_MAX) {
    if (init_pair(static_cast<short>(nextPair_), ansiColour(fg), ansiColour(bg)) == OK) {
      pair = static_cast<int16_t>(nextPair_++);
    }
  }
  return pair;  // 0, the terminal's own colours, once the pairs run out
}

void TerminalBackend::drawCell(int x, int y, const Cell& cell) {
  attr_t attrs = A_NORMAL;
  int pair = 0;
  if (hasFlag(cell.style, Style::Underline)) attrs |= A_UNDERLINE;
  if (colour_) {
    int fg = static_cast<int>(cell.fg) & 15, bg = static_cast<int>(cell.bg) & 15;
    if (!sixteen_) {
      if (fg & 8) attrs |= A_BOLD;
      fg &= 7;
      bg &= 7;
    }
    pair = colourPair(fg, bg);
  } else {
    if (hasFlag(cell.style, Style::Reverse)) attrs |= A_REVERSE;
    if (hasFlag(cell.style, Style::Bold)) attrs |= A_BOLD;
  }
  const char line = lineDrawing_ ? pcToLineDrawing(cell.code) : 0;
  if (unicode_) {
    wchar_t text[CCHARW_MAX + 1] = {static_cast<wchar_t>(pcToUnicode(cell.code)), L'\0'};
    if (line != 0) {
      // ncurses picks the terminal's line-drawing character or its Unicode form.
      attr_t lineAttrs = 0;
      short linePair = 0;
      getcchar(NCURSES_WACS(line), text, &lineAttrs, &linePair, nullptr);
      attrs |= lineAttrs;
    }
    cchar_t cc;
    setcchar(&cc, text, attrs, static_cast<short>(pair), nullptr);
    mvwadd_wch(stdscr, y, x, &cc);
  } else if (line != 0) {
    mvwaddch(stdscr, y, x, NCURSES_ACS(line) | attrs | static_cast<chtype>(COLOR_PAIR(pair)));
  } else {
    const chtype ch = static_cast<unsigned char>(pcToAscii(cell.code));
    mvwaddch(stdscr, y, x, ch | attrs | static_cast<chtype>(COLOR_PAIR(pair)));
  }
}

void TerminalBackend::placeCursor() {
  const bool show = !tooSmall() && cursor_.visible && cursor_.x >= 0 && cursor_.y >= 0 &&
                    cursor_.x < std::min(cols_, shown_.width()) &&
                    cursor_.y < std::min(rows_, shown_.height());
  if (show) wmove(stdscr, cursor_.y, cursor_.x);
  if (cursorVisible_ != (show ? 1 : 0)) {
    curs_set(show ? 1 : 0);
    cursorVisible_ = show ? 1 : 0;
  }
  leaveok(stdscr, show ? FALSE : TRUE);
}

// Draws the logical screen, or the size notice, into stdscr and updates the terminal.
void TerminalBackend::repaint() {
  if (tooSmall()) {
    werase(stdscr);
    const std::string notice = "Trimwell needs a terminal of at least " +
                               std::to_string(kScreenWidth) + " x " + std::to_string(kMinRows) +
                               "; this one is " + std::to_string(cols_) + " x " +
                               std::to_string(rows_) + ".";
    // One line where it fits; word-wrapped on a terminal narrower than the notice.
    int y = 0, x = 0;
    size_t word = 0;
    while (word < notice.size() && y < rows_) {
      size_t end = notice.find(' ', word);
      if (end == std::string::npos) end = notice.size();
      const int length = static_cast<int>(end - word);
      if (x > 0 && x + 1 + length > cols_) {
        ++y;
        x = 0;
      }
      if (y >= rows_) break;
      if (x > 0) ++x;
      mvwaddnstr(stdscr, y, x, notice.c_str() + word, std::min(length, cols_ - x));
      x += length;
      word = end + 1;
    }
    drawn_ = false;
  } else if (presented_) {
    if (!drawn_) werase(stdscr);
    const int w = std::min(cols_, shown_.width()), h = std::min(rows_, shown_.height());
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) drawCell(x, y, shown_.at(x, y));
    drawn_ = true;
  }
  placeCursor();
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalBackend::present(const ScreenBuffer& screen, const Cursor& cursor) {
  cursor_ = cursor;
  if (tooSmall() || !presented_ || !drawn_ || screen.width() != shown_.width() ||
      screen.height() != shown_.height()) {
    shown_ = screen;
    presented_ = true;
    drawn_ = false;
    repaint();
    return;
  }
  const int w = std::min(cols_, screen.width()), h = std::min(rows_, screen.height());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Cell& cell = screen.at(x, y);
      if (!(cell == shown_.at(x, y))) drawCell(x, y, cell);
    }
  }
  shown_ = screen;
  placeCursor();
  wnoutrefresh(stdscr);
  doupdate();
}

int TerminalBackend::endSignal() const {
  return gSignals.endSignal;
}

void TerminalBackend::wake() {
  wakeLoop('P');
}

Event TerminalBackend::waitEvent() {
  for (;;) {
    while (auto e = decoder_.next()) {
      if (*e == Event::ctrl('z')) {
        suspend();
        return Event::resize();
      }
      if (!tooSmall()) return *e;  // while the notice shows, input is dropped
    }
    if (closed_) return Event::closed();

    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {gSignals.wakeRead, POLLIN, 0}};
    const int wait = decoder_.waitingAfterEscape() ? escDelayMs_ : -1;
    const int ready = ::poll(fds, 2, wait);
    if (ready < 0) {
      if (errno == EINTR) continue;
      closed_ = true;
      continue;
    }
    if (ready == 0) {
      decoder_.timeout();
      continue;
    }
    if (fds[1].revents & POLLIN) {
      char why[64];
      bool resized = false, continued = false, woken = false;
      ssize_t n;
      while ((n = ::read(gSignals.wakeRead, why, sizeof why)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
          if (why[i] == 'W') resized = true;
          if (why[i] == 'C') continued = true;
          if (why[i] == 'P') woken = true;
        }
      }
      // Asked to end: input ends here, which closes every box and the loop.
      if (gSignals.endSignal != 0) {
        closed_ = true;
        return Event::closed();
      }
      if (continued) {
        resumed();
        return Event::resize();
      }
      if (resized) {
        readSize();
        clearok(curscr, TRUE);
        drawn_ = false;
        repaint();
        return Event::resize();
      }
      if (woken) return Event::wake();
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
      char buf[4096];
      const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
      if (n > 0) {
        decoder_.feed(std::string_view(buf, static_cast<size_t>(n)));
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        decoder_.timeout();
        closed_ = true;
      }
    }
  }
}

}  // namespace tw
