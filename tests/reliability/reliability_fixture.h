#pragma once
// The window fixture with every delivered file in the working folder and the main window
// up, every message box answered as Enter answers it (OK, or Yes to a question), and the
// steps the reliability tests share: opening a window from the main menu, choosing a menu
// item, and reading the boxes shown.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/form1.h"
#include "facility/message_runner.h"
#include "support/window_test.h"

namespace tw::testing {

// Presses each box's first button, the one Enter presses, and keeps what each box said.
class EnterAnswers : public MessageRunner {
 public:
  MsgAnswer run(MessageBox& box) override {
    shown.push_back({box.text(), box.type().code(), box.title(), box.buttons().front()});
    return box.buttons().front();
  }
  MsgAnswer ask(InputBox& box) override {
    shown.push_back({box.label(), 1, box.title(), MsgAnswer::OK});
    return MsgAnswer::OK;
  }
  std::vector<MessageRecord> shown;
};

class ReliabilityTest : public WindowTest {
 protected:
  ReliabilityTest() {
    for (const auto& entry : std::filesystem::directory_iterator(TRIMWELL_DATA_DIR))
      if (entry.is_regular_file())
        std::filesystem::copy_file(entry.path(), dir / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    answerWithEnter();
    app->showMainWindow();
  }
  // For a new App too.
  void answerWithEnter() { app->setMessageRunner(&enter_); }

  // A menu item chosen; its handler runs as the menu would run it.
  void choose(const MenuItem& item) {
    app->guard([&] { item.click(); });
  }
  // The window a main-menu item opens, or nullptr when it stays closed.
  template <class T>
  T* open(MenuItem Form1::*item) {
    app->showMainWindow();
    app->guard([&] { (app->get<Form1>().*item).click(); });
    return app->find<T>();
  }

  // The texts of the boxes shown since the last call; without the questions asked before
  // printing or writing, when `questions` is false.
  std::vector<std::string> shown(bool questions = true) {
    std::vector<std::string> texts;
    for (const MessageRecord& m : enter_.shown)
      if (questions || (m.type != 33 && m.type != 52)) texts.push_back(m.text);
    enter_.shown.clear();
    return texts;
  }
  void forgetShown() { enter_.shown.clear(); }

  // The names in the working folder, sorted.
  std::vector<std::string> folder() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  EnterAnswers enter_;
};

}  // namespace tw::testing
