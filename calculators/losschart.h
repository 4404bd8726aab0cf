#pragma once
// The weight-loss list as a chart: each entry's change as a bar, the running total as a line
// of points, and a summary line with the trend. Opened by F8 from the list with the entries
// it holds at that moment; it keeps its own copy, so the list is never changed by it.

#include <string>
#include <vector>

#include "calculators/chart_layout.h"
#include "facility/form.h"

namespace tw {

// A control that shows a chart picture in the theme's chart colours.
class ChartView : public Control {
 public:
  ChartView(Form* owner, ControlDesign design) : Control(owner, ControlKind::Picture, design) {}
  void setPicture(ChartPicture picture) { picture_ = std::move(picture); }
  const ChartPicture& picture() const { return picture_; }
  void draw(ScreenBuffer& screen, Rect rect, bool focused, const Theme& theme) const override;

 private:
  ChartPicture picture_;
};

class LossChart : public Form {
 public:
  LossChart();
  void Load() override;

  // Shows these entries, with the list's Weeks, Total pounds and Average box texts.
  void showEntries(std::vector<ChartEntry> entries, const std::string& weeks,
                   const std::string& total, const std::string& average);

  // clang-format off
  ChartView Chart1{this, {.name = "Chart1", .top = 0, .left = 0, .height = 18, .width = 76}};
  Label Label1{this, {.name = "Label1", .top = 18, .left = 0, .height = 2, .width = 76}};

  MenuTitle Mfile{this, {.name = "Mfile", .caption = "&File"}};
  MenuItem MprintChart{&Mfile, {.name = "MprintChart", .caption = "&Print Chart"}};
  MenuItem Mexit{&Mfile, {.name = "Mexit", .caption = "E&xit"}};
  MenuTitle Mhelp{this, {.name = "Mhelp", .caption = "&Help"}};
  MenuItem MchartHelp{&Mhelp, {.name = "MchartHelp", .caption = "&Chart Help",
                               .shortcut = Key::F1}};
  // clang-format on

 private:
  void printChart();
  void close();

  std::vector<ChartEntry> entries_;
};

}  // namespace tw
