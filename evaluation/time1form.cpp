#include "evaluation/time1form.h"

#include <string>

#include "common/number_text.h"
#include "common/rounding.h"
#include "evaluation/message_file.h"
#include "evaluation/time2form.h"
#include "facility/app.h"
#include "shell/dialogs.h"
#include "shell/program_state.h"

namespace tw {

namespace {

// The class of a final score; the bounds are exclusive on both sides.
std::string resultClass(int score) {
  if (score > 4 && score < 21) return "Poor, you need to do better";
  if (score > 20 && score < 41) return "Fair, you need improvement";
  if (score > 40 && score < 61) return "Average, some improvement needed";
  if (score > 60 && score < 81) return "Very good. Keep it up.";
  if (score > 80 && score < 101) return "Excellent! Great skills here.";
  return "";
}

}  // namespace

time1form::time1form()
    : Form({.name = "time1form",
            .top = 2,
            .left = 4,
            .height = 22,
            .width = 70,
            .caption = "Program Form"}) {
  // The focus starts on the first answer, so the keyboard answers at once.
  setTabOrder({&Command1, &Command2, &Command3, &Command4, &Command5, &Text1, &Text3});
  Command1.onClick = [this] { answer(1); };
  Command2.onClick = [this] { answer(2); };
  Command3.onClick = [this] { answer(3); };
  Command4.onClick = [this] { answer(4); };
  Command5.onClick = [this] { answer(5); };

  Mexit.onClick = [this] { closeToolWindow(*this, true); };
  MprintScreen.onClick = [this] { printScreen(); };
  MPrQuesOnly.onClick = [this] { printQuestions(); };
  MPrntQandA.onClick = [this] { printQuestionsAndAnswers(); };
  Mprntmess.onClick = [this] { printMessages(); };
  Mshowscreen1.onClick = [this] { app().show<Time2form>(); };
  MPrintall.onClick = [this] { printMessages(); };
  MRunPgm.onClick = [this] {
    MsgBox(
        "With the program screen, you will see a statement "
        "about one of your dieting abilities.  Decide if it applies "
        "to you 1-Never to 5-Always or in between.  "
        "Click the button for your answer. Do all 30 items "
        "BEFORE going to any other part of the program.  "
        "When you have finished, read some of the inspirational "
        "messages or select some of the print options for review "
        "at a later time.  Good dieting to you !",
        MsgIcon::Information, "How to Run Diet Question Program");
  };
  Mabout.onClick = [this] {
    MsgBox(joinLines({"This program helps you become ", "better at dieting by showing you ",
                      "the 30 areas to improve.", "", "V 9.201"}),
           MsgIcon::Information, "Program and Author");
  };
}

void time1form::Load() {
  centre();
  ScoreTotal = 0;
  CurrentItem = 1;
  Text1.foreColor = Colour::White;
  loadStatements(QuesFile);
  Text1.setText("1.    " + Questions[1]);
}

// Records a rating for the statement on show, then shows the next one or completes.
void time1form::answer(int rating) {
  // Once every statement is answered the score stands; further clicks would add to the
  // final score and write ratings past the last statement.
  if (completed()) return;
  ScoreTotal += rating;
  const auto at = static_cast<size_t>(CurrentItem);
  if (at >= Answers.size()) Answers.resize(at + 1);
  Answers[at] = static_cast<float>(rating);
  Text3.setText(numberText(ScoreTotal));
  ++CurrentItem;
  if (CurrentItem > 0 && CurrentItem <= QuestionCount) showMenus(false);
  if (CurrentItem > QuestionCount) showMenus(true);
  if (CurrentItem <= QuestionCount) {
    Text1.setText(numberText(CurrentItem) + ".   " + Questions[static_cast<size_t>(CurrentItem)]);
    return;
  }
  complete();
}

void time1form::complete() {
  Label2.setCaption("Score");
  ScoreTotal = roundHalfEven(ScoreTotal / 1.5);
  Text3.setText(numberText(ScoreTotal));
  MsgBox(joinLines({"Congratulations!", "You scored a total of " + numberText(ScoreTotal),
                    resultClass(ScoreTotal)}),
         MsgIcon::Information, "Totals...");
}

// The three titles that lead away from the statements, always in this order.
void time1form::showMenus(bool shown) {
  MMess.visible = shown;
  MPO.visible = shown;
  Mhelp.visible = shown;
}

void time1form::printScreen() {
  printWindow(*this,
              joinLines({"You are about to print ", "form on the screen.", "",
                         " DO YOU WANT TO CONTINUE?", ""}),
              "Print Main Screen", /*newPage=*/true);
}

void time1form::printHeading() {
  Printer& printer = app().printer();
  printer.printLine(" ***** Questions from " + QuesTitle + " - Trimwell self evaluation *****");
  printer.printLine("     Key: 1=Never  2=Sometimes  3=Occasionally  4=Often  5=Always");
  printer.printLine("");
  printer.printLine("");
}

void time1form::printQuestions() {
  if (!confirmPrint(app(),
                    joinLines({QuesTitle, "You are about to print  ",
                               "ALL " + numberText(QuestionCount) + " Main Questions.", "",
                               "DO YOU WANT TO CONTINUE?", ""}),
                    "Print the Questions"))
    return;
  printHeading();
  Printer& printer = app().printer();
  for (int k = 1; k <= QuestionCount; ++k) {
    printer.printLine(numberText(k) + ".  " + Questions[static_cast<size_t>(k)]);
    printer.printLine("");
  }
  endPrintJob(app(), /*newPage=*/true);
}

void time1form::printQuestionsAndAnswers() {
  if (!completed()) {
    MsgBox("You have to answer Questions First", MsgIcon::Question, "Error....");
    return;
  }
  if (!confirmPrint(app(),
                    joinLines({QuesTitle, "You are about to print ALL ",
                               numberText(QuestionCount) + " Questions & answers.", "",
                               "DO YOU WANT TO CONTINUE?", ""}),
                    "Print All Questions and Answers"))
    return;
  printHeading();
  Printer& printer = app().printer();
  for (int k = 1; k <= QuestionCount; ++k) {
    const auto at = static_cast<size_t>(k);
    printer.printLine(numberText(k) + ". " + Questions[at] + ":" + printedNumber(Answers[at]));
    printer.printLine("");
  }
  printer.printLine("");
  printer.printLine("You scored a TOTAL of " + printedNumber(ScoreTotal) + " points.");
  endPrintJob(app(), /*newPage=*/true);
}

// Prints every line of the message window's list, loading that window hidden when the
// user has closed it since the messages were viewed.
void time1form::printMessages() {
  if (MessageCount < 5) {
    MsgBox("You Must View Messages First", MsgIcon::Exclamation, "Error...");
    return;
  }
  if (!confirmPrint(app(),
                    joinLines({"You are about to print ALL of the", "Inspirational Messages.", "",
                               "DO YOU WANT TO CONTINUE?", ""}),
                    "Print Whole List Options"))
    return;
  App& app = this->app();
  app.hideScreen();
  // The windows come back even when the printer fails, or the program would be left
  // with nothing on the screen.
  auto restore = [&] {
    app.showScreen();
    app.show(*this);
  };
  try {
    // The count is taken once the list is there: a list read afresh holds the file's lines as
    // they are now, and a message file that cannot be read prints nothing, not a blank page.
    Time2form& messages = app.get<Time2form>();
    if (!messages.messagesRead) {
      app.unload(messages);
      restore();
      return;
    }
    const int count = MessageCount;
    for (int i = 0; i < count; ++i) app.printer().printLine(messages.List1.item(i));
    endPrintJob(app, /*newPage=*/true);
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

}  // namespace tw
