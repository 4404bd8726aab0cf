// Files as users' editors, accidents and attackers leave them: huge documents and data files,
// every byte value in every place, a weight list edited into garbage, symbolic links where
// the program's files should be. Nothing may crash or hang, what a window shows or prints
// holds no control byte from a file, and the weight list never writes through a link.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "calculators/loss_file.h"
#include "calculators/lossavg.h"
#include "converter/convert1.h"
#include "evaluation/time1form.h"
#include "evaluation/time2form.h"
#include "food/calcalc.h"
#include "food/dietshop.h"
#include "reliability_fixture.h"
#include "shell/doc1form.h"
#include "shell/program_state.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLossFileError =
    "An error has occured finding or loading the file (Loss.Dta), please try again.";

// Bytes of every value, mostly where they do harm: line ends alone and in pairs, NUL, quotes
// and commas that shift fields, escape sequences a terminal would obey, long runs.
std::string hostileBytes(uint64_t seed, size_t size) {
  static const std::vector<std::string> pieces{"\r\n",
                                               "\r",
                                               "\n",
                                               "\n\r",
                                               std::string(1, '\0'),
                                               "\"",
                                               ",",
                                               " ",
                                               "\x1b[2J",
                                               "\x1b]0;owned\x07",
                                               "\x1b[6n",
                                               "\x9b"
                                               "6n",
                                               "\x1bP+q\x1b\\",
                                               "\x07",
                                               "\x08\x7f",
                                               "\x0e\x0f",
                                               "-1e308",
                                               "1e39",
                                               "-",
                                               "\xff\xfe",
                                               "\xc2\x9b",
                                               "12345678901234567890"};
  std::mt19937_64 rng(seed);
  std::string out;
  while (out.size() < size) {
    if (rng() % 3 == 0)
      out += pieces[rng() % pieces.size()];
    else
      out += static_cast<char>(rng() % 256);
  }
  return out;
}

class HostileInput : public testing::ReliabilityTest {
 protected:
  Doc1form& document(const std::string& file) {
    app->unload<Doc1form>();
    return showDocument(*app, file);
  }
  // Keys that move through a list and along its lines, drawing after each.
  void browse(Form& f) {
    for (Key k : {Key::End, Key::PageUp, Key::Up, Key::Right, Key::Right, Key::Home, Key::PageDown,
                  Key::Down, Key::Left, Key::Tab, Key::End})
      send({key(k)});
    send({Event::mouse(MouseAction::WheelDown, f.Left + 5, f.Top + 5),
          Event::mouse(MouseAction::WheelUp, f.Left + 5, f.Top + 5)});
    app->render();
  }
  // What a window's image prints as: no byte below 32 but each row's CR LF.
  void expectImagePrintsClean(Form& f) {
    const size_t before = printer.jobs.size();
    app->guard([&] { app->printer().printImage(imageOf(f)); });
    app->printer().endDoc();
    ASSERT_EQ(printer.jobs.size(), before + 1);
    std::string bytes = printer.jobs.back();
    for (size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos;) bytes.erase(at, 2);
    for (unsigned char c : bytes) ASSERT_GE(c, 32) << f.name();
  }
};

TEST_F(HostileInput, AMillionLinesAndAMegabyteLineAreShownAndPrinted) {
  {
    std::string big;
    big.reserve(12'000'000);
    for (int i = 0; i < 1'000'000; ++i) big += "line " + std::to_string(i) + "\r\n";
    writeFile("Million.Doc", big);
  }
  Doc1form& viewer = document("Million.Doc");
  ASSERT_EQ(viewer.List1.listCount(), 1'000'000);
  browse(viewer);
  EXPECT_EQ(viewer.List1.item(999'999), "line 999999");
  choose(viewer.Mprintprinter);
  ASSERT_EQ(printer.jobs.size(), 1U);
  EXPECT_EQ(printer.jobs[0].size(), fs::file_size(dir / "Million.Doc") + 1);  // and a form feed

  writeFile("Wide.Doc", "start " + std::string(1 << 20, 'w') + " end\r\nsecond\r\n");
  Doc1form& wide = document("Wide.Doc");
  ASSERT_EQ(wide.List1.listCount(), 2);
  for (int i = 0; i < 1000; ++i) send({key(Key::Right)});
  EXPECT_EQ(wide.List1.horizontalOffset(), 8000);
  browse(wide);
  expectImagePrintsClean(wide);
}

TEST_F(HostileInput, AHundredThousandRecordsInEveryDataFile) {
  std::string lines, conversions, losses, foods;
  for (int i = 0; i < 100'000; ++i) {
    const std::string n = std::to_string(i);
    foods += "\"Food " + n + ", raw\",\"" + n + "\"," + n + ",\".5\",.5\r\n";
    lines += "Item " + n + " of many\r\n";
    conversions += "1,unit " + n + "," + n + ".5,other " + n + ",0\r\n";
    losses += "-." + n + " \r\n\"Week " + n + "\"\r\n";
  }
  for (const char* file : {"dietshop.Dta", "Diet_qes.txt", "DietMess.txt"}) writeFile(file, lines);
  writeFile("Convert.dta", conversions);
  writeFile("Loss.Dta", losses);
  writeFile("Calcalc.Dta", foods);

  Calcalc& meal = *open<Calcalc>(&Form1::Mcalcalc);
  EXPECT_EQ(meal.List1.listCount(), 100'000);
  browse(meal);
  meal.List1.setListIndex(99'999);
  meal.Command1.click();
  EXPECT_EQ(meal.Label7.caption(), " 99999");
  choose(meal.Mexit);

  dietshop& shop = *open<dietshop>(&Form1::Mfoodshop);
  EXPECT_EQ(shop.List1.listCount(), 100'000);
  browse(shop);
  send({key(Key::F5), key(Key::F5)});
  EXPECT_EQ(shop.List2.listCount(), 2);
  choose(shop.Mexit);

  time1form& quiz = *open<time1form>(&Form1::Mdieteval);
  EXPECT_EQ(QuestionCount, 100'000);
  for (int i = 0; i < 50; ++i) quiz.Command3.click();
  EXPECT_EQ(quiz.Text3.text(), " 150");
  Time2form& messagesWindow = app->show<Time2form>();
  EXPECT_EQ(messagesWindow.List1.listCount(), 100'000);
  browse(messagesWindow);
  app->unload<Time2form>();
  app->unload<time1form>();

  Convert1& converter = *open<Convert1>(&Form1::Mconvert);
  EXPECT_EQ(converter.List1.listCount(), 100'000);
  browse(converter);
  converter.List1.setListIndex(99'999);
  send({key(Key::F5)});
  EXPECT_EQ(converter.Label2.caption(), "other 99999");
  choose(converter.Mexit);

  LossAvg& list = *open<LossAvg>(&Form1::Mwtloss);
  choose(list.Mload);
  EXPECT_EQ(list.List1.listCount(), 100'000);
  EXPECT_EQ(list.Text3.text(), " 100000");
  browse(list);
  choose(list.Msave);
  choose(list.Mexit);
  LossAvg& again = *open<LossAvg>(&Form1::Mwtloss);
  choose(again.Mload);
  EXPECT_EQ(again.List1.listCount(), 100'000);
}

// Every data file and document holding bytes of any value: each window opens (or says what
// is wrong), moves, computes and prints, and its printed image holds no control byte.
TEST_F(HostileInput, BytesOfEveryValueInEveryFile) {
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    resetProgramState();
    const size_t size = seed % 3 == 0 ? 50'000 : 600;
    for (const char* file :
         {"Dietall.Doc", "dietshop.Dta", "Diet_qes.txt", "DietMess.txt", "Convert.dta", "Loss.Dta"})
      writeFile(file, hostileBytes(seed * 7 + file[1], size));

    Doc1form& viewer = document("Dietall.Doc");
    EXPECT_GT(viewer.List1.listCount(), 0);
    browse(viewer);
    expectImagePrintsClean(viewer);
    choose(viewer.Mprintprinter);
    app->unload(viewer);

    if (dietshop* shop = open<dietshop>(&Form1::Mfoodshop)) {
      browse(*shop);
      send({key(Key::F5), key(Key::Down), key(Key::F5)});
      expectImagePrintsClean(*shop);
      choose(shop->Mprinlist);
      choose(shop->Mexit);
    }
    if (Calcalc* meal = open<Calcalc>(&Form1::Mcalcalc)) {
      browse(*meal);
      for (int i = 0; i < meal->List1.listCount() && i < 20; ++i) {
        meal->List1.setListIndex(i);
        meal->Command1.click();
      }
      expectImagePrintsClean(*meal);
      choose(meal->Mmeal);
      choose(meal->Maddtofile);
      choose(meal->Mallfoods);
      choose(meal->Mprindiskfile);
      choose(meal->Mviewdisk);
      if (Doc1form* log = app->find<Doc1form>()) browse(*log);
      app->unload<Doc1form>();
      choose(meal->Mexit);
    }
    if (time1form* quiz = open<time1form>(&Form1::Mdieteval)) {
      for (int i = 0; i < QuestionCount + 2; ++i) quiz->Command5.click();
      expectImagePrintsClean(*quiz);
      choose(quiz->MPrntQandA);
      app->guard([&] { app->show<Time2form>(); });
      if (Time2form* w = app->find<Time2form>()) {
        browse(*w);
        expectImagePrintsClean(*w);
      }
      choose(quiz->Mprntmess);
      app->unload<Time2form>();
      app->unload<time1form>();
    }
    if (Convert1* converter = open<Convert1>(&Form1::Mconvert)) {
      browse(*converter);
      for (int i = 0; i < converter->List1.listCount() && i < 30; ++i) {
        converter->List1.setListIndex(i);
        send({key(Key::F5)});
      }
      expectImagePrintsClean(*converter);
      choose(converter->Mprintlist);
      choose(converter->Mexit);
    }
    LossAvg& list = *open<LossAvg>(&Form1::Mwtloss);
    choose(list.Mload);
    browse(list);
    expectImagePrintsClean(list);
    choose(list.MprintList);
    choose(list.Mexit);
    EXPECT_EQ(app->activeForm(), app->find<Form1>());
  }
}

// Whatever Load List makes of a garbled file, saving it writes a list that loads back as
// the same lines and saves as the same bytes.
TEST_F(HostileInput, AGarbledWeightListLoadsAndSavesConsistently) {
  int loaded = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    resetProgramState();
    writeFile("Loss.Dta", hostileBytes(seed, 200 + seed * 37));
    LossAvg* f = open<LossAvg>(&Form1::Mwtloss);
    ASSERT_NE(f, nullptr);
    forgetShown();
    choose(f->Mload);
    const std::vector<std::string> told = shown();
    EXPECT_TRUE(told.empty() || told == std::vector<std::string>{kLossFileError});
    if (f->List1.listCount() > 0) ++loaded;
    choose(f->Msave);
    const std::string saved = readFile("Loss.Dta");
    std::vector<std::string> lines;
    for (int i = 0; i < f->List1.listCount(); ++i) lines.push_back(f->List1.item(i));
    choose(f->Mexit);

    LossAvg& g = *open<LossAvg>(&Form1::Mwtloss);
    forgetShown();
    choose(g.Mload);
    if (saved.empty()) continue;
    EXPECT_TRUE(shown().empty());
    ASSERT_EQ(g.List1.listCount(), static_cast<int>(lines.size()));
    // Amounts show as their number text after a round trip; dates come back whole, but for
    // a double quote, which is saved as an apostrophe.
    for (int i = 0; i < g.List1.listCount(); ++i) {
      const std::string& before = lines[static_cast<size_t>(i)];
      std::string date = before.substr(0, before.rfind("  =  "));
      std::replace(date.begin(), date.end(), '"', '\'');
      EXPECT_EQ(g.List1.item(i).rfind(date + "  =  ", 0), 0U) << i;
    }
    choose(g.Msave);
    EXPECT_EQ(readFile("Loss.Dta"), saved);
    choose(g.Mexit);
  }
  EXPECT_GT(loaded, 5);  // the garbage did reach the list now and then
}

// A link where Loss.Dta should be is read and written through: saving and deleting replace
// the file it leads to and the link stays. A link to a folder or to itself is refused when
// written, naming Loss.Dta, and nothing changes; links that lead nowhere useful are named
// like any unreadable file when read.
TEST_F(HostileInput, SymbolicLinksWhereFilesShouldBe) {
  const std::string precious = "-2 \r\n\"kept elsewhere\"\r\n";
  fs::create_directory(dir / "elsewhere");
  struct Link {
    const char* what;
    fs::path target;
    bool loads;
    const char* writtenTo;  // the file that gets the list, or nullptr when refused
    const char* refusal;
  };
  const Link links[] = {
      {"to another file", "precious.txt", true, "precious.txt", nullptr},
      {"to a file in another folder", dir / "precious.txt", true, "precious.txt", nullptr},
      {"to nothing", "elsewhere/missing.txt", false, "elsewhere/missing.txt", nullptr},
      {"to a folder", "elsewhere", false, nullptr,
       "Cannot write Loss.Dta: it is a link to a folder, not to a file"},
      {"to itself", "Loss.Dta", false, nullptr,
       "Cannot write Loss.Dta: Too many levels of symbolic links"},
  };
  for (const Link& l : links) {
    for (bool deleting : {false, true}) {
      SCOPED_TRACE(std::string(l.what) + (deleting ? ", Delete List" : ", Save List"));
      resetProgramState();
      writeFile("precious.txt", precious);
      fs::remove(dir / "elsewhere" / "missing.txt");
      fs::remove(dir / "Loss.Dta");
      fs::create_symlink(l.target, dir / "Loss.Dta");
      LossAvg& f = *open<LossAvg>(&Form1::Mwtloss);
      forgetShown();
      choose(f.Mload);
      EXPECT_EQ(f.List1.listCount(), l.loads ? 1 : 0);
      EXPECT_EQ(shown(),
                l.loads ? std::vector<std::string>{} : std::vector<std::string>{kLossFileError});
      f.Text1.setText("Dec 21, 2026");
      f.Command1.click();
      choose(deleting ? f.Mdelete : f.Msave);
      EXPECT_EQ(shown(false), l.refusal == nullptr ? std::vector<std::string>{}
                                                   : std::vector<std::string>{l.refusal});
      EXPECT_TRUE(fs::is_symlink(dir / "Loss.Dta"));
      if (l.writtenTo != nullptr) {
        EXPECT_EQ(readFile(l.writtenTo), deleting ? "\r\n"
                                                  : std::string(l.loads ? precious : "") +
                                                        "-.75 \r\n\"Dec 21, 2026\"\r\n");
      }
      if (l.writtenTo == nullptr || std::string(l.writtenTo) != "precious.txt") {
        EXPECT_EQ(readFile("precious.txt"), precious);
      }
      EXPECT_EQ(fs::exists(dir / "elsewhere" / "missing.txt"), std::string(l.what) == "to nothing");
      EXPECT_TRUE(fs::is_directory(dir / "elsewhere"));
      choose(f.Mexit);
    }
  }
  // The meal log is only ever added to, never rewritten: a link in its place is followed, as
  // a link in the printer file's place is, and the entry lands whole where it leads.
  const std::string log = "List of Foods/Calories/Fats for Lunch on Dec 20, 2026\r\n";
  writeFile("elsewhere/meals.log", log);
  fs::create_symlink("elsewhere/meals.log", dir / "CALCALC.LOG");
  Calcalc& meal = *open<Calcalc>(&Form1::Mcalcalc);
  meal.List1.setListIndex(0);
  meal.Command1.click();
  choose(meal.Maddtofile);
  EXPECT_TRUE(shown(false).empty());
  EXPECT_TRUE(fs::is_symlink(dir / "CALCALC.LOG"));
  EXPECT_EQ(readFile("elsewhere/meals.log").rfind(log + "List of Foods", 0), 0U);
  choose(meal.Mexit);

  // A document behind a link is shown; a link that leads nowhere useful is named.
  fs::create_symlink("precious.txt", dir / "Linked.Doc");
  EXPECT_EQ(document("Linked.Doc").List1.item(1), "\"kept elsewhere\"");
  struct Bad {
    const char* name;
    fs::path target;
    std::string told;
  };
  const Bad bad[] = {
      {"Nowhere.Doc", "elsewhere/missing.txt", "File not found: Nowhere.Doc"},
      {"Folder.Doc", "elsewhere", "Cannot read Folder.Doc: it is a folder, not a file"},
      {"Loop.Doc", "Loop.Doc", "Cannot read Loop.Doc: Too many levels of symbolic links"},
  };
  for (const Bad& b : bad) {
    fs::create_symlink(b.target, dir / b.name);
    forgetShown();
    Doc1form& viewer = document(b.name);
    EXPECT_EQ(viewer.List1.listCount(), 0);
    EXPECT_EQ(shown(), std::vector<std::string>{b.told});
  }
}

}  // namespace
}  // namespace tw
