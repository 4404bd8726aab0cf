#pragma once
// Driving the weight-loss list as the user does: opened from the main menu, amounts typed
// into the amount box and added with F5, the file menu answered from a script.

#include <string>
#include <vector>

#include "app/form1.h"
#include "calculators/lossavg.h"
#include "support/window_test.h"

namespace tw::testing {

class LossAvgTest : public WindowTest {
 protected:
  LossAvgTest() { app->get<Form1>(); }

  // Skill-Areas > "Calculate Avg. Wt. Loss" from the main window.
  LossAvg& open() {
    app->bringToFront(*app->find<Form1>());
    send({Event::alt('s'), Event::typed('c')});
    LossAvg* f = app->find<LossAvg>();
    EXPECT_NE(f, nullptr);
    return *f;
  }

  // Adds one entry per amount with F5, the date box holding `date`.
  void add(LossAvg& f, const std::string& date, const std::vector<std::string>& amounts) {
    f.Text1.setText(date);
    for (const std::string& amount : amounts) {
      f.Text2.setText(amount);
      send({key(Key::F5)});
    }
  }

  // File menu items, confirmed with `answer` where they ask.
  void load() { menu('f', 'l'); }
  void save(int answer = kOK) {
    scriptAnswers({answer});
    menu('f', 's');
  }
  void deleteList(int answer = kOK) {
    scriptAnswers({answer});
    menu('f', 'd');
  }
  void exit() { menu('f', 'x'); }

  static std::vector<std::string> lines(const LossAvg& f) {
    std::vector<std::string> items;
    for (int i = 0; i < f.List1.listCount(); ++i) items.push_back(f.List1.item(i));
    return items;
  }
  // Weeks, Total pounds and Average as shown.
  static std::vector<std::string> summary(const LossAvg& f) {
    return {f.Text3.text(), f.Text4.text(), f.Text5.text()};
  }
};

}  // namespace tw::testing
