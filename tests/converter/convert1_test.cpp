/*
 * Drives the converter window with keys, clicks and box texts and compares the list, both boxes,
 * their units and the message boxes with exact expected text. A typical test writes Convert.dta,
 * opens the window from the main menu, selects a line, which fills the boxes, then types a value
 * and converts with F5 or the button. LastBoxEntered chooses the direction: 1 converts left to
 * right, 2 right to left, and 0 there and back. It outlives the window, so tests that open the
 * window repeatedly either set it or rely on what the earlier showing left. They leave through
 * Alt+F, X between openings so that the table is read again.
 */
#include "converter/convert1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "convert_fixture.h"
#include "evaluation/time1form.h"
#include "shell/program_state.h"

namespace tw {
namespace {

using testing::kSmallTable;
using Convert1Test = testing::ConvertTest;

// Compared whole, because the same text answers an empty selection, text that is no number, a zero
// value and a zero result.
const char* const kZero =
    "Can not compute with ZERO values in boxes. Click on one of the conversion amounts.";

TEST_F(Convert1Test, OpensFromTheMainMenuCentredWithTheTableListed) {
  QuesFile = "Diet_qes.txt";
  copyData({"Diet_qes.txt"});
  // The questionnaire is loaded first so that the check after opening can tell that it is gone by
  // the time the converter shows.
  app->show<time1form>();
  Convert1& f = openWith(kSmallTable);
  EXPECT_FALSE(app->isLoaded<time1form>());
  EXPECT_EQ(app->activeForm(), &f);
  EXPECT_EQ(f.Caption, "Converting Values");
  EXPECT_EQ(f.Left, 8);  // (80 - 63) / 2 = 8.5, to the even neighbour
  EXPECT_EQ(f.Top, 2);   // (25 - 22) / 2 = 1.5
  EXPECT_EQ(f.focused(), &f.List1);
  EXPECT_EQ(f.List1.listIndex(), -1);
  // The order is left text, left unit, right text, right unit. Before a selection the boxes are
  // empty and each unit label holds a single blank.
  EXPECT_EQ(boxes(f), "[| || ]");
  EXPECT_EQ(f.TableCount, 3);
  std::vector<std::string> lines;
  for (int i = 0; i < f.List1.listCount(); ++i) lines.push_back(f.List1.item(i));
  // A number that is not negative prints with a blank in the place of its sign, hence two blanks
  // after the equals sign. The added number appears only when it is not 0.
  EXPECT_EQ(lines, (std::vector<std::string>{" 1 inch =  2.54 centimeters",
                                             " 1 Celsius =  1.8 Fahrenheit +  32",
                                             " 1 nothing =  0 zeros"}));
  EXPECT_TRUE(messages().empty());

  // Titles and their indented items go into one flat list, so a single comparison checks captions,
  // order and which title an item belongs to.
  std::vector<std::string> menu;
  for (MenuTitle* t : f.menuTitles()) {
    menu.push_back(t->caption());
    for (MenuItem* i : t->items()) menu.push_back("  " + i->caption());
  }
  EXPECT_EQ(menu, (std::vector<std::string>{"&File", "  E&xit to Main Menu", "&Print",
                                            "  Item in Box", "  Whole List", "  Print Form",
                                            "&Help", "  How to Run", "  Add Items", "  About",
                                            "&Convert Button (F5)", "  Con&Vert Value NOW "}));
  EXPECT_EQ(f.Mconvertnow.shortcut(), Key::F5);

  // Tab order: list, left box, right box, button.
  std::vector<const Control*> order{f.focused()};
  // Four Tabs for four controls: the fifth entry must be the list again, which shows that the
  // order wraps round.
  for (int i = 0; i < 4; ++i) {
    send({key(Key::Tab)});
    order.push_back(f.focused());
  }
  EXPECT_EQ(order,
            (std::vector<const Control*>{&f.List1, &f.Text1, &f.Text2, &f.Command1, &f.List1}));
}

TEST_F(Convert1Test, SelectingALineFillsBothBoxesAndUnits) {
  Convert1& f = openWith(kSmallTable);
  send({key(Key::Down)});
  EXPECT_EQ(boxes(f), "[ 1|inch| 2.54|centimeters]");
  send({key(Key::Down)});
  EXPECT_EQ(boxes(f), "[ 1|Celsius| 33.8|Fahrenheit]");  // one unit plus the added number
  // A click on a row selects it as well.
  Rect list = f.controlRect(f.List1);
  send({click(list.left + 2, list.top)});
  EXPECT_EQ(f.List1.listIndex(), 0);
  EXPECT_EQ(boxes(f), "[ 1|inch| 2.54|centimeters]");
  // Typed letters look for the first unit's name behind the number.
  send({Event::typed('c')});
  EXPECT_EQ(f.List1.listIndex(), 1);
  send({Event::typed('n')});
  // Selecting a line fills in its zero product, 1 x 0, although converting the same line is
  // refused.
  EXPECT_EQ(boxes(f), "[ 1|nothing| 0|zeros]");
  // Typing into a box converts nothing by itself.
  typeInto(f, 1, "7");
  EXPECT_EQ(boxes(f), "[7|nothing| 0|zeros]");
}

// Entering a box sets LastBoxEntered, and converting reads that box and writes the other one.
// Going back to the list or pressing the button does not change the direction.
TEST_F(Convert1Test, ConvertsFromTheBoxEnteredLast) {
  Convert1& f = openWith(kSmallTable);
  selectLine(f, 0);
  typeInto(f, 1, "10");
  EXPECT_EQ(LastBoxEntered, 1);
  convert();
  EXPECT_EQ(boxes(f), "[10|inch| 25.4|centimeters]");
  typeInto(f, 2, "50.8");
  EXPECT_EQ(LastBoxEntered, 2);
  f.Command1.click();
  // 50.8 / 2.54 = 20. The computed side gets the leading blank, while the typed side stays exactly
  // as typed.
  EXPECT_EQ(boxes(f), "[ 20|inch|50.8|centimeters]");

  selectLine(f, 1);
  typeInto(f, 1, "100");
  convert();
  // 100 x 1.8 + 32 = 212.
  EXPECT_EQ(f.Text2.text(), " 212");
  typeInto(f, 1, "-40");
  convert();
  // -40 x 1.8 + 32 = -40; the minus sign takes the place of the leading blank.
  EXPECT_EQ(f.Text2.text(), "-40");
  typeInto(f, 2, "212");
  convert();
  // Right to left the added number comes off before the division: (212 - 32) / 1.8 = 100. Dividing
  // first would give about 85.8.
  EXPECT_EQ(f.Text1.text(), " 100");
  EXPECT_EQ(f.Label1.caption(), "Celsius");  // the units stay as selected
  EXPECT_TRUE(messages().empty());
}

// With LastBoxEntered at 0, one Convert runs left to right and then right to left, so both boxes
// are rewritten.
TEST_F(Convert1Test, BeforeEitherBoxIsEnteredConvertsThereAndBack) {
  Convert1& f = openWith(kSmallTable + "1,third,3,thirds,0\r\n");
  ASSERT_EQ(LastBoxEntered, 0);
  send({key(Key::Down), key(Key::F5)});
  EXPECT_EQ(boxes(f), "[ 1|inch| 2.54|centimeters]");
  // The way back reads the right box just written: 0.1 comes back as " .1".
  selectLine(f, 3);
  // setText leaves the focus on the list, so LastBoxEntered stays 0. Typing into the box would set
  // it to 1 and the way back would not run.
  f.Text1.setText("0.1");
  convert();
  // 0.1 x 3 = .3, and back .3 / 3 = .1; fractions print without a zero before the point.
  EXPECT_EQ(f.Text2.text(), " .3");
  EXPECT_EQ(f.Text1.text(), " .1");
  EXPECT_EQ(f.focused(), &f.List1);
  EXPECT_EQ(LastBoxEntered, 0);
}

TEST_F(Convert1Test, ZeroMessageRefusesAndChangesNoBox) {
  struct Case {
    const char* name;
    int line;  // -1: nothing selected
    int box;   // the box entered, 0 for none
    const char* left;
    const char* right;
    const char* after;  // the boxes afterwards
  };
  // Left to right the zero is the value itself or the product, 5 x 0. Right to left it is the
  // right box less the added number, 32 - 32, or a conversion amount of 0, by which 5 cannot be
  // divided. In the last case 1 x 1 + 1E10 rounds to 1E10, so taking the added number off again
  // leaves 0.
  const Case cases[] = {
      {"no selection", -1, 1, "5", "", "[5| || ]"},
      {"left value 0", 0, 1, "0", " 2.54", "[0|inch| 2.54|centimeters]"},
      {"left text not a number", 0, 1, "abc", " 2.54", "[abc|inch| 2.54|centimeters]"},
      {"product 0", 2, 1, "5", " 0", "[5|nothing| 0|zeros]"},
      {"right equal to the added number", 1, 2, " 1", "32", "[ 1|Celsius|32|Fahrenheit]"},
      {"conversion amount 0 right to left", 2, 2, " 1", "5", "[ 1|nothing|5|zeros]"},
      // Right to left refuses after left to right has written the right box: the added
      // number swallows the product in single precision.
      {"way back refused", 3, 0, "1", "", "[1|grain| 1E+10|heaps]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Convert1& f = openWith(kSmallTable + "1,grain,1,heaps,10000000000\r\n");
    // Set on each pass, because the value outlives the window and the previous case would
    // otherwise choose the direction.
    LastBoxEntered = static_cast<int16_t>(c.box);
    if (c.line >= 0) selectLine(f, c.line);
    f.Text1.setText(c.left);
    // The marker text must be gone afterwards: the case expects 1E+10 in the right box, which
    // proves that left to right ran before the refusal.
    if (c.box == 0)
      f.Text2.setText("unchanged");
    else
      f.Text2.setText(c.right);
    // Cleared after opening and selecting, so the one message counted below comes from the
    // conversion.
    clearMessages();
    convert();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(lastMessage().text, kZero);
    EXPECT_EQ(lastMessage().type, 48);
    EXPECT_EQ(lastMessage().title, "No Values in Boxes");
    EXPECT_EQ(boxes(f), c.after);
    // Exit unloads the window, so the next pass opens a new one with empty boxes and no selection.
    send({Event::alt('f'), Event::typed('x')});
  }
}

TEST_F(Convert1Test, AValueTooLargeForSinglePrecisionChangesNoBox) {
  struct Case {
    int box;
    const char* left;
    const char* right;
  };
  // Single precision ends near 3.4E38. 3E38 x 2.54 = 7.62E38 and 2E38 x 2.54 = 5.08E38 lie beyond
  // it although the typed values fit; 1E39 and -1D300 are already too large themselves.
  const Case cases[] = {
      {1, "1E39", " 1"},         // the typed value itself
      {1, "3E38", " 1"},         // 3E38 x 2.54
      {2, " 1", "-1D300"},       // the typed value, right to left
      {0, "2E38", "unchanged"},  // before either box is entered, left to right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left + std::string("|") + c.right);
    Convert1& f = openWith(kSmallTable);
    selectLine(f, 0);
    LastBoxEntered = static_cast<int16_t>(c.box);
    f.Text1.setText(c.left);
    f.Text2.setText(c.right);
    clearMessages();
    convert();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(lastMessage().title, "Value Too Large");
    EXPECT_EQ(lastMessage().type, 48);
    EXPECT_EQ(lastMessage().text,
              "That number is too large to convert.\r\nValues and their results must lie "
              "between\r\n-3.4E+38 and 3.4E+38.");
    // Both texts must survive as they were. With box 0 the right one still reads "unchanged", so
    // the overflow is noticed before the result is written.
    EXPECT_EQ(f.Text1.text(), c.left);
    EXPECT_EQ(f.Text2.text(), c.right);
    send({Event::alt('f'), Event::typed('x')});
  }
  // A large value whose result fits converts.
  Convert1& f = openWith(kSmallTable);
  selectLine(f, 0);
  // Typing sets LastBoxEntered to 1, replacing the 0 left by the last case. 1E38 x 2.54 = 2.54E38
  // stays below the limit.
  typeInto(f, 1, "1E38");
  convert();
  EXPECT_EQ(f.Text2.text(), " 2.54E+38");
}

// The table, the selection and the boxes belong to one showing of the window; LastBoxEntered
// belongs to the program and carries over.
TEST_F(Convert1Test, ExitUnloadsAndTheNextShowingRereadsButKeepsTheLastBox) {
  Convert1& f = openWith(kSmallTable);
  selectLine(f, 1);
  typeInto(f, 2, "212");
  send({Event::alt('f'), Event::typed('x')});
  EXPECT_FALSE(app->isLoaded<Convert1>());
  EXPECT_EQ(app->activeForm(), app->find<Form1>());

  // The earlier reference belongs to the window just unloaded, so the checks from here on go
  // through the new one.
  Convert1& again = openWith("1,pound,0.45359237,kilograms,0\r\n");
  // The amount is held in single precision and printed with seven digits, so 0.45359237 is listed
  // as .4535924.
  EXPECT_EQ(again.List1.item(0), " 1 pound =  .4535924 kilograms");
  EXPECT_EQ(again.TableCount, 1);
  EXPECT_EQ(again.List1.listIndex(), -1);
  EXPECT_EQ(boxes(again), "[| || ]");
  // The right box was entered last in the earlier showing: the list's focus does not
  // change that, so Convert runs right to left.
  EXPECT_EQ(LastBoxEntered, 2);
  send({key(Key::Down)});
  again.Text2.setText("68");
  convert();
  // 68 / .4535924 = 149.9143, worked out from the right box although it was never entered in this
  // showing.
  EXPECT_EQ(again.Text1.text(), " 149.9143");
}

TEST_F(Convert1Test, HelpBoxes) {
  struct Case {
    char item;  // position in the Help menu
    const char* title;
    const char* text;
  };
  const Case cases[] = {
      {0, "How to run program",
       "Select a line from the conversion box with\r\neither arrow keys or mouse. Then \r\n"
       "the item will appear in the big\r\nboxes at the top.  You can enter\r\n"
       "a number on either side for converting.\r\nThe conversion appears automatically.\r\n"
       "If you wish, you can print a copy of\r\nthe single conversion or the whole list."},
      {1, "Modifying CONVERT.DTA",
       "You can add your own conversion data\r\nto the ASCII file `CONVERT.DTA'\r\n"
       "with any TEXT editor in ASCII mode.\r\nFollow the same format of a number 1,\r\n"
       "a comma, the first label, a comma,\r\nthe second number(conversion amount),\r\n"
       "another comma, the second label, \r\nanother comma and finally a `0' \r\n"
       "unless you must add or subtract a \r\nnumber(like 32 for temp conversion).\r\n"},
      {2, "Program and Author",
       "This program converts various units\r\nto other value units. It can \r\n"
       "handle large numbers, but you\r\nmust be careful to place the cursor\r\n"
       "at the right position.\r\nV 9.303"},
  };
  Convert1& f = openWith(kSmallTable);
  for (const Case& c : cases) {
    clearMessages();
    // The answer is lined up before the keys go out, since the message box opens while they are
    // being handled.
    scriptAnswers({kOK});
    backend.push(Event::alt('h'));
    // Alt+H starts on the first item, so the position equals the number of Down presses: none for
    // item 0, two for item 2.
    for (int i = 0; i < c.item; ++i) backend.push(key(Key::Down));
    send({key(Key::Enter)});
    ASSERT_EQ(messages().size(), 1u) << c.title;
    EXPECT_EQ(lastMessage().title, c.title);
    EXPECT_EQ(lastMessage().type, 64);
    EXPECT_EQ(lastMessage().text, c.text);
  }
  EXPECT_EQ(boxes(f), "[| || ]");
}

TEST_F(Convert1Test, AMissingTableOpensAnEmptyWindowNamingTheFile) {
  // Opened without writing a table first, so the working folder has no Convert.dta. The window
  // must still open, with one message and an empty list.
  Convert1* f = open();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].text, "File not found: Convert.dta\r\nThe list of conversions is empty.");
  EXPECT_EQ(messages()[0].type, 48);
  EXPECT_TRUE(f->visible());
  EXPECT_EQ(f->List1.listCount(), 0);
  EXPECT_EQ(f->TableCount, 0);
  clearMessages();
  convert();
  EXPECT_EQ(lastMessage().text, kZero);

  // The name is matched without regard to letter case; an empty file lists nothing.
  send({Event::alt('f'), Event::typed('x')});
  writeFile("CONVERT.DTA", "");
  clearMessages();
  f = open();
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(f->List1.listCount(), 0);
  // Down finds no line to select in an empty list, so the boxes stay empty and Convert refuses.
  send({key(Key::Down), key(Key::F5)});
  EXPECT_EQ(lastMessage().text, kZero);
}

TEST_F(Convert1Test, ACutShortTableKeepsItsCompleteRecordsAndSaysWhere) {
  const std::string begin = "Convert.dta ends early: the conversion that begins\r\n";
  struct Case {
    std::string table;
    std::string text;
  };
  const Case cases[] = {
      {kSmallTable + "1,foot\r\n30.48,\r\n",
       begin + "on line 4 is cut short and is left out.\r\n"
               "The 3 complete conversions before it are listed."},
      {"1,inch,2.54,centimeters,0\r\n1\r\n", begin +
                                                 "on line 2 is cut short and is left out.\r\n"
                                                 "The 1 complete conversion before it is listed."},
      {"1,inch,2.54\r\n", begin + "on line 1 is cut short and is left out.\r\n"
                                  "No complete conversion comes before it."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    // Cleared before opening, because this message appears while the table is being read.
    clearMessages();
    openWith(c.table);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(lastMessage().text, c.text);
    EXPECT_EQ(lastMessage().type, 48);
    EXPECT_EQ(lastMessage().title, "Converting Values");
    send({Event::alt('f'), Event::typed('x')});
  }
  Convert1& f = openWith(kSmallTable + "1,foot\r\n30.48,\r\n");
  EXPECT_EQ(f.TableCount, 3);
  EXPECT_EQ(f.List1.item(2), " 1 nothing =  0 zeros");
}

TEST_F(Convert1Test, TheTableGrowsPastTwoHundredAndOneLines) {
  std::string table;
  // Each record carries its number both in the label and as the amount, so a misplaced record
  // would show in the boxes. End lands on position 249, where 1 x 250 = 250.
  for (int k = 1; k <= 250; ++k)
    table += "1,unit" + std::to_string(k) + "," + std::to_string(k) + ",parts,0\r\n";
  Convert1& f = openWith(table);
  EXPECT_EQ(f.TableCount, 250);
  EXPECT_EQ(f.List1.listCount(), 250);
  send({key(Key::End)});
  EXPECT_EQ(boxes(f), "[ 1|unit250| 250|parts]");
}

// The list makes its lines from the table as they are asked for: far apart and again, in a
// find, sideways and with labels that hold commas or a double quote.
TEST_F(Convert1Test, ListLinesAreMadeFromTheTableWhereverTheyAreAskedFor) {
  // A label in quotes may hold commas, whereas a double quote inside an unquoted label is an
  // ordinary character.
  std::string table = "1,\"cups, level\",2.5,\"pints, dry\",0\r\n1,6\" ruler,2,halves,-1\r\n";
  // Starting at 3 after the two special records puts unit k at list position k - 1: unit67 at 66
  // and unit250 at 249. With the long last record that makes 301 lines.
  for (int k = 3; k <= 300; ++k)
    table += "1,unit" + std::to_string(k) + "," + std::to_string(k) + ",parts,0\r\n";
  table +=
      "1,a very long first unit name for a wide line,1E+20,"
      "an even longer second unit name that runs past the box,0\r\n";
  Convert1& f = openWith(table);
  ASSERT_EQ(f.List1.listCount(), 301);
  // The second pass asks for the first lines again after the far end was fetched, so a line kept
  // from an earlier request must not come back in place of the right one.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(f.List1.item(0), " 1 cups, level =  2.5 pints, dry");
    EXPECT_EQ(f.List1.item(1), " 1 6\" ruler =  2 halves + -1");
    EXPECT_EQ(f.List1.item(66), " 1 unit67 =  67 parts");
    EXPECT_EQ(f.List1.item(300),
              " 1 a very long first unit name for a wide line =  1E+20 an even "
              "longer second unit name that runs past the box");
  }
  send({key(Key::Down), key(Key::Down)});
  // 1 x 2 + -1 = 1: a negative added number is added like any other.
  EXPECT_EQ(boxes(f), "[ 1|6\" ruler| 1|halves]");
  scriptAnswers({"unit250 "});
  send({Event::ctrl('f')});
  EXPECT_EQ(f.List1.listIndex(), 249);
  EXPECT_EQ(boxes(f), "[ 1|unit250| 250|parts]");
  // Only one line holds the text searched for, so searching again must stay on it.
  send({key(Key::F3, Mod::Shift)});
  EXPECT_EQ(f.List1.listIndex(), 249);
  // Sideways as far as the widest line goes: 110 characters in 53 columns.
  for (int i = 0; i < 10; ++i) send({key(Key::Right)});
  EXPECT_EQ(f.List1.horizontalOffset(), 110 - 53);
  // Home returns to the first line. The first label beginning with u after it is unit3, at
  // position 2.
  send({key(Key::Home), Event::typed('u')});
  EXPECT_EQ(f.List1.listIndex(), 2);
}

// The images show the delivered table, so changing its lines that are visible in the list changes
// the expected images too.
TEST_F(Convert1Test, GoldenImages) {
  copyData({"Convert.dta"});
  Convert1* f = open();
  ASSERT_NE(f, nullptr);
  expectGoldenImage("convert1_first", *f);
  send({key(Key::Down)});
  typeInto(*f, 1, "10");
  convert();
  expectGoldenImage("convert1_converted", *f);
}

// The delivered table: fits the list, starts with the inch, converts as the examples say.
TEST_F(Convert1Test, DeliveredTable) {
  copyData({"Convert.dta"});
  const std::string table = readFile("Convert.dta");
  Convert1* f = open();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(messages().empty());
  EXPECT_GE(f->TableCount, 80);
  // One conversion a line, so the line-by-line check against GNU units covers every
  // conversion listed.
  EXPECT_EQ(f->TableCount, static_cast<int>(std::count(table.begin(), table.end(), '\n')));
  EXPECT_EQ(f->List1.item(0), " 1 inch =  2.54 centimeters");
  // The Celsius line is found by its text, so the table may be reordered. If it is absent, -1
  // remains and the assertion after the loop ends the test before the position is used.
  int celsius = -1;
  for (int i = 0; i < f->TableCount; ++i) {
    const std::string line = f->List1.item(i);
    // The list has a scroll bar, which leaves 53 columns for the text.
    EXPECT_LE(line.size(), 53u) << line;
    if (line == " 1 Celsius =  1.8 Fahrenheit +  32") celsius = i;
  }
  ASSERT_GE(celsius, 0);

  // The first Convert of the run, with the list still focused.
  send({key(Key::Down), key(Key::F5)});
  EXPECT_EQ(boxes(*f), "[ 1|inch| 2.54|centimeters]");

  selectLine(*f, celsius);
  EXPECT_EQ(f->Text2.text(), " 33.8");
  typeInto(*f, 1, "100");
  convert();
  EXPECT_EQ(f->Text2.text(), " 212");
  typeInto(*f, 2, "212");
  convert();
  EXPECT_EQ(f->Text1.text(), " 100");
  typeInto(*f, 2, "32");
  clearMessages();
  // 32 less the added 32 leaves 0, so the conversion is refused and the left box keeps the 100
  // from the conversion before.
  convert();
  EXPECT_EQ(lastMessage().text, kZero);
  EXPECT_EQ(f->Text1.text(), " 100");
}

}  // namespace
}  // namespace tw
