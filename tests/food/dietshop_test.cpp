#include "food/dietshop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/form1.h"
#include "shell/doc1form.h"
#include "shell/program_state.h"
#include "support/window_test.h"

namespace tw {
namespace {

const std::string kHeading = "    ******* Items to Buy at Grocery Store *******\r\n\r\n";

class DietshopTest : public testing::WindowTest {
 protected:
  DietshopTest() { app->get<Form1>(); }

  // "Diet Food Shopper" from the main window's Skill-Areas menu, as the user picks it.
  dietshop* openFromMainMenu() {
    app->bringToFront(*app->find<Form1>());
    send({Event::alt('s'), key(Key::Down), key(Key::Down), key(Key::Enter)});
    return app->find<dietshop>();
  }
  dietshop& open() {
    writeFile("dietshop.Dta", "Apples\r\nSkim milk\r\n\r\n  Oats, rolled \r\nTofu");
    dietshop* shop = openFromMainMenu();
    if (shop == nullptr) throw std::runtime_error("the shopper did not open");
    return *shop;
  }
  // Selects a left-list item with the keys and adds it `times` times with F5.
  void addWithF5(int index, int times) {
    send({key(Key::Home)});
    for (int i = 0; i < index; ++i) send({key(Key::Down)});
    for (int i = 0; i < times; ++i) send({key(Key::F5)});
  }
  static std::vector<std::string> items(const ListBox& list) {
    std::vector<std::string> v;
    for (int i = 0; i < list.listCount(); ++i) v.push_back(list.item(i));
    return v;
  }
};

TEST_F(DietshopTest, OpensCentredAndListsEveryLineOfTheItemFile) {
  dietshop& shop = open();
  EXPECT_TRUE(shop.visible());
  EXPECT_EQ(app->activeForm(), &shop);
  EXPECT_EQ(shop.Caption, "Diet Shopping List");
  EXPECT_EQ(shop.Left, 6);  // 5.5 rounds to the even 6
  EXPECT_EQ(shop.Top, 0);   // 0.5 rounds to the even 0
  // Whole lines, blanks kept; a blank line is an empty item; a last line without its
  // line end still counts.
  EXPECT_EQ(items(shop.List1),
            (std::vector<std::string>{"Apples", "Skim milk", "", "  Oats, rolled ", "Tofu"}));
  EXPECT_EQ(shop.List1.listIndex(), -1);
  EXPECT_EQ(shop.List2.listCount(), 0);
  EXPECT_EQ(shop.focused(), &shop.List1);
  EXPECT_TRUE(messages().empty());
  std::vector<std::string> titles;
  for (MenuTitle* t : shop.menuTitles()) titles.push_back(t->caption());
  EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Print List(F10)", "&Add-to-List(F5)",
                                              "&Help(F1)"}));
}

TEST_F(DietshopTest, MainMenuEntryDoesNothingWhileTheShopperIsLoaded) {
  dietshop& shop = open();
  addWithF5(1, 1);
  writeFile("dietshop.Dta", "Changed\r\n");
  dietshop* again = openFromMainMenu();
  EXPECT_EQ(again, &shop);
  EXPECT_EQ(app->activeForm(), app->find<Form1>());  // not brought to the front
  EXPECT_EQ(shop.List1.item(0), "Apples");           // not reloaded
  EXPECT_EQ(items(shop.List2), (std::vector<std::string>{"Skim milk"}));
}

TEST_F(DietshopTest, MissingItemFileIsNamedAndTheWindowOpensEmpty) {
  dietshop* shop = openFromMainMenu();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->visible());
  EXPECT_EQ(shop->List1.listCount(), 0);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(lastMessage().text.find("dietshop.Dta"), std::string::npos);
  // The window stays usable: adding with nothing to choose adds an empty item.
  send({key(Key::F5)});
  EXPECT_EQ(items(shop->List2), (std::vector<std::string>{""}));
}

TEST_F(DietshopTest, EveryAddWayAppendsTheSelectedItemAndKeepsTheSelection) {
  dietshop& shop = open();
  send({key(Key::F5)});  // nothing selected yet: an empty item
  addWithF5(1, 2);
  shop.Command1.click();
  send({key(Key::Down), key(Key::Down), Event::alt('a'), Event::typed('i')});
  EXPECT_EQ(items(shop.List2), (std::vector<std::string>{"", "Skim milk", "Skim milk", "Skim milk",
                                                         "  Oats, rolled "}));
  EXPECT_EQ(shop.List1.listIndex(), 3);
  EXPECT_EQ(shop.List1.listCount(), 5);
  EXPECT_TRUE(messages().empty());
  // Past the rows the list shows, each added item still comes into view.
  for (int i = 0; i < 20; ++i) shop.Command1.click();
  EXPECT_EQ(shop.List2.listCount(), 25);
  EXPECT_EQ(shop.List2.topIndex(), 25 - 17);  // the list shows 17 rows
  EXPECT_EQ(shop.List2.listIndex(), -1);
}

TEST_F(DietshopTest, DeleteRemovesTheSelectedItemOnlyAndNothingWithoutSelection) {
  dietshop& shop = open();
  addWithF5(0, 1);
  addWithF5(1, 1);
  addWithF5(4, 1);
  shop.Command2.click();  // nothing selected on the right
  EXPECT_EQ(items(shop.List2), (std::vector<std::string>{"Apples", "Skim milk", "Tofu"}));
  EXPECT_TRUE(messages().empty());

  // Tab to the right list, select its second item, Tab on to the delete button.
  send({key(Key::Tab), key(Key::Home), key(Key::Down), key(Key::Tab), key(Key::Tab)});
  ASSERT_EQ(shop.focused(), &shop.Command2);
  send({key(Key::Enter)});
  EXPECT_EQ(items(shop.List2), (std::vector<std::string>{"Apples", "Tofu"}));
  EXPECT_EQ(shop.List2.listIndex(), -1);
  send({key(Key::Enter)});  // the selection went with the item: nothing more is removed
  EXPECT_EQ(items(shop.List2), (std::vector<std::string>{"Apples", "Tofu"}));
  EXPECT_TRUE(messages().empty());
}

// Ten items, one added twice: the box moves one column right from the tenth on.
TEST_F(DietshopTest, PrintAsksThenPrintsTheNumberedChecklist) {
  dietshop& shop = open();
  addWithF5(0, 2);
  for (int i = 0; i < 7; ++i) addWithF5(1, 1);
  addWithF5(3, 1);
  ASSERT_EQ(shop.List2.listCount(), 10);
  scriptAnswers({kOK});
  send({key(Key::F10)});
  EXPECT_EQ(lastMessage().title, "Print Food List");
  EXPECT_EQ(lastMessage().type, 33);
  EXPECT_EQ(lastMessage().text,
            "You are about to print the \r\nfood list on your printer.\r\n\r\n"
            " DO YOU WANT TO CONTINUE?\r\n");
  ASSERT_EQ(printer.jobs.size(), 1u);
  const std::string& job = printer.jobs[0];
  EXPECT_EQ(job, kHeading +
                     "          1 [____] Apples\r\n"
                     "          2 [____] Apples\r\n"
                     "          3 [____] Skim milk\r\n"
                     "          4 [____] Skim milk\r\n"
                     "          5 [____] Skim milk\r\n"
                     "          6 [____] Skim milk\r\n"
                     "          7 [____] Skim milk\r\n"
                     "          8 [____] Skim milk\r\n"
                     "          9 [____] Skim milk\r\n"
                     "          10 [____]   Oats, rolled \r\n"
                     "\f");
  // Columns counted from 1: the ninth line's box at 13-18, the tenth's at 14-19.
  const size_t ninth = job.find("          9 ");
  const size_t tenth = job.find("          10 ");
  EXPECT_EQ(job.substr(ninth + 12, 6), "[____]");
  EXPECT_EQ(job.substr(tenth + 13, 6), "[____]");
  EXPECT_EQ(shop.List2.listCount(), 10);
}

TEST_F(DietshopTest, CancelPrintsNothingAndAnEmptyListPrintsTheTitleAndPageEject) {
  dietshop& shop = open();
  addWithF5(0, 1);
  scriptAnswers({kCancel});
  shop.Command3.click();
  EXPECT_EQ(printer.opened, 0);
  EXPECT_EQ(items(shop.List2), (std::vector<std::string>{"Apples"}));
  EXPECT_EQ(shop.List1.listIndex(), 0);

  shop.List2.setListIndex(0);
  shop.Command2.click();
  scriptAnswers({kOK});
  send({Event::alt('p'), Event::typed('l')});
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0], kHeading + "\f");
}

TEST_F(DietshopTest, PrinterFailureIsShownAndTheWindowStaysUsable) {
  dietshop& shop = open();
  addWithF5(4, 1);
  printer.failWrite = true;
  scriptAnswers({kOK, kOK});
  send({key(Key::F10)});
  EXPECT_NE(lastMessage().text.find("Printer"), std::string::npos);
  EXPECT_TRUE(printer.jobs.empty());
  EXPECT_EQ(app->activeForm(), &shop);
  EXPECT_EQ(items(shop.List2), (std::vector<std::string>{"Tofu"}));
  // The failed job left nothing behind: the next print is whole.
  printer.failWrite = false;
  scriptAnswers({kOK});
  send({key(Key::F10)});
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0], kHeading + "          1 [____] Tofu\r\n\f");
}

TEST_F(DietshopTest, F1ShowsTheHelpDocumentAndExitReturnsToTheMainWindow) {
  copyData({"Dietshop.Doc"});
  dietshop& shop = open();
  send({key(Key::F1)});
  EXPECT_EQ(DocFile, "Dietshop.Doc");
  Doc1form* viewer = app->find<Doc1form>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(app->activeForm(), viewer);
  EXPECT_NE(viewer->List1.item(0).find("DIET FOOD SHOPPER"), std::string::npos);
  send({Event::alt('f'), Event::typed('q')});
  EXPECT_EQ(app->activeForm(), &shop);

  addWithF5(0, 1);
  send({Event::alt('f'), Event::typed('x')});
  EXPECT_FALSE(app->isLoaded<dietshop>());
  EXPECT_EQ(app->activeForm(), app->find<Form1>());
  // The next opening reads the file afresh, with an empty shopping list.
  writeFile("dietshop.Dta", "Pears\r\n");
  dietshop* again = openFromMainMenu();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(items(again->List1), (std::vector<std::string>{"Pears"}));
  EXPECT_EQ(again->List2.listCount(), 0);
}

TEST_F(DietshopTest, GoldenImages) {
  copyData({"dietshop.Dta"});
  dietshop* shop = openFromMainMenu();
  ASSERT_NE(shop, nullptr);
  expectGoldenImage("dietshop_first", *shop);
  addWithF5(0, 1);
  addWithF5(17, 2);
  addWithF5(32, 1);
  expectGoldenImage("dietshop_items_added", *shop);
}

}  // namespace
}  // namespace tw
