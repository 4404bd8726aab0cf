#include "food/calcalc.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/form1.h"
#include "common/date_text.h"
#include "evaluation/time1form.h"
#include "food/food_file.h"
#include "shell/doc1form.h"
#include "shell/program_state.h"
#include "support/window_test.h"

namespace tw {
namespace {

// The foods of the worked example, and a name that holds a comma.
const std::string kFoods =
    "\"Apple\",80,80,.5,.5\r\nBagel,200,200,2,2\r\n\"Milk, skim\",90,90,.2,.2\r\n";
const std::string kHyphens = std::string(60, '-') + "\r\n";
// The log entry of the worked example, named Lunch, on a fixed date.
const std::string kLunchEntry =
    "List of Foods/Calories/Fats for Lunch on Dec 21, 2026\r\n"
    "\r\n"
    "Apple =  80c,  .5f,(1 units)\r\n"
    "Bagel =  400c,  4f,(2 units)\r\n"
    "Total calories =  480 ---  Total Fats =  4\r\n" +
    kHyphens;

// Menu places: title letter and item position.
constexpr int kPrintMeal = 0, kAddFromPrint = 1, kPrintFoods = 2, kPrintScreen = 3;
constexpr int kAddFromDisk = 0, kViewLog = 1, kPrintLog = 2;
constexpr int kRunning = 0, kFileUse = 1, kAbout = 2;

std::vector<std::string> items(const ListBox& list) {
  std::vector<std::string> v;
  for (int i = 0; i < list.listCount(); ++i) v.push_back(list.item(i));
  return v;
}

class CalcalcTest : public testing::WindowTest {
 protected:
  CalcalcTest() { app->get<Form1>(); }

  // "Meal Calorie/Fat Calculator" from the main window's Skill-Areas menu.
  Calcalc* openFromMainMenu() {
    app->bringToFront(*app->find<Form1>());
    send({Event::alt('s'), key(Key::Down), key(Key::Enter)});
    return app->find<Calcalc>();
  }
  Calcalc& open(const std::string& foods = kFoods) {
    writeFile("Calcalc.Dta", foods);
    Calcalc* calc = openFromMainMenu();
    if (calc == nullptr) throw std::runtime_error("the calculator did not open");
    return *calc;
  }
  // The menu item at a position under the title with that access letter.
  void pick(char title, int index) {
    send({Event::alt(title)});
    for (int i = 0; i < index; ++i) send({key(Key::Down)});
    send({key(Key::Enter)});
  }
  // Tabs into a box, which selects its text, and types over it.
  void typeInto(TextBox& box, const std::string& text) {
    box.form().setFocus(box, /*byTab=*/true);
    type(text);
  }
  // Apple with units 1 by F5, then Bagel with units 2 by the button.
  void enterWorkedExample(Calcalc& calc) {
    calc.List1.setListIndex(0);
    send({key(Key::F5)});
    calc.List1.setListIndex(1);
    typeInto(calc.Text4, "2");
    calc.Command1.click();
  }
  // The worked example as Lunch on a fixed date.
  Calcalc& openLunch() {
    Calcalc& calc = open();
    calc.Text1.setText("Dec 21, 2026");
    calc.Combo1.setListIndex(1);
    enterWorkedExample(calc);
    return calc;
  }
  static void expectEmptyMeal(const Calcalc& calc) {
    EXPECT_EQ(calc.List2.listCount(), 0);
    for (const TextBox* box : {&calc.Text2, &calc.Text3, &calc.Text4, &calc.Text5, &calc.Text6})
      EXPECT_EQ(box->text(), "") << box->name();
    EXPECT_EQ(calc.Label7.caption(), "");
    EXPECT_EQ(TotalCalories, 0);
    EXPECT_EQ(TotalFat, 0);
  }
};

TEST_F(CalcalcTest, OpensWithTodaysDateAnEmptyBreakfastMealAndTheFoodList) {
  writeFile("Diet_qes.txt", "I eat slowly.\r\n");
  pick('s', 0);
  ASSERT_TRUE(app->isLoaded<time1form>());
  // Totals left over from an earlier meal: the opening starts a new one.
  TotalCalories = 700;
  TotalFat = 12;

  Calcalc& calc = open();
  EXPECT_FALSE(app->isLoaded<time1form>());
  EXPECT_TRUE(calc.visible());
  EXPECT_EQ(app->activeForm(), &calc);
  EXPECT_EQ(calc.Caption, "Meal Calorie/Fat Calculator");
  EXPECT_EQ(calc.Left, 2);
  EXPECT_EQ(calc.Top, 0);  // 24 rows high: 0.5 rounds to the even 0
  EXPECT_EQ(calc.Text1.text(), todayText());
  EXPECT_EQ(calc.Combo1.text(), "Breakfast");
  std::vector<std::string> meals;
  for (int i = 0; i < calc.Combo1.listCount(); ++i) meals.push_back(calc.Combo1.item(i));
  EXPECT_EQ(meals, (std::vector<std::string>{"Breakfast", "Lunch", "Dinner", "Snack1", "Snack2"}));
  expectEmptyMeal(calc);
  EXPECT_EQ(items(calc.List1), (std::vector<std::string>{"Apple @ 80 & .5", "Bagel @ 200 & 2",
                                                         "Milk, skim @ 90 & .2"}));
  EXPECT_EQ(FoodTable.size(), 3u);
  EXPECT_EQ(calc.focused(), &calc.List1);
  EXPECT_TRUE(messages().empty());

  // The focus order, from the food list round to it again.
  std::vector<std::string> order;
  for (int i = 0; i < 10; ++i) {
    send({key(Key::Tab)});
    order.push_back(calc.focused()->name());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Text1", "Combo1", "Text2", "Text3", "Text4",
                                             "Command1", "List2", "Text5", "Text6", "List1"}));
}

TEST_F(CalcalcTest, WorkedExampleShowsTheItemsExactlyAndHoldsTotalsRoundedHalfToEven) {
  Calcalc& calc = open();
  // The first food of the list is the first of the table.
  send({key(Key::Down)});
  EXPECT_EQ(calc.Text2.text(), "Apple");
  EXPECT_EQ(calc.Text3.text(), " 80");
  EXPECT_EQ(calc.Text6.text(), " .5");
  EXPECT_EQ(calc.Text4.text(), "1");
  send({key(Key::F5)});
  EXPECT_EQ(calc.Label7.caption(), " 80");
  EXPECT_EQ(calc.Text5.text(), " .5");
  EXPECT_EQ(TotalCalories, 80);
  EXPECT_EQ(TotalFat, 0);  // .5 rounds to the even 0

  send({key(Key::Down)});
  EXPECT_EQ(calc.Text2.text(), "Bagel");
  EXPECT_EQ(calc.Text4.text(), "1");
  typeInto(calc.Text4, "2");
  calc.Command1.click();
  EXPECT_EQ(items(calc.List2), (std::vector<std::string>{"Apple =  80c,  .5f,(1 units)",
                                                         "Bagel =  400c,  4f,(2 units)"}));
  EXPECT_EQ(calc.Label7.caption(), " 480");
  EXPECT_EQ(calc.Text5.text(), " 4");
  EXPECT_EQ(TotalCalories, 480);
  EXPECT_EQ(TotalFat, 4);

  // The boxes keep the item: the menu enters it once more.
  pick('a', 0);
  EXPECT_EQ(calc.List2.item(2), "Bagel =  400c,  4f,(2 units)");
  EXPECT_EQ(calc.Label7.caption(), " 880");
  EXPECT_EQ(calc.Text5.text(), " 8");

  // A meal longer than the list keeps its newest line in view.
  for (int i = 0; i < 6; ++i) send({key(Key::F5)});
  EXPECT_EQ(calc.List2.listCount(), 9);
  EXPECT_EQ(calc.List2.topIndex(), 2);
  EXPECT_EQ(calc.List2.listIndex(), -1);
}

// One item entered into a new meal: the meal line and the totals, shown and held.
TEST_F(CalcalcTest, EnteredItemsTakeTheBoxesAsTyped) {
  struct Case {
    const char *item, *calories, *fat, *units, *line, *shownCalories, *shownFat;
    double heldCalories, heldFat;
  };
  const std::vector<Case> cases = {
      {"", "", "", "", " =  0c,  0f,( units)", " 0", " 0", 0, 0},
      {"Rice", " 205", " .4", "0.5", "Rice =  102.5c,  .2f,(0.5 units)", " 102.5", " .2", 102, 0},
      {"Soup", "120", "1.5", "2 cups", "Soup =  240c,  3f,(2 cups units)", " 240", " 3", 240, 3},
      {"Nuts", "163", "1.5", "1", "Nuts =  163c,  1.5f,(1 units)", " 163", " 1.5", 163, 2},
      {"Oil", "40", "2.5", "1", "Oil =  40c,  2.5f,(1 units)", " 40", " 2.5", 40, 2},
      // Double-precision products: more digits than a single value has.
      {"Bulk", "123.456", ".1", "1000.5", "Bulk =  123517.728c,  100.05f,(1000.5 units)",
       " 123517.728", " 100.05", 123518, 100},
      {"Odd", "abc", "-2", "x3", "Odd =  0c,  0f,(x3 units)", " 0", " 0", 0, 0},
  };
  Calcalc& calc = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    calc.Combo1.setText(c.item);  // a new meal for each case
    calc.Text2.setText(c.item);
    calc.Text3.setText(c.calories);
    calc.Text6.setText(c.fat);
    calc.Text4.setText(c.units);
    send({key(Key::F5)});
    EXPECT_EQ(items(calc.List2), std::vector<std::string>{c.line});
    EXPECT_EQ(calc.Label7.caption(), c.shownCalories);
    EXPECT_EQ(calc.Text5.text(), c.shownFat);
    EXPECT_EQ(TotalCalories, c.heldCalories);
    EXPECT_EQ(TotalFat, c.heldFat);
  }
  // A fraction shows only until the next item: 1.5 was held as 2, so 4 more shows 6.
  calc.Combo1.setText("Dinner");
  calc.Text2.setText("Nuts");
  calc.Text3.setText("163");
  calc.Text6.setText("1.5");
  calc.Text4.setText("1");
  send({key(Key::F5)});
  calc.Text6.setText("4");
  send({key(Key::F5)});
  EXPECT_EQ(calc.Text5.text(), " 6");
  EXPECT_EQ(TotalFat, 6);

  // An edited total fat box shows until the next item overwrites it from the held total.
  typeInto(calc.Text5, "99");
  send({key(Key::F5)});
  EXPECT_EQ(calc.Text5.text(), " 10");
}

TEST_F(CalcalcTest, HeldTotalsGoPastSixteenBitsWithoutWrapping) {
  Calcalc& calc = open();
  calc.Text3.setText("30000");
  calc.Text6.setText("20000");
  calc.Text4.setText("1");
  for (int i = 0; i < 3; ++i) send({key(Key::F5)});
  EXPECT_EQ(calc.Label7.caption(), " 90000");
  EXPECT_EQ(calc.Text5.text(), " 60000");
  EXPECT_EQ(TotalCalories, 90000);
  EXPECT_EQ(TotalFat, 60000);
  calc.Text3.setText("-200000");
  send({key(Key::F5)});
  EXPECT_EQ(calc.Label7.caption(), "-110000");
  EXPECT_EQ(TotalCalories, -110000);
}

// Keys in the meal box that leave its text as it was keep the meal; a real change of the
// name, typed or chosen, starts a new one.
TEST_F(CalcalcTest, OnlyARealChangeOfTheMealNameStartsANewMeal) {
  Calcalc& calc = open();
  enterWorkedExample(calc);
  calc.setFocus(calc.Combo1);
  send({key(Key::Home), key(Key::Backspace), key(Key::End), key(Key::Delete), key(Key::Left),
        key(Key::Right)});
  // The name set at opening is the list's first, so Up has no name to go to.
  send({key(Key::Up)});
  // The same name picked again from the open list, by Enter and by a click.
  send({key(Key::F4), key(Key::Enter)});
  send({key(Key::F4)});
  const Rect box = calc.controlRect(calc.Combo1);
  send({click(box.left, box.top + 1)});
  EXPECT_FALSE(calc.Combo1.droppedDown());
  EXPECT_EQ(calc.Combo1.text(), "Breakfast");
  EXPECT_EQ(calc.List2.listCount(), 2);
  EXPECT_EQ(calc.Label7.caption(), " 480");
  EXPECT_EQ(calc.Text2.text(), "Bagel");
  EXPECT_EQ(TotalCalories, 480);
  EXPECT_EQ(TotalFat, 4);

  type("s");
  EXPECT_EQ(calc.Combo1.text(), "Breakfasts");
  expectEmptyMeal(calc);

  enterWorkedExample(calc);
  calc.setFocus(calc.Combo1);
  send({key(Key::F4), key(Key::Down), key(Key::Enter)});
  EXPECT_EQ(calc.Combo1.text(), "Lunch");
  expectEmptyMeal(calc);
  // The list's first item and Up from it: no item is chosen again.
  enterWorkedExample(calc);
  calc.setFocus(calc.Combo1);
  send({key(Key::Up), key(Key::Up)});
  EXPECT_EQ(calc.Combo1.text(), "Breakfast");
  expectEmptyMeal(calc);
  enterWorkedExample(calc);
  calc.setFocus(calc.Combo1);
  send({key(Key::Up)});
  EXPECT_EQ(calc.List2.listCount(), 2);
}

TEST_F(CalcalcTest, AppendAsksAndWritesOneExactEntryEachTime) {
  Calcalc& calc = openLunch();
  scriptAnswers({kNo});
  pick('p', kAddFromPrint);
  EXPECT_EQ(
      lastMessage().text,
      "You are about to ADD THIS meal to disk file CALCALC.LOG. Is this what you want to do?  ");
  EXPECT_EQ(lastMessage().type, 52);
  EXPECT_EQ(lastMessage().title, "Add Meal to Disk file");
  EXPECT_FALSE(fileExists("CALCALC.LOG"));

  scriptAnswers({kYes});
  pick('p', kAddFromPrint);
  EXPECT_EQ(readFile("CALCALC.LOG"), kLunchEntry);
  scriptAnswers({kYes});
  pick('d', kAddFromDisk);
  EXPECT_EQ(lastMessage().title, "Add Meal to Disk file");
  EXPECT_EQ(readFile("CALCALC.LOG"), kLunchEntry + kLunchEntry);
  EXPECT_EQ(calc.List2.listCount(), 2);  // the meal is unchanged

  // An empty meal: no meal lines, and the empty totals after their "=".
  calc.Combo1.setListIndex(4);
  scriptAnswers({kYes});
  pick('d', kAddFromDisk);
  EXPECT_EQ(readFile("CALCALC.LOG"),
            kLunchEntry + kLunchEntry +
                "List of Foods/Calories/Fats for Snack2 on Dec 21, 2026\r\n"
                "\r\n"
                "Total calories =  ---  Total Fats = \r\n" +
                kHyphens);
  EXPECT_EQ(messages().size(), 4u);
}

// The disk fills up in the middle of the entry: the log is cut back to what it was.
TEST_F(CalcalcTest, AppendThatCannotBeWrittenWholeLeavesTheLogAsItWas) {
  Calcalc& calc = openLunch();
  writeFile("CALCALC.LOG", kLunchEntry);
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  small.rlim_cur = kLunchEntry.size() + 20;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  scriptAnswers({kYes, kOK});
  pick('d', kAddFromDisk);
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);

  EXPECT_EQ(readFile("CALCALC.LOG"), kLunchEntry);
  EXPECT_NE(lastMessage().text.find("not added"), std::string::npos) << lastMessage().text;
  EXPECT_NE(lastMessage().text.find("CALCALC.LOG is as it was before."), std::string::npos);
  EXPECT_EQ(calc.List2.listCount(), 2);

  scriptAnswers({kYes});
  pick('d', kAddFromDisk);
  EXPECT_EQ(readFile("CALCALC.LOG"), kLunchEntry + kLunchEntry);
}

TEST_F(CalcalcTest, PrintMealAsksThenPrintsItAndEndsTheDocument) {
  Calcalc& calc = openLunch();
  scriptAnswers({kNo});
  pick('p', kPrintMeal);
  EXPECT_EQ(lastMessage().text,
            "You are about to print THIS meal on your printer. Is this what you want to do?  ");
  EXPECT_EQ(lastMessage().type, 52);
  EXPECT_EQ(lastMessage().title, "Print Meal on Printer");
  EXPECT_EQ(printer.opened, 0);

  scriptAnswers({kYes});
  pick('p', kPrintMeal);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0],
            "List of Foods & Calories for Lunch on Dec 21, 2026\r\n"
            "\r\n"
            "Apple =  80c,  .5f,(1 units)\r\n"
            "Bagel =  400c,  4f,(2 units)\r\n"
            "Total calories =  480 ---  Total Fats =  4\r\n");
  EXPECT_FALSE(app->printer().isOpen());

  // A printer that fails is reported, and the meal stays to be printed again.
  printer.failWrite = true;
  scriptAnswers({kYes, kOK});
  pick('p', kPrintMeal);
  EXPECT_NE(lastMessage().text.find("printer"), std::string::npos) << lastMessage().text;
  EXPECT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(calc.List2.listCount(), 2);
  EXPECT_EQ(app->activeForm(), &calc);
}

TEST_F(CalcalcTest, PrintFoodFileWritesEveryFoodToAChannel) {
  open();
  expectPrintAsked([&] { pick('p', kPrintFoods); }, "Print Whole List Options",
                   "You are about to print ALL of the foods & calories in the file CALCALC.DTA. "
                   "\r\nDO YOU WANT TO CONTINUE?\r\n");
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0],
            "Apple : calories = 80 & fats = .5\r\n"
            "Bagel : calories = 200 & fats = 2\r\n"
            "Milk, skim : calories = 90 & fats = .2\r\n");
}

TEST_F(CalcalcTest, TheLogIsViewedAndPrintedAsItIsAndOnlyOnceItExists) {
  Calcalc& calc = openLunch();
  pick('d', kPrintLog);
  ASSERT_EQ(messages().size(), 1u);  // no question: there is nothing to print
  EXPECT_NE(lastMessage().text.find("no meal log yet"), std::string::npos) << lastMessage().text;
  EXPECT_EQ(printer.opened, 0);

  // The log as an editor may leave it: a lone LF line end, trailing blanks.
  const std::string log = kLunchEntry + "my note  \n\r\nlast\r\n";
  writeFile("CALCALC.LOG", log);
  expectPrintAsked([&] { pick('d', kPrintLog); }, "Print CALCALC.LOG",
                   "You are about to print your menu file, CALCALC.LOG to your printer. "
                   "\r\nDO YOU WANT TO CONTINUE?\r\n");
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0].substr(0, kLunchEntry.size()), kLunchEntry);
  EXPECT_NE(printer.jobs[0].find("my note  "), std::string::npos);
  EXPECT_EQ(printer.jobs[0].substr(printer.jobs[0].size() - 6), "last\r\n");

  pick('d', kViewLog);
  EXPECT_EQ(DocFile, "CALCALC.LOG");
  Doc1form* viewer = app->find<Doc1form>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(app->activeForm(), viewer);
  EXPECT_EQ(viewer->List1.item(0), "List of Foods/Calories/Fats for Lunch on Dec 21, 2026");
  EXPECT_EQ(viewer->List1.item(3), "Bagel =  400c,  4f,(2 units)");
  send({Event::alt('f'), Event::typed('q')});
  EXPECT_EQ(app->activeForm(), &calc);
}

TEST_F(CalcalcTest, MissingOrCutShortFoodFileIsReportedAndTheWindowStillWorks) {
  Calcalc* calc = openFromMainMenu();
  ASSERT_NE(calc, nullptr);
  EXPECT_TRUE(calc->visible());
  EXPECT_EQ(calc->List1.listCount(), 0);
  EXPECT_EQ(FoodTable.size(), 0u);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(lastMessage().text.find("Calcalc.Dta"), std::string::npos) << lastMessage().text;
  EXPECT_EQ(calc->Combo1.text(), "Breakfast");
  // A food typed in by hand.
  calc->Text2.setText("Soup");
  calc->Text3.setText("80");
  calc->Text4.setText("2");
  send({key(Key::F5)});
  EXPECT_EQ(items(calc->List2), std::vector<std::string>{"Soup =  160c,  0f,(2 units)"});
  pick('f', 0);

  clearMessages();
  calc = &open("Apple,80,80,.5,.5\r\nPear,100,100,.2,.2\r\n\r\nBagel,200\r\n");
  EXPECT_EQ(items(calc->List1), (std::vector<std::string>{"Apple @ 80 & .5", "Pear @ 100 & .2"}));
  EXPECT_EQ(FoodTable.size(), 2u);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(lastMessage().text,
            "Calcalc.Dta ends early, at line 4, in the middle of a food.\r\n"
            "The 2 complete foods before it are listed.");
}

TEST_F(CalcalcTest, AFoodFileOfMoreThanFourHundredFoodsIsListedWhole) {
  std::string foods;
  for (int k = 1; k <= 450; ++k)
    foods += "Food " + std::to_string(k) + "," + std::to_string(k) + "," + std::to_string(k) +
             ",1,1\r\n";
  Calcalc& calc = open(foods);
  EXPECT_EQ(calc.List1.listCount(), 450);
  EXPECT_EQ(FoodTable.size(), 450u);
  send({key(Key::End)});
  EXPECT_EQ(calc.Text2.text(), "Food 450");
  EXPECT_EQ(calc.Text3.text(), " 450");

  // A print of all foods has all of them too.
  scriptAnswers({kOK});
  pick('p', kPrintFoods);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_NE(printer.jobs[0].find("\r\nFood 450 : calories = 450 & fats = 1\r\n"),
            std::string::npos);
}

TEST_F(CalcalcTest, HelpBoxesAndPrintThisScreen) {
  Calcalc& calc = open();
  send({key(Key::F1)});
  EXPECT_EQ(lastMessage().title, "How To Run CalCalc");
  EXPECT_EQ(lastMessage().type, 64);
  EXPECT_EQ(lastMessage().text,
            "This meal/calorie/fat calculator is designed to let you select the foods you eat at "
            "each meal during the day and total them up.  You click on a food item on the big "
            "list on the right.  This will enter it in the foods/calories/fats boxes.  Then you "
            "select how many  units of the food you ate.  The default is 1 unit.  Then click on "
            "the Enter Item bar and it will be added to your meal list. When finished, you can "
            "select various PRINT options.  It's a good idea to store each meal in the "
            "CALCALC.LOG file. \r\n\r\n");
  pick('h', kFileUse);
  EXPECT_EQ(lastMessage().title, "About CALCALC.LOG disk file");
  EXPECT_EQ(lastMessage().type, 64);
  EXPECT_EQ(lastMessage().text,
            "The File CALCALC.LOG stores the meals in order you placed them there.  You can view "
            "this file at any time, or you can print it on your printer.  You can also EDIT this "
            "file.  Simply use the NOTEPAD editor in Windows 3.0  to change whatever you wish.    "
            "\r\n\r\n");
  pick('h', kAbout);
  EXPECT_EQ(lastMessage().title, "About Calorie Calculator");
  EXPECT_EQ(lastMessage().type, 64);
  const std::string about =
      "This module will let you enter foods you eat, their amounts, and let you total them up "
      "for printing.  You should always know how much food and how many calories/fats you  have "
      "consumed each day.  Keep the printouts in a file.  OR, you may choose to manually use the "
      "Diet-Log form elsewhere in the Trimwell. \r\n\r\n";
  EXPECT_EQ(lastMessage().text.substr(0, about.size()), about);
  EXPECT_GT(lastMessage().text.size(), about.size());  // the credit lines follow
  pick('h', kRunning);
  EXPECT_EQ(lastMessage().title, "How To Run CalCalc");

  expectPrintAsked([&] { pick('p', kPrintScreen); }, "Print Main Screen",
                   "You are about to print this \r\nscreen on your printer.\r\n\r\n"
                   " DO YOU WANT TO CONTINUE?\r\n");
  // The image waits in the open printer stream; the next end of document releases it.
  EXPECT_TRUE(app->printer().isOpen());
  app->printer().endDoc();
  ASSERT_EQ(printer.jobs.size(), 1u);
  const std::string& image = printer.jobs[0];
  EXPECT_EQ(image.size(), static_cast<size_t>(calc.Height * (calc.Width + 2)));
  EXPECT_EQ(image.substr(0, 3), "+--");
  EXPECT_NE(image.find("Try to keep Calories to 1400"), std::string::npos);
}

TEST_F(CalcalcTest, ExitDiscardsTheMealAndReopeningStartsAfresh) {
  Calcalc& calc = open();
  calc.Text1.setText("Jan 5, 2027");
  enterWorkedExample(calc);
  pick('f', 0);
  EXPECT_FALSE(app->isLoaded<Calcalc>());
  EXPECT_EQ(app->activeForm(), app->find<Form1>());
  EXPECT_TRUE(messages().empty());

  Calcalc& again = open("Pear,100,100,.2,.2\r\nPlum,30,30,.2,.2\r\n");
  EXPECT_EQ(again.Text1.text(), todayText());
  expectEmptyMeal(again);
  EXPECT_EQ(items(again.List1), (std::vector<std::string>{"Pear @ 100 & .2", "Plum @ 30 & .2"}));
  // The menu entry while the calculator is open brings it to the front unchanged.
  enterWorkedExample(again);
  app->bringToFront(*app->find<Form1>());
  EXPECT_EQ(openFromMainMenu(), &again);
  EXPECT_EQ(app->activeForm(), &again);
  EXPECT_EQ(again.List2.listCount(), 2);
}

TEST_F(CalcalcTest, GoldenImages) {
  copyData({"Calcalc.Dta"});
  Calcalc* calc = openFromMainMenu();
  ASSERT_NE(calc, nullptr);
  calc->Text1.setText("Dec 21, 2026");  // today's date would change the image every day
  expectGoldenImage("calcalc_first", *calc);

  writeFile("Calcalc.Dta", kFoods);
  pick('f', 0);
  Calcalc& example = openLunch();
  expectGoldenImage("calcalc_worked_example", example);
}

}  // namespace
}  // namespace tw
