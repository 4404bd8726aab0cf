#include "calculators/losschart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calculators/chart_layout.h"
#include "common/number_text.h"
#include "common/rounding.h"
#include "lossavg_fixture.h"

namespace tw {
namespace {

using Entries = std::vector<ChartEntry>;

// Entries dated a week apart from Jan 4, 2026, with these amounts.
Entries weeks(const std::vector<double>& amounts) {
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  Entries e;
  for (size_t i = 0; i < amounts.size(); ++i) {
    const size_t week = i % 52;
    e.push_back({std::string(months[week * 12 / 52]) + " " + std::to_string(week % 4 * 7 + 1) +
                     ", " + std::to_string(2026 + i / 52),
                 amounts[i]});
  }
  return e;
}

TEST(ChartTrend, IsTheLeastSquaresSlopeOfTheRunningTotal) {
  struct Case {
    std::vector<double> amounts;
    double slope;
  };
  const Case cases[] = {
      {{-1, -1}, -1},          // totals -1, -2
      {{-2, 1, -1}, 0},        // totals -2, -1, -2: up and back down again
      {{-1, -2, -3, -4}, -3},  // totals -1, -3, -6, -10 against 1..4: -15 / 5
      {{0.5, 0.5, 0.5}, 0.5},  // a steady gain
      {{1e30, -1e30}, -1e30},  // totals 1e30, 0
      // x - 2.5 = -1.5 -.5 .5 1.5 against -.75 -.75 -.75 -1.5: (1.125 + .375 - .375 - 2.25) / 5
      {{-0.75, 0, 0, -0.75}, -0.225},
  };
  for (const Case& c : cases) {
    std::optional<double> slope = trendSlope(weeks(c.amounts));
    ASSERT_TRUE(slope.has_value());
    EXPECT_DOUBLE_EQ(*slope, c.slope) << c.amounts.size();
  }
  EXPECT_FALSE(trendSlope(weeks({-2})).has_value());
  EXPECT_FALSE(trendSlope(Entries{}).has_value());
}

TEST(ChartSummary, NamesTheBoxesAsTheListShowsThemAndTheTrend) {
  EXPECT_EQ(chartSummary(weeks({-1.5, -.75}), " 2", "-2.25", "-1.125"),
            "Weeks:  2  Total: -2.25  Average: -1.125  Trend: -.75 lb/week");
  EXPECT_EQ(chartSummary(weeks({.5, .5, .5}), " 3", " 1.5", " .5"),
            "Weeks:  3  Total:  1.5  Average:  .5  Trend:  .5 lb/week");
  EXPECT_EQ(chartSummary(weeks({-2}), " 1", "-2", "-2"),
            "Weeks:  1  Total: -2  Average: -2  Trend: needs two weeks");
  EXPECT_EQ(chartSummary(Entries{}, "", "", ""), "");
}

TEST(ChartLayout, BarsGoDownForALossAndUpForAGainInHalfCells) {
  // A loss of 2 and a gain of 1 on seven plot rows: the zero line two rows from the top, a
  // quarter pound a half cell on both sides.
  ChartPicture p = layOutChart(weeks({-2, 1}), 30, 9);
  const int left = 3, zero = 2, bottom = 6;
  EXPECT_EQ(p.row(0).substr(0, 5), " 1\xB4 \xB0");
  EXPECT_EQ(p.row(zero).substr(0, 4), " 0\xB4\xC4");
  EXPECT_EQ(p.row(bottom).substr(0, 3), "-2\xB4");
  for (int y = zero + 1; y < bottom; ++y) EXPECT_EQ(p.code(left, y), kLossCell) << y;
  for (int y = 0; y < zero; ++y) EXPECT_EQ(p.code(left + 1, y), kGainCell) << y;
  EXPECT_EQ(p.ink(left, zero + 1), ChartInk::Loss);
  EXPECT_EQ(p.ink(left + 1, 0), ChartInk::Gain);
  // The running total -2, then -1, on its own scale from 0 at the top to -2 at the bottom.
  EXPECT_EQ(p.code(left, bottom), kTotalPoint);
  EXPECT_EQ(p.ink(left, bottom), ChartInk::Total);
  EXPECT_EQ(p.code(left + 1, 3), kTotalPoint);
  EXPECT_EQ(p.row(7).substr(left, 26), "Jan 1, 2026  Jan 8, 2026  ");

  // An odd number of half cells ends in a half block: 1.25 lb is five quarters.
  ChartPicture q = layOutChart(weeks({-1.25, -2, 1}), 30, 9);
  EXPECT_EQ(q.row(0).substr(0, 3), " 1\xB4");
  EXPECT_EQ(q.code(left, 3), kLossCell);
  EXPECT_EQ(q.code(left, 4), kLossCell);
  EXPECT_EQ(q.code(left, 5), kLossHalf);
  EXPECT_EQ(q.code(left, 6), ' ');
}

TEST(ChartLayout, GroupsEntriesWhenTheyOutnumberTheColumns) {
  // 200 weeks of a pound lost each, in 27 columns: each column sums 7 or 8 weeks.
  ChartPicture p = layOutChart(weeks(std::vector<double>(200, -1)), 30, 10);
  EXPECT_EQ(p.row(0).substr(0, 3), " 0\xB4");  // all losses: the zero line on top
  int columns = 0;
  for (int x = 0; x < p.width; ++x)
    if (p.code(x, 1) == kLossCell) ++columns;
  EXPECT_GT(columns, 20);
  EXPECT_EQ(p.code(p.width - 1, 1), kLossCell);  // the last column is used
}

class LossChartTest : public testing::LossAvgTest {
 protected:
  LossChart& chart(const Entries& entries, const std::string& weeks = "",
                   const std::string& total = "", const std::string& average = "") {
    LossChart& c = app->show<LossChart>();
    c.showEntries(entries, weeks, total, average);
    return c;
  }
};

TEST_F(LossChartTest, ImagesOfTypicalLists) {
  struct Case {
    const char* name;
    std::vector<double> amounts;
  };
  std::vector<double> year;
  for (int i = 0; i < 52; ++i) year.push_back(i % 9 == 4 ? 0.5 : -1.0 + (i % 5) * 0.25);
  std::vector<double> long_list;
  for (int i = 0; i < 300; ++i) long_list.push_back(i % 3 == 0 ? 0.5 : -1);
  const Case cases[] = {
      {"losschart_empty", {}},
      {"losschart_one", {-2}},
      {"losschart_two", {-1.5, -.75}},
      {"losschart_loss_then_gain", {-2, 1}},
      {"losschart_all_losses", {-3, -2.5, -2, -1.5, -1, -.5, -.25, -1.75}},
      {"losschart_year", year},
      {"losschart_more_than_columns", long_list},
      {"losschart_huge", {-1, 1e30, -2}},
      {"losschart_zero", {0, 0, -1, 0}},
  };
  for (const Case& c : cases) {
    // The boxes as the list fills them.
    double total = 0;
    for (double a : c.amounts) total = toSingle(total + a);
    const auto n = static_cast<double>(c.amounts.size());
    LossChart& f =
        chart(weeks(c.amounts), numberText(n), numberText(total), numberText(toSingle(total / n)));
    expectGoldenImage(c.name, f);
  }
}

TEST_F(LossChartTest, F8ShowsTheListAsItIsAndEscReturnsToIt) {
  LossAvg& list = open();
  add(list, "Dec 7, 2026", {"-1.5", "-.75", "1"});
  const auto before = lines(list);
  send({key(Key::F8)});
  LossChart* c = app->find<LossChart>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(app->activeForm(), c);
  EXPECT_EQ(c->Caption, "Weight Change Chart");
  EXPECT_EQ(c->Label1.caption(),
            "Weeks:  3  Total: -1.25  Average: -.4166667  Trend:  .125 lb/week");

  send({key(Key::Escape)});
  EXPECT_EQ(app->find<LossChart>(), nullptr);
  EXPECT_EQ(app->activeForm(), &list);
  EXPECT_EQ(lines(list), before);
  EXPECT_EQ(summary(list), (std::vector<std::string>{" 3", "-1.25", "-.4166667"}));

  // Exit from its menu closes it the same way.
  send({key(Key::F8)});
  menu('f', 'x');
  EXPECT_EQ(app->find<LossChart>(), nullptr);
  EXPECT_EQ(app->activeForm(), &list);
}

TEST_F(LossChartTest, PrintChartPrintsTheImageAndAPageAtOnce) {
  LossChart& c = chart(weeks({-2, 1, -1}), " 3", "-2", "-.6666667");
  menu('f', 'p');
  EXPECT_TRUE(messages().empty());  // no question
  ASSERT_EQ(printer.jobs.size(), 1u);
  const std::string& job = printer.jobs[0];
  ASSERT_EQ(job.back(), '\f');
  // The image row by row, the bars in their printed characters.
  EXPECT_NE(job.find(" Weight Change Chart "), std::string::npos);
  EXPECT_NE(job.find('='), std::string::npos);  // full blocks of the losses
  EXPECT_NE(job.find('#'), std::string::npos);  // shaded blocks of the gain
  EXPECT_EQ(std::count(job.begin(), job.end(), '\n'), c.Height);
}

}  // namespace
}  // namespace tw
