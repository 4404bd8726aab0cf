#include "calculators/lossavg.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calculators/losschart.h"
#include "common/date_text.h"
#include "common/file_io.h"
#include "common/number_text.h"
#include "common/rounding.h"
#include "facility/app.h"
#include "facility/item_list.h"
#include "shell/dialogs.h"

namespace tw {

namespace {

// The list shows the weight-loss list's lines where they lie, so that an entry is kept once.
class LossListItems : public ItemSource {
 public:
  int count() const override { return lossList().LossCount(); }
  std::string_view at(int index) const override {
    if (index < 0 || index >= count()) return {};
    return lossList().line(index);
  }
  int widest() const override { return lossList().widest(); }
  // A date that holds a line end of its own would split in a search of the lines.
  std::string_view block() const override {
    return lossList().lineEnds() ? std::string_view() : lossList().lines();
  }
  size_t offsetOf(int index) const override { return lossList().lineStart(index); }
  int itemAt(size_t offset) const override { return lossList().lineAt(offset); }
};

}  // namespace

LossAvg::LossAvg()
    : Form({.name = "LossAvg",
            .top = 0,
            .left = 0,
            // The list and the summary boxes end on the seventeenth row below the menu bar.
            .height = 20,
            .width = 76,
            .caption = "Wt. Loss Average List"}) {
  setTabOrder({&List1, &Text1, &Text2, &Command1, &Text3, &Text4, &Text5});
  List1.setItems(std::make_shared<LossListItems>());
  Command1.onClick = [this] { addEntry(); };
  MaddToList.onClick = [this] { addEntry(); };
  Mload.onClick = [this] { loadList(); };
  Msave.onClick = [this] { saveList(); };
  Mdelete.onClick = [this] { deleteList(); };
  MprintList.onClick = [this] { printList(); };
  Mabout.onClick = [this] { about(); };
  Mexit.onClick = [this] {
    lossList().ListLoaded = false;
    closeToolWindow(*this, false);
  };
  // A key of its own beside the menus: F8 shows the list as a chart.
  onKey = [this](const Event& e) {
    if (e.type != EventType::Key || e.key != Key::F8 || e.mods != Mod::None) return false;
    showChart();
    return true;
  };
}

void LossAvg::Load() {
  lossList().clear();
  centre();
  app().show(*this);
  Text1.setText(todayText());
}

void LossAvg::showSummary() {
  const LossList& list = lossList();
  Text4.setText(numberText(list.LossTotal));
  Text3.setText(numberText(list.LossCount()));
  Text5.setText(numberText(toSingle(list.LossTotal / static_cast<double>(list.LossCount()))));
}

// The list line shows the amount as typed; the entry keeps its value.
void LossAvg::addEntry() {
  lossList().add(Text1.text(), numberValue(Text2.text()), Text2.text());
  showSummary();
}

// Appends the file's entries after those already listed. Entries read before a failure stay
// until the next Load List; the mark is set only by a load that leaves the list with entries.
void LossAvg::loadList() {
  LossList& list = lossList();
  if (list.ListLoaded) {
    MsgBox("List has already been loaded!", MsgIcon::Question, "Already Done");
    return;
  }
  dropPartialLoad();
  const int from = list.LossCount();
  const float totalBefore = list.LossTotal;
  // Taken before the read: a change while reading makes the stamp differ, never match.
  lossFileStamp_ = fileStamp(findFile(kLossFile));
  try {
    TextReader in = TextReader::fromFile(findFile(kLossFile));
    appendLossRecords(in, list);
  } catch (const std::exception&) {
    if (list.LossCount() > from)
      partialLoad_ = PartialLoad{from, list.LossCount() - from, totalBefore};
    MsgBox("An error has occured finding or loading the file (Loss.Dta), please try again.",
           MsgIcon::Question, "File Error");
    return;
  }
  if (list.LossCount() == 0) return;
  list.ListLoaded = true;
  showSummary();
}

// Entries added by hand since the failed load stay, after those before it; the total is
// theirs again, added up in single precision from the total before the failed load.
void LossAvg::dropPartialLoad() {
  if (!partialLoad_) return;
  const PartialLoad load = *partialLoad_;
  partialLoad_.reset();
  LossList& list = lossList();
  list.erase(load.from, load.count);
  List1.itemsRemoved(load.from, load.count);
  list.LossTotal = load.totalBefore;
  for (int k = load.from; k < list.LossCount(); ++k)
    list.LossTotal = toSingle(list.LossTotal + list.entry(k).amount);
}

// Replaces the file through a temporary file, so that a failure or a crash part-way leaves the
// old list whole; a failure is reported by the facility, naming the file. A file that another
// program has changed since this window loaded or wrote it is replaced only when the user says
// so: a second copy of the program would otherwise lose the entries the first one saved.
void LossAvg::saveList() {
  if (!confirmPrint(app(),
                    joinLines({"You are about to write the Weight Loss List (LOSS.DTA) to disk, "
                               "over-writing the old file.",
                               "", "DO YOU WANT TO CONTINUE?", ""}),
                    "Print List to File"))
    return;
  const std::filesystem::path file = findFile(kLossFile);
  if (lossFileStamp_ && fileStamp(file) != *lossFileStamp_ &&
      !confirmYesNo(app(),
                    "LOSS.DTA was changed by another program since it was loaded or saved. "
                    "Replace it with this list?",
                    "File Changed"))
    return;
  const LossList& list = lossList();
  std::string bytes;
  for (int k = 0; k < list.LossCount(); ++k) {
    const LossEntryView entry = list.entry(k);
    bytes += lossRecord(entry.amount, entry.date);
  }
  replaceFileAtomically(file, bytes);
  lossFileStamp_ = fileStamp(file);
}

// A file of one empty line takes the old file's place in one rename, which removes the old
// one as deleting it first would, but leaves it whole when the new one cannot be written.
void LossAvg::deleteList() {
  if (!confirmPrint(app(),
                    joinLines({"You are about to DELETE the Weight Loss List (LOSS.DTA) on disk, "
                               "creating a new, empty file.",
                               "", "DO YOU WANT TO CONTINUE?", ""}),
                    "Print List to File"))
    return;
  const std::filesystem::path file = findFile(kLossFile);
  replaceFileAtomically(file, "\r\n");
  lossFileStamp_ = fileStamp(file);
}

void LossAvg::printList() {
  if (!confirmPrint(app(),
                    joinLines({"You are about to print the Weight Loss List on your printer.", "",
                               "DO YOU WANT TO CONTINUE?", ""}),
                    "Print List Options"))
    return;
  Printer& printer = app().printer();
  printer.printLine("    ******* Losses and Averages *******");
  printer.printLine("");
  for (int i = 0; i < List1.listCount(); ++i)
    printer.printLine("    Week" + numberText(i + 1) + " -- " + List1.item(i));
  printer.printLine("");
  printer.printLine("For " + Text3.text() + " weeks, you have lost " + Text4.text() + " pounds.");
  printer.printLine("This is an average of " + Text5.text() + " pounds per week.");
  endPrintJob(app(), /*newPage=*/false);
}

// The entries as the list shows them now, each line's amount as the tables keep it.
void LossAvg::showChart() {
  const LossList& held = lossList();
  std::vector<ChartEntry> entries;
  entries.reserve(static_cast<size_t>(held.LossCount()));
  for (int k = 0; k < held.LossCount(); ++k) {
    const LossEntryView e = held.entry(k);
    entries.push_back({std::string(e.date), e.amount});
  }
  app().show<LossChart>().showEntries(std::move(entries), Text3.text(), Text4.text(), Text5.text());
}

void LossAvg::about() {
  MsgBox(
      "This program allows you to input weekly (or daily) weight loss and date.  It will then "
      "total and average your score. "
      "When you are satisfied with the data in the window, write it to disk to be stored in the "
      "file LOSS.DTA \r\n"
      " The next time you run the program, load the stored file and add to it, then re-store it "
      "to disk.  You can print a hard copy any time you wish. \r\n"
      "Enter the correct date and weight loss in the windows and then click the bar.  The rest "
      "will be calculated automatically. \r\n",
      MsgIcon::Information, "About Wt. Loss Avg.");
}

}  // namespace tw
