/*
 * Connects the main window's menu to the rest of the program. The constructor gives the menu
 * entries their click handlers, and Load places and shows the window. Entries open a form, a
 * document or a message box, and those that need the application fetch it through app() at the
 * moment of the click. The questionnaire receives its file names and title through variables that
 * must be set before it is shown.
 */
#include "app/form1.h"

#include <string>

#include "calculators/goalwt.h"
#include "calculators/heart2.h"
#include "calculators/lossavg.h"
#include "calculators/wtloss.h"
#include "converter/convert1.h"
#include "evaluation/time1form.h"
#include "facility/app.h"
#include "food/calcalc.h"
#include "food/dietshop.h"
#include "shell/doc1form.h"
#include "shell/program_state.h"

namespace tw {

// The handlers capture this, so they hold only while the window stays at the same address.
Form1::Form1()
    : Form({.name = "Form1",
            .top = 2,
            .left = 3,
            .height = 21,
            .width = 77,
            .caption = "The Trimwell"}) {
  Mexit.onClick = [this] { app().end(); };

  Mdieteval.onClick = [this] {
    // this-> is needed: the new variable app is already in scope in its own initialiser and hides
    // the member function.
    App& app = this->app();
    // Keep this order: the old questionnaire is unloaded, the three variables are set, and only
    // then is the form shown, so that it finds the new values.
    app.unload<time1form>();
    QuesFile = "Diet_qes.txt";
    DocFile = "DietMess.txt";
    QuesTitle = "Dieting Success";
    // This caption is assigned after show has returned, so it replaces one set earlier.
    app.show<time1form>().Caption = "Dieting Success Questionnaire";
  };
  Mcalcalc.onClick = [this] {
    app().unload<time1form>();
    app().show<Calcalc>();
  };
  // The shopper shows itself while loading; while it is loaded the entry does nothing.
  Mfoodshop.onClick = [this] { app().get<dietshop>(); };
  // The names cross here: Mwtloss opens LossAvg, while the form WtLoss belongs to Mcaloss.
  Mwtloss.onClick = [this] { app().show<LossAvg>(); };
  Mgoal.onClick = [this] { app().show<GoalWt>(); };
  Mcaloss.onClick = [this] { app().show<WtLoss>(); };
  Mprinciples.onClick = [this] { showDocument(app(), "DietPrin.Txt"); };
  Mreasons.onClick = [this] { showDocument(app(), "Reasons.Txt"); };
  Mheart.onClick = [this] {
    App& app = this->app();
    // This is the one handler here that hides the main window, and it does so before Heart2
    // appears.
    app.hideMainWindow();
    app.show<Heart2>();
  };
  Mhomealone.onClick = [this] { showDocument(app(), "Diethome"); };
  Mfoodlog.onClick = [this] { showDocument(app(), "foodlog.txt"); };
  Mfoodlist.onClick = [this] { showDocument(app(), "FoodList.All"); };
  Mconvert.onClick = [this] {
    App& app = this->app();
    app.unload<time1form>();
    app.show<Convert1>();
  };

  // The Help entries open .Doc files. Some share their stem with a skill-area text, such as
  // DietPrin.Txt and DietPrin.Doc, so the extension decides which one the user gets.
  Mdocdoc.onClick = [this] { showDocument(app(), "Dietall.Doc"); };
  Mevaldoc.onClick = [this] { showDocument(app(), "Diettest.Doc"); };
  Mcalcacldoc.onClick = [this] { showDocument(app(), "Calcalc.Doc"); };
  Mdietshopdoc.onClick = [this] { showDocument(app(), "Dietshop.Doc"); };
  Mwtlossdoc.onClick = [this] { showDocument(app(), "LossAvg.Doc"); };
  Mgoaldoc.onClick = [this] { showDocument(app(), "Weight.Doc"); };
  Mlosscaldoc.onClick = [this] { showDocument(app(), "Calories.Doc"); };
  Mprinciplesdoc.onClick = [this] { showDocument(app(), "DietPrin.Doc"); };
  Mreasonsdoc.onClick = [this] { showDocument(app(), "Reasons.Doc"); };
  Mhelpheart.onClick = [this] { showDocument(app(), "Heart.Doc"); };
  MhomealoneDoc.onClick = [this] { showDocument(app(), "DietHome.Doc"); };
  Mfoodlogdoc.onClick = [this] { showDocument(app(), "FoodLog.Doc"); };
  Mhelpconvert.onClick = [this] { showDocument(app(), "Convert.Doc"); };

  Mabtpgms.onClick = [] {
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
        MsgIcon::Information, "How to Use the Dieting modules");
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
        MsgIcon::Information, "Program and Author");
  };
}

// The window is centred before it is shown, so it appears in its final place. show receives the
// object itself because this form already exists.
void Form1::Load() {
  centre();
  app().show(*this);
}

}  // namespace tw
