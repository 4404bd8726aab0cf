/*
 * Shows the weight changes as a picture in a window and prints that window. showEntries keeps the
 * entries, lays them out as a picture and sets the summary caption; ChartView::draw then only
 * copies the finished picture to the screen, cell by cell. Load puts up an empty chart, so entries
 * handed over before Load runs are replaced by none.
 */
#include "calculators/losschart.h"

#include "facility/app.h"
#include "facility/theme.h"
#include "shell/dialogs.h"
#include "shell/doc1form.h"

namespace tw {

void ChartView::draw(ScreenBuffer& s, Rect r, bool, const Theme& t) const {
  s.fill(r, ' ', t.window);
  const ChartPicture& p = picture_;
  // The smaller bound wins: a picture larger than the rectangle is cut off at the right and
  // bottom, and a smaller one leaves the blanks just filled in.
  for (int y = 0; y < std::min(p.height, r.height); ++y) {
    for (int x = 0; x < std::min(p.width, r.width); ++x) {
      Attr a = t.label;
      switch (p.ink(x, y)) {
        case ChartInk::Text:
          a = t.label;
          break;
        case ChartInk::Axis:
          a = t.chartAxis;
          break;
        case ChartInk::Loss:
          a = t.chartLoss;
          break;
        case ChartInk::Gain:
          a = t.chartGain;
          break;
        case ChartInk::Total:
          a = t.chartTotal;
          break;
      }
      s.put(r.left + x, r.top + y, p.code(x, y), a);
    }
  }
}

LossChart::LossChart()
    : Form({.name = "LossChart",
            .top = 0,
            .left = 0,
            .height = 23,
            .width = 78,
            .caption = "Weight Change Chart"}) {
  MprintChart.onClick = [this] { printChart(); };
  Mexit.onClick = [this] { close(); };
  onEscape = [this] { close(); };
  MchartHelp.onClick = [this] { showDocument(app(), "LossChart.Doc"); };
}

void LossChart::Load() {
  centre();
  showEntries({}, "", "", "");
}

void LossChart::showEntries(std::vector<ChartEntry> entries, const std::string& weeks,
                            const std::string& total, const std::string& average) {
  // Stored first, because the layout and the summary below both read entries_; the parameter has
  // been moved from.
  entries_ = std::move(entries);
  Chart1.setPicture(layOutChart(entries_, Chart1.width, Chart1.height));
  Label1.setCaption(chartSummary(entries_, weeks, total, average));
}

// Printed at once, as the window shows it, on a page of its own.
void LossChart::printChart() {
  try {
    printImage(*this);
    Printer& printer = app().printer();
    printer.newPage();
    printer.endDoc();
  } catch (const std::exception&) {
    formNotPrinted(app());
  }
}

void LossChart::close() {
  closeToolWindow(*this, false);
}

}  // namespace tw
