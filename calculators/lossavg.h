#pragma once
// The weight-loss average list: dated weight changes added by hand or loaded from Loss.Dta,
// their count, total and average, saved back to the file and printed.

#include <optional>

#include "calculators/loss_file.h"
#include "common/file_io.h"
#include "facility/form.h"

namespace tw {

class LossAvg : public Form {
 public:
  LossAvg();
  void Load() override;

  // Label5 starts a row above its neighbours and takes two rows, so that "Total pounds" is
  // not cut off in its seven columns; the row it adds was empty.
  // clang-format off
  Label Label1{this, {.name = "Label1", .top = 1, .left = 5, .height = 1, .width = 15,
                      .caption = "Current Date"}};
  TextBox Text1{this, {.name = "Text1", .top = 2, .left = 5, .height = 3, .width = 23}};
  Label Label3{this, {.name = "Label3", .top = 1, .left = 44, .height = 1, .width = 30,
                      .caption = "Contents of LOSS.DTA file list"}};
  ListBox List1{this, {.name = "List1", .top = 2, .left = 44, .height = 15, .width = 30}};
  Label Label2{this, {.name = "Label2", .top = 6, .left = 2, .height = 3, .width = 33,
                      .caption = "Pounds lost or gained this week (use - for loss and + for "
                                 "gain). Decimals for fractions of lb.."}};
  TextBox Text2{this, {.name = "Text2", .top = 6, .left = 35, .height = 3, .width = 7,
                       .caption = "-.75"}};
  CommandButton Command1{this, {.name = "Command1", .top = 9, .left = 2, .height = 3, .width = 40,
                                .caption = "Add above date/weight to list(F5) ==>"}};
  Label Label4{this, {.name = "Label4", .top = 13, .left = 4, .height = 1, .width = 6,
                      .caption = "Weeks"}};
  Label Label5{this, {.name = "Label5", .top = 12, .left = 15, .height = 2, .width = 7,
                      .caption = "Total pounds"}};
  Label Label6{this, {.name = "Label6", .top = 13, .left = 27, .height = 1, .width = 7,
                      .caption = "Average"}};
  TextBox Text3{this, {.name = "Text3", .top = 14, .left = 4, .height = 3, .width = 7}};
  // Total and average are four columns wider than designed, so that an average such as
  // "-.8333333" shows whole rather than cut to "-.833".
  TextBox Text4{this, {.name = "Text4", .top = 14, .left = 15, .height = 3, .width = 11}};
  TextBox Text5{this, {.name = "Text5", .top = 14, .left = 27, .height = 3, .width = 11}};

  MenuTitle Mfile{this, {.name = "Mfile", .caption = "&File"}};
  MenuItem Mload{&Mfile, {.name = "Mload", .caption = "&Load List"}};
  MenuItem Msave{&Mfile, {.name = "Msave", .caption = "&Save List"}};
  MenuItem Mdelete{&Mfile, {.name = "Mdelete", .caption = "&Delete List"}};
  MenuItem Msep{&Mfile, {.name = "Msep"}};
  MenuItem Mexit{&Mfile, {.name = "Mexit", .caption = "E&xit"}};
  MenuTitle Mprint{this, {.name = "Mprint", .caption = "&Print"}};
  MenuItem MprintList{&Mprint, {.name = "MprintList", .caption = "Print List"}};
  MenuTitle Madd{this, {.name = "Madd", .caption = "&Add_to_List(F5)"}};
  MenuItem MaddToList{&Madd, {.name = "MaddToList", .caption = "Add-to-&List",
                              .shortcut = Key::F5}};
  MenuTitle Mhelp{this, {.name = "Mhelp", .caption = "&Help(F1)"}};
  MenuItem Mabout{&Mhelp, {.name = "Mabout", .caption = "About Program", .shortcut = Key::F1}};
  // clang-format on

 private:
  void addEntry();
  void loadList();
  void saveList();
  void deleteList();
  void printList();
  void about();
  void showChart();
  // Weeks, Total pounds and Average from the list's count and total.
  void showSummary();
  // Takes back the entries that a Load List which failed part-way added.
  void dropPartialLoad();

  // What a Load List that failed part-way added: `count` entries from position `from`, onto a
  // list whose total was `totalBefore`. The next Load List takes them back before it reads the
  // file again, so that a retry does not list them twice.
  struct PartialLoad {
    int from = 0;
    int count = 0;
    float totalBefore = 0;
  };
  std::optional<PartialLoad> partialLoad_;

  // Loss.Dta as this window last loaded or wrote it, so that a save can tell when another
  // program (a second copy of this one) has changed it since; none before either.
  std::optional<FileStamp> lossFileStamp_;
};

}  // namespace tw
