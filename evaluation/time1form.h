#pragma once
// The questionnaire window: shows the statements of the question file one at a time,
// takes a rating of 1 to 5 for each, and turns the total into a final score and class.
// Its menus print the screen, the statements, the answers and the messages.

#include "evaluation/question_file.h"
#include "facility/form.h"

namespace tw {

class time1form : public Form {
 public:
  time1form();
  void Load() override;

  // clang-format off
  TextBox Text1{this, {.name = "Text1", .top = 2, .left = 7, .height = 6, .width = 58,
                       .multiLine = true}};
  Frame Frame1{this, {.name = "Frame1", .top = 9, .left = 15, .height = 9, .width = 50,
                      .caption = "Click on a button that fits statement above:"}};
  CommandButton Command1{this, {.name = "Command1", .top = 1, .left = 1, .height = 1,
                                .width = 18, .caption = "1 = Never", .in = &Frame1}};
  CommandButton Command2{this, {.name = "Command2", .top = 3, .left = 1, .height = 1,
                                .width = 18, .caption = "2 = Sometimes", .in = &Frame1}};
  CommandButton Command3{this, {.name = "Command3", .top = 5, .left = 1, .height = 1,
                                .width = 18, .caption = "3 = Occasionally", .in = &Frame1}};
  CommandButton Command4{this, {.name = "Command4", .top = 1, .left = 28, .height = 1,
                                .width = 16, .caption = "4 = Often", .in = &Frame1}};
  CommandButton Command5{this, {.name = "Command5", .top = 3, .left = 28, .height = 1,
                                .width = 16, .caption = "5 = Always", .in = &Frame1}};
  Label Label2{this, {.name = "Label2", .top = 11, .left = 3, .height = 2, .width = 9,
                      .caption = "Total"}};
  TextBox Text3{this, {.name = "Text3", .top = 13, .left = 2, .height = 4, .width = 11}};

  MenuTitle Mfile{this, {.name = "Mfile", .caption = "&File"}};
  MenuItem Mexit{&Mfile, {.name = "Mexit", .caption = "E&xit"}};

  MenuTitle MPO{this, {.name = "MPO", .caption = "&Print Options"}};
  MenuItem MprintScreen{&MPO, {.name = "MprintScreen", .caption = "Print Screen"}};
  MenuItem MPrQuesOnly{&MPO, {.name = "MPrQuesOnly", .caption = "Print Questions Only"}};
  MenuItem MPrntQandA{&MPO, {.name = "MPrntQandA", .caption = "Print Ques. and Ans."}};
  MenuItem Mprntmess{&MPO, {.name = "Mprntmess", .caption = "Print Messages"}};

  MenuTitle MMess{this, {.name = "MMess", .caption = "&Inspirational Messages"}};
  MenuItem Mshowscreen1{&MMess, {.name = "Mshowscreen1", .caption = "Show on screen"}};
  MenuItem MPrintall{&MMess, {.name = "MPrintall", .caption = "Print All on Printer"}};

  MenuTitle Mhelp{this, {.name = "Mhelp", .caption = "&Help"}};
  MenuItem MRunPgm{&Mhelp, {.name = "MRunPgm", .caption = "Running Pgm"}};
  MenuItem Mabout{&Mhelp, {.name = "Mabout", .caption = "About..."}};
  // clang-format on

  // The window's state, afresh at each load: the position of the statement on show
  // (QuestionCount + 1 once all are answered) and the sum of the ratings, replaced by the
  // final score at completion.
  int CurrentItem = 1;
  int ScoreTotal = 0;

  // Every statement has been answered since the load.
  bool completed() const { return CurrentItem > QuestionCount; }

 private:
  void answer(int rating);
  void complete();
  void showMenus(bool shown);

  void printScreen();
  void printQuestions();
  void printQuestionsAndAnswers();
  void printMessages();
  // The heading, the key line and two empty lines that open both question printouts.
  static void printHeading();
};

}  // namespace tw
