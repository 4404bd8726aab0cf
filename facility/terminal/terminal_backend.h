#pragma once
// The real terminal: draws the logical screen through its own ScreenWriter (terminfo, read
// through ncursesw, describes the terminal; the modes are set here) and decodes the bytes the
// terminal sends into events. Only one can be open at a time; it owns the terminal from open()
// until it is destroyed, and puts the terminal back as it found it on destruction, on SIGINT
// and on a crash. SIGTERM and SIGHUP end the input instead (EventType::Closed), so that the
// program leaves through its normal way out; a second one ends the program at once.
//
//   auto terminal = tw::TerminalBackend::open();   // throws tw::Failure without a terminal
//   tw::App app(*terminal);
//
// Environment: ESCDELAY (milliseconds an Esc waits for a following key, default 25),
// NO_COLOR (any non-empty value: monochrome), TERM and the locale's character set (frames
// use the terminal's line-drawing set with TERM=linux or a character set other than UTF-8).
// A terminal larger than 80 x 25 shows the logical screen centred (rounding down) with the
// desktop around it, and mouse coordinates are moved to match; a click beside the screen
// arrives outside it. Ctrl+Z suspends and redraws on return (reported as Event::resize()); Ctrl+C
// is an ordinary key, delivered as Event::ctrl('c').

#include <termios.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "facility/backend.h"
#include "facility/terminal/key_decoder.h"
#include "facility/terminal/screen_writer.h"

namespace tw {

class TerminalBackend : public Backend {
  struct Token {
    explicit Token() = default;
  };

 public:
  // Takes over the terminal on standard input and output.
  static std::unique_ptr<TerminalBackend> open();

  explicit TerminalBackend(Token);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  Event waitEvent() override;
  void present(const ScreenBuffer& screen, const Cursor& cursor) override;
  void wake() override;

  // The SIGTERM or SIGHUP that ended the input, or 0: the program ends by it once it has
  // cleaned up, so that its parent sees why it ended.
  int endSignal() const;

  // Gives the terminal back as it was, for a program about to end without freeing what the
  // kernel frees anyway; the destructor then only frees.
  void restore();

  // What the terminal turned out to offer (for diagnostics and tests).
  bool unicode() const { return unicode_; }
  bool colour() const { return colour_; }
  bool mouse() const { return mouse_; }

 private:
  void start();
  void enter();
  void leave();
  void suspend();
  void resumed();
  void readSize();
  void repaint();
  bool tooSmall() const;

  bool unicode_ = false;
  bool lineDrawing_ = false;  // frames from the terminal's line-drawing set
  bool colour_ = false;
  bool sixteen_ = false;  // 16 terminal colours; otherwise 8 with bold for bright
  bool mouse_ = false;
  bool altEscape_ = false;  // Alt sends Esc-prefixed keys while we run
  int escDelayMs_ = 25;
  int rows_ = 0, cols_ = 0;
  int left_ = 0, top_ = 0;  // where the logical screen sits on the terminal
  bool closed_ = false;
  bool restored_ = false;  // the terminal is given back (restore); nothing is drawn after

  KeyDecoder decoder_;
  ScreenBuffer shown_;          // the last presented logical screen
  bool shownInWriter_ = false;  // it is the writer's last screen, not yet copied here
  ScreenBuffer placed_{0, 0};   // a terminal larger than it: the whole terminal around it
  bool presented_ = false;
  Cursor cursor_;
  std::unique_ptr<ScreenWriter> writer_;
  std::string prefix_;      // sent before the next update, in the same write
  std::string frame_;       // a key's frame, its room kept from one frame to the next
  termios modes_{};         // the terminal's modes while we run
  std::string enterCodes_;  // set the screen up: alternate screen, margins, keys
  std::string leaveCodes_;  // and back: cursor shown, normal screen, keys
  std::function<std::string(int, int)> cursorTo_;
};

}  // namespace tw
