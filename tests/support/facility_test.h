#pragma once
// A headless App for the facility's own tests: scripted events in, the presented
// screen and the message boxes out. Test windows are declared in the tests.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "facility/app.h"
#include "support/headless_backend.h"
#include "support/printer_capture.h"
#include "support/scripted_messages.h"

namespace tw::testing {

class FacilityTest : public ::testing::Test {
 protected:
  FacilityTest() : app(std::make_unique<App>(backend, printer.factory())) {
    messages_.attach(*app);
  }

  // Hands the events to the loop one by one; message boxes opened by handlers read
  // the rest of the same script.
  void send(std::initializer_list<Event> events) {
    backend.push(events);
    drain();
  }
  void type(std::string_view text) {
    backend.type(text);
    drain();
  }
  static Event key(Key k, Mod mods = Mod::None) { return Event::pressed(k, mods); }

  // Starts a fresh App whose printer is the real device named by TRIMWELL_PRINTER.
  void useRealPrinter() {
    app.reset();
    app = std::make_unique<App>(backend);
    messages_.attach(*app);
  }

  // Answers for the next message boxes, taken in order instead of waiting: kOK, kCancel,
  // kYes, kNo (or their numbers 1, 2, 6, 7).
  void scriptAnswers(std::initializer_list<ScriptedAnswer> answers) { messages_.script(answers); }
  template <class Answer>
  void scriptAnswers(const std::vector<Answer>& answers) {
    for (const Answer& a : answers) messages_.script({a});
  }
  // Every message box shown so far, with its answer.
  const std::vector<MessageRecord>& messages() const { return messages_.shown(); }
  void clearMessages() { messages_.clear(); }
  static Event click(int x, int y) { return Event::mouse(MouseAction::Press, x, y); }

  // The question before a print: runs `print` answering Cancel, which must show the
  // OK/Cancel question (type 33) with this title, and this text when one is given, and
  // open no printer; then runs it again answering OK. What OK printed is the test's to check.
  void expectPrintAsked(const std::function<void()>& print, std::string_view title,
                        std::string_view text = {}) {
    const int opened = printer.opened;
    const size_t jobs = printer.jobs.size();
    scriptAnswers({kCancel});
    print();
    ASSERT_FALSE(messages().empty());
    const MessageRecord& asked = messages().back();
    EXPECT_EQ(asked.type, 33);
    EXPECT_EQ(asked.title, title);
    if (!text.empty()) {
      EXPECT_EQ(asked.text, text);
    }
    EXPECT_EQ(printer.opened, opened) << "Cancel opened the printer";
    EXPECT_EQ(printer.jobs.size(), jobs) << "Cancel printed";
    scriptAnswers({kOK});
    print();
  }

  // The window's image as the screen shows it, Width x Height cells.
  ScreenBuffer imageOf(const Form& form) const {
    return form.image(app->activeForm() == &form, app->theme());
  }
  // Whether the window in front has a menu title highlighted, or dropped down.
  bool menuActive() const {
    const Form* f = app->activeForm();
    return f != nullptr && f->menuBar().active();
  }
  bool menuDropped() const {
    const Form* f = app->activeForm();
    return f != nullptr && f->menuBar().dropped();
  }

  // One row of the rendered screen as UTF-8.
  std::string row(int y) {
    app->render();
    return app->screen().toText({0, y, app->screen().width(), 1});
  }
  // One row of the rendered screen as PC codes, one byte a cell.
  std::string codes(int y) {
    app->render();
    return app->screen().rowCodes(y);
  }
  std::string screenText() {
    app->render();
    return app->screen().toText();
  }
  // The screen column of the first occurrence of a PC-coded text on row y, or -1.
  int columnOf(int y, std::string_view text) {
    app->render();
    size_t at = app->screen().rowCodes(y).find(text);
    return at == std::string::npos ? -1 : static_cast<int>(at);
  }

  HeadlessBackend backend;
  PrinterCapture printer;

 private:
  ScriptedMessages messages_;  // outlives the App, which answers its boxes through it

 protected:
  std::unique_ptr<App> app;

 private:
  void drain() {
    while (!backend.scriptDone() && !app->ended()) app->dispatch(backend.waitEvent());
  }
};

}  // namespace tw::testing
