#include "facility/terminal/terminal_backend.h"

// terminfo through ncursesw describes the terminal; the modes and everything sent are ours.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <fcntl.h>
#include <ncursesw/curses.h>
#undef timeout  // a curses macro that would rewrite KeyDecoder::timeout()
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "common/failure.h"
#include "facility/terminal/terminfo_codes.h"
#include "facility/theme.h"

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
  if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
    throw Failure("Cannot set up the terminal: no pipe for signals.");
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
  out += terminfoString(name);
}

// A terminal without cursor addressing (TERM=dumb, a printing terminal) cannot show windows.
bool canPlaceCursor() {
  const char* cup = terminfoRawString("cup");
  return cup != nullptr && cup != reinterpret_cast<const char*>(-1) && *cup != '\0' &&
         terminfoFlag("hc") <= 0;
}

// Terminals known to speak the xterm mouse protocol, or that say so in terminfo.
bool mouseCapable() {
  const char* term = std::getenv("TERM");
  const std::string_view t = term != nullptr ? term : "";
  for (std::string_view prefix : {"xterm", "screen", "tmux", "rxvt"})
    if (t.substr(0, prefix.size()) == prefix) return true;
  const char* kmous = terminfoRawString("kmous");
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

// Whether the user's locale is a UTF-8 one, found as setlocale would look for it (LC_ALL,
// LC_CTYPE, LANG) but without loading the locale's files: the character set is all that
// the program takes from the locale.
bool utf8Locale() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    std::string name(value);
    const size_t dot = name.find('.');
    if (dot == std::string::npos) return false;
    std::string codeset = name.substr(dot + 1, name.find('@', dot) - dot - 1);
    for (char& c : codeset) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return codeset == "utf-8" || codeset == "utf8";
  }
  return false;
}

bool noColorRequested() {
  const char* s = std::getenv("NO_COLOR");
  return s != nullptr && *s != '\0';
}

// The modes a full-screen program needs, from those found: bytes as they are typed, one at
// a time, no echo, no signal keys or flow control, no CR and NL translation either way.
// Output processing stays on: turned off, a write to a pseudo-terminal took a third less
// time, yet its bytes reached the reader 35-130 us later (a menu's answer, three runs).
termios programModes(const termios& found) {
  termios t = found;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ICRNL | INLCR | IGNCR);
  t.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  t.c_lflag |= NOFLSH;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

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

namespace {

int sizeFromEnvironment(const char* name, int fromTerminfo, int otherwise) {
  const char* text = std::getenv(name);
  const int n = text != nullptr ? std::atoi(text) : 0;
  return n > 0 ? n : fromTerminfo > 0 ? fromTerminfo : otherwise;
}

}  // namespace

TerminalBackend::TerminalBackend(Token) {}

// Takes the terminal into our modes; undoes everything itself when that fails.
void TerminalBackend::start() {
  unicode_ = utf8Locale();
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
  if (!loadTerminfo(STDOUT_FILENO)) {
    removeHandlers();
    closeWakePipe();
    const char* term = std::getenv("TERM");
    throw Failure(std::string("Trimwell cannot use the terminal type \"") +
                  (term != nullptr ? term : "") + "\"; set TERM to your terminal's type.");
  }
  if (!canPlaceCursor()) {
    unloadTerminfo();
    removeHandlers();
    closeWakePipe();
    const char* term = std::getenv("TERM");
    throw Failure(std::string("Trimwell cannot use the terminal type \"") +
                  (term != nullptr ? term : "") +
                  "\": it cannot move the cursor; set TERM to your terminal's type.");
  }
  TerminalCodes codes;
  try {
    codes = terminfoCodes();
  } catch (...) {
    unloadTerminfo();
    removeHandlers();
    closeWakePipe();
    throw;
  }
  gOpen = true;
  modes_ = programModes(gSignals.saved);
  // The alternate screen, the line-drawing set made ready, wrapping at the margin (which
  // the writer counts on), no insert mode, and the cursor keys in their normal form; 8-bit
  // Alt (smm) is left alone, since nothing would switch it back.
  for (const char* name : {"smcup", "enacs"}) appendCap(enterCodes_, name);
  if (terminfoFlag("am") > 0) appendCap(enterCodes_, "smam");
  for (const char* name : {"rmir", "rmkx"}) appendCap(enterCodes_, name);
  cursorTo_ = codes.cursorTo;
  for (const char* name : {"cnorm", "rmcup"}) appendCap(leaveCodes_, name);
  leaveCodes_ += '\r';
  appendCap(leaveCodes_, "rmkx");

  if (terminfoHasColours() && !noColorRequested()) {
    colour_ = true;
    sixteen_ = terminfoNumber("colors") >= 16;
  }
  writer_ =
      std::make_unique<ScreenWriter>(std::move(codes), unicode_, colour_, sixteen_, lineDrawing_);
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
  enter();
}

void TerminalBackend::restore() {
  if (!gOpen || restored_) return;
  leave();
  restored_ = true;
}

TerminalBackend::~TerminalBackend() {
  if (!gOpen) return;
  restore();
  unloadTerminfo();
  removeHandlers();
  closeWakePipe();
  gOpen = false;
}

// Shows our screen: our modes, then the writer clears and draws from there, the codes that
// set the screen up going out in the same write as the first frame.
void TerminalBackend::enter() {
  tcsetattr(STDIN_FILENO, TCSADRAIN, &modes_);
  writer_->forget();
  gSignals.active = 1;
  prefix_ = enterCodes_;
  if (mouse_) prefix_ += kMouseOn;
  if (altEscape_) prefix_ += kAltEscapeOn;
  repaint();
}

// Gives the terminal back as it was: mouse off, the cursor on the last line and shown, the
// normal screen, the modes found at start-up; in one write.
void TerminalBackend::leave() {
  gSignals.active = 0;
  std::string out;
  writer_->leave(out);
  if (mouse_) out += kMouseOff;
  if (altEscape_) out += kAltEscapeOff;
  if (cursorTo_ && rows_ > 0) out += cursorTo_(rows_ - 1, 0);
  out += leaveCodes_;
  writeAll(out);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &gSignals.saved);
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

// After an outside stop: the handler put the terminal back.
void TerminalBackend::resumed() {
  readSize();
  enter();
}

// The terminal's size; where it cannot be asked, the environment's LINES and COLUMNS, else
// terminfo's.
void TerminalBackend::readSize() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows_ = ws.ws_row;
    cols_ = ws.ws_col;
  } else {
    rows_ = sizeFromEnvironment("LINES", terminfoNumber("lines"), 24);
    cols_ = sizeFromEnvironment("COLUMNS", terminfoNumber("cols"), 80);
  }
  writer_->setSize(rows_, cols_);
  // A larger terminal shows the logical screen centred, rounding down.
  left_ = std::max(0, (cols_ - kScreenWidth) / 2);
  top_ = std::max(0, (rows_ - kScreenHeight) / 2);
}

bool TerminalBackend::tooSmall() const {
  return cols_ < kScreenWidth || rows_ < kMinRows;
}

// Draws the logical screen, or the size notice, in one write.
void TerminalBackend::repaint() {
  // Before the first screen there is nothing to draw: what precedes it waits to go along.
  if (!presented_ && !tooSmall()) return;
  if (shownInWriter_) {
    shown_ = writer_->lastScreen();
    shownInWriter_ = false;
  }
  std::string out = std::move(prefix_);
  prefix_.clear();
  if (tooSmall()) {
    ScreenBuffer notice(cols_, rows_);
    const std::string text = "Trimwell needs a terminal of at least " +
                             std::to_string(kScreenWidth) + " x " + std::to_string(kMinRows) +
                             "; this one is " + std::to_string(cols_) + " x " +
                             std::to_string(rows_) + ".";
    // One line where it fits; word-wrapped on a terminal narrower than the notice.
    int y = 0, x = 0;
    size_t word = 0;
    while (word < text.size() && y < rows_) {
      size_t end = text.find(' ', word);
      if (end == std::string::npos) end = text.size();
      const int length = static_cast<int>(end - word);
      if (x > 0 && x + 1 + length > cols_) {
        ++y;
        x = 0;
      }
      if (y >= rows_) break;
      if (x > 0) ++x;
      notice.text(x, y, std::string_view(text).substr(word, static_cast<size_t>(length)), {});
      x += length;
      word = end + 1;
    }
    writer_->update(notice, Cursor{}, out);
  } else if (presented_ && cols_ == kScreenWidth && rows_ <= kScreenHeight) {
    writer_->update(shown_, cursor_, out);
  } else if (presented_) {
    // The whole terminal: the desktop around the logical screen in its place.
    if (placed_.width() != cols_ || placed_.height() != rows_) placed_ = ScreenBuffer(cols_, rows_);
    placed_.clear(defaultTheme().desktop);
    for (int y = 0; y < shown_.height(); ++y) {
      for (int x = 0; x < shown_.width(); ++x) {
        const Cell& c = shown_.at(x, y);
        placed_.put(left_ + x, top_ + y, c.code, {c.fg, c.bg, c.style});
      }
    }
    writer_->update(placed_, {cursor_.x + left_, cursor_.y + top_, cursor_.visible}, out);
  }
  writeAll(out);
}

void TerminalBackend::present(const ScreenBuffer& screen, const Cursor& cursor) {
  cursor_ = cursor;
  presented_ = true;
  // On a terminal of the screen's width the writer keeps the screen it draws: the copy here
  // is taken from it only when a repaint needs it (a key's frame touches less memory).
  if (cols_ == kScreenWidth && rows_ <= kScreenHeight && !tooSmall() && prefix_.empty()) {
    shownInWriter_ = true;
    frame_.clear();
    writer_->update(screen, cursor_, frame_);
    writeAll(frame_);
    return;
  }
  shown_ = screen;
  shownInWriter_ = false;
  repaint();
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
      if (tooSmall()) continue;  // while the notice shows, input is dropped
      if (e->type == EventType::Mouse) {
        // Into logical screen cells; a click beside the screen falls outside it.
        e->x -= left_;
        e->y -= top_;
      }
      return *e;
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
