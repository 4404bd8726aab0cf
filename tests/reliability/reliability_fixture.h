#pragma once
// The window fixture with every delivered file in the working folder and the main window
// up, and the steps the reliability tests share: opening a window from the main menu,
// choosing a menu item with its questions answered, and reading the boxes shown.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/form1.h"
#include "support/window_test.h"

namespace tw::testing {

class ReliabilityTest : public WindowTest {
 protected:
  ReliabilityTest() {
    for (const auto& entry : std::filesystem::directory_iterator(TRIMWELL_DATA_DIR))
      if (entry.is_regular_file())
        std::filesystem::copy_file(entry.path(), dir / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    app->showMainWindow();
  }

  // A menu item chosen, its questions answered OK (or Yes) as they come.
  void choose(const MenuItem& item, std::vector<int> answers = {kOK, kOK, kOK}) {
    scriptAnswers(std::move(answers));
    app->guard([&] { item.click(); });
    scriptAnswers({});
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
    for (const MessageRecord& m : messages())
      if (questions || (m.type != 33 && m.type != 52)) texts.push_back(m.text);
    clearMessages();
    return texts;
  }

  // The names in the working folder, sorted.
  std::vector<std::string> folder() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

}  // namespace tw::testing
