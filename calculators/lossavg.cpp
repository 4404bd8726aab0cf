#include "calculators/lossavg.h"

#include <utility>

#include "calculators/losschart.h"
#include "common/date_text.h"
#include "common/file_io.h"
#include "common/number_text.h"
#include "common/rounding.h"
#include "facility/app.h"
#include "shell/dialogs.h"

namespace tw {

LossAvg::LossAvg()
    : Form({.name = "LossAvg",
            .top = 0,
            .left = 0,
            // The list and the summary boxes end on the seventeenth row below the menu bar.
            .height = 20,
            .width = 76,
            .caption = "Wt. Loss Average List"}) {
  setTabOrder({&List1, &Text1, &Text2, &Command1, &Text3, &Text4, &Text5});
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
  LossList& list = lossList();
  list.entries.clear();
  list.LossTotal = 0;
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
  List1.addItem(Text1.text() + "  =  " + Text2.text());
  lossList().add(Text1.text(), numberValue(Text2.text()));
  showSummary();
}

// Appends the file's entries after those already listed. Entries read before a failure stay;
// the mark is set only by a load that leaves the list with entries.
void LossAvg::loadList() {
  LossList& list = lossList();
  if (list.ListLoaded) {
    MsgBox("List has already been loaded!", MsgIcon::Question, "Already Done");
    return;
  }
  try {
    TextReader in = TextReader::fromFile(findFile(kLossFile));
    while (!in.atEnd()) {
      LossEntry record = readLossRecord(in);
      List1.addItem(record.date + "  =  " + numberText(record.amount));
      list.add(std::move(record.date), record.amount);
    }
  } catch (const std::exception&) {
    MsgBox("An error has occured finding or loading the file (Loss.Dta), please try again.",
           MsgIcon::Question, "File Error");
    return;
  }
  if (list.LossCount() == 0) return;
  list.ListLoaded = true;
  showSummary();
}

// Replaces the file through a temporary file, so that a failure or a crash part-way leaves the
// old list whole; a failure is reported by the facility, naming the file.
void LossAvg::saveList() {
  if (!confirmPrint(app(),
                    joinLines({"You are about to write the Weight Loss List (LOSS.DTA) to disk, "
                               "over-writing the old file.",
                               "", "DO YOU WANT TO CONTINUE?", ""}),
                    "Print List to File"))
    return;
  std::string bytes;
  for (const LossEntry& entry : lossList().entries) bytes += lossRecord(entry.amount, entry.date);
  replaceFileAtomically(findFile(kLossFile), bytes);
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
  replaceFileAtomically(findFile(kLossFile), "\r\n");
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
  const std::vector<LossEntry>& held = lossList().entries;
  std::vector<ChartEntry> entries;
  entries.reserve(held.size());
  for (const LossEntry& e : held) entries.push_back({e.date, e.amount});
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
