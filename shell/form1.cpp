/*
 * Connects the main window's menu entries to what they open. The constructor only stores handlers;
 * each runs when its entry is clicked and does its work through the App. File names and titles
 * travel in the shared strings DocFile, QuesFile and QuesTitle, which a handler must set before it
 * shows the window that reads them. Document entries go through one member function, while areas
 * without a window answer with a message box.
 */
#include "shell/form1.h"

#include <string>

#include "converter/convert1.h"
#include "evaluation/time1form.h"
#include "facility/app.h"
#include "food/dietshop.h"
#include "shell/doc1form.h"
#include "shell/program_state.h"

namespace tw {

namespace {

// An area whose window is still to come says so rather than doing nothing.
void notAvailable(const std::string& area) {
  MsgBox("The " + area + " area is not available yet.", 64, "Trimwell");
}

}  // namespace

Form1::Form1()
    : Form({.name = "Form1",
            .top = 2,
            .left = 3,
            .height = 21,
            .width = 77,
            .caption = "The Trimwell"}) {
  Mexit.onClick = [] { App::current().end(); };

  // The strings are set before the show because the questionnaire works from them, and the old
  // questionnaire is unloaded first so that none loaded with earlier names is left. The caption is
  // set on the window that show returns.
  Mdieteval.onClick = [] {
    App& app = App::current();
    app.unload<time1form>();
    QuesFile = "Diet_qes.txt";
    DocFile = "DietMess.txt";
    QuesTitle = "Dieting Success";
    app.show<time1form>().Caption = "Dieting Success Questionnaire";
  };
  Mcalcalc.onClick = [] {
    App::current().unload<time1form>();
    notAvailable("Meal Calorie/Fat Calculator");
  };
  // The shopper shows itself while loading; while it is loaded the entry does nothing.
  Mfoodshop.onClick = [] { App::current().get<dietshop>(); };
  Mwtloss.onClick = [] { notAvailable("Calculate Avg. Wt. Loss"); };
  Mgoal.onClick = [] { notAvailable("Goal Projections"); };
  Mcaloss.onClick = [] { notAvailable("Loss vs. Calories"); };
  // The name is passed on as written; the viewer looks it up with findFile while loading, and a
  // missing file gives an empty viewer and a box.
  Mprinciples.onClick = [this] { showDocument("DietPrin.Txt"); };
  Mreasons.onClick = [this] { showDocument("Reasons.Txt"); };
  Mheart.onClick = [] { notAvailable("Heart Rate Calculator"); };
  Mhomealone.onClick = [this] { showDocument("Diethome"); };
  Mfoodlog.onClick = [this] { showDocument("foodlog.txt"); };
  Mfoodlist.onClick = [this] { showDocument("FoodList.All"); };
  Mconvert.onClick = [] {
    App& app = App::current();
    app.unload<time1form>();
    app.show<Convert1>();
  };

  Mdocdoc.onClick = [this] { showDocument("Dietall.Doc"); };
  Mevaldoc.onClick = [this] { showDocument("Diettest.Doc"); };
  Mcalcacldoc.onClick = [this] { showDocument("Calcalc.Doc"); };
  Mdietshopdoc.onClick = [this] { showDocument("Dietshop.Doc"); };
  Mwtlossdoc.onClick = [this] { showDocument("LossAvg.Doc"); };
  Mgoaldoc.onClick = [this] { showDocument("Weight.Doc"); };
  Mlosscaldoc.onClick = [this] { showDocument("Calories.Doc"); };
  Mprinciplesdoc.onClick = [this] { showDocument("DietPrin.Doc"); };
  Mreasonsdoc.onClick = [this] { showDocument("Reasons.Doc"); };
  Mhelpheart.onClick = [this] { showDocument("Heart.Doc"); };
  MhomealoneDoc.onClick = [this] { showDocument("DietHome.Doc"); };
  Mfoodlogdoc.onClick = [this] { showDocument("FoodLog.Doc"); };
  Mhelpconvert.onClick = [this] { showDocument("Convert.Doc"); };

  Mabtpgms.onClick = [] {
    // The pieces form one string without line breaks, so the box must wrap it; the blanks ending
    // each piece keep the sentences apart.
    MsgBox(
        "One Skill Area offers you a 30 question self evaluation.  "
        "Take the quiz and then read the messages.  "
        "Other skill areas will calculate weight loss for you.  "
        "There is a Diet FOODS shopper that makes a list for you "
        "to take to the grocery store.  "
        "Several other areas are messages to read and/or print for later review.  "
        "By all means, print out ANY information that seems helpful to you.  "
        "There is also a form to log food and calories for each meal eaten.  "
        "The key is to EXPLORE every area of this program.  Learn & Enjoy !  ",
        64, "How to Use the Dieting modules");
  };
  Mabtauthor.onClick = [] {
    MsgBox(
        "This program helps you to lose \r\n"
        "the weight you wish to lose. \r\n"
        "Practice the dieting principles\r\n"
        "contained herein and you will be pleased\r\n"
        "with your improved dieting abilities.\r\n"
        "\r\n"
        "V 9.303",
        64, "Program and Author");
  };
}

// Showing itself here means that loading the window is enough to make it appear. Centring comes
// first and replaces the left of 3 given to the constructor.
void Form1::Load() {
  centre();
  App::current().show(*this);
}

// Inside this class the name hides the free function showDocument, which takes an App. DocFile
// must be set first, since the viewer reads it in its Load.
void Form1::showDocument(const char* file) {
  DocFile = file;
  App::current().show<Doc1form>();
}

}  // namespace tw
