#pragma once
// Driving the questionnaire as the user does: from the main menu, with the menu keys, on
// small question and message files written into the working folder.

#include <string>
#include <vector>

#include "app/form1.h"
#include "evaluation/question_file.h"
#include "evaluation/time1form.h"
#include "evaluation/time2form.h"
#include "support/window_test.h"

namespace tw::testing {

class EvaluationTest : public WindowTest {
 protected:
  EvaluationTest() { app->get<Form1>(); }

  // A question file of n statements "Statement k", one per line.
  void writeStatements(int n) {
    std::string bytes;
    for (int k = 1; k <= n; ++k) bytes += "Statement " + std::to_string(k) + "\r\n";
    writeFile("Diet_qes.txt", bytes);
  }

  // "Diet Evaluation Questions" from the main menu, brought to the front first as a click on
  // it would; nullptr when the questionnaire did not open.
  time1form* open() {
    app->bringToFront(*app->find<Form1>());
    send({Event::alt('s'), Event::pressed(Key::Enter)});
    return app->find<time1form>();
  }

  // Chooses the item at `index` (0 first) of the menu title with access letter `title`.
  void pick(char title, int index) {
    backend.push(Event::alt(title));
    for (int i = 0; i < index; ++i) backend.push(Event::pressed(Key::Down));
    send({Event::pressed(Key::Enter)});
  }

  // Clicks the answer buttons for the ratings given, OK-ing the result box of the last one.
  void answer(time1form& f, const std::vector<int>& ratings) {
    CommandButton* buttons[] = {&f.Command1, &f.Command2, &f.Command3, &f.Command4, &f.Command5};
    for (int r : ratings) {
      if (f.CurrentItem == QuestionCount) scriptAnswers({kOK});
      buttons[r - 1]->click();
    }
  }

  std::vector<std::string> visibleTitles(const Form& f) const {
    std::vector<std::string> shown;
    for (MenuTitle* t : f.menuTitles())
      if (t->visible) shown.push_back(t->caption());
    return shown;
  }
};

}  // namespace tw::testing
