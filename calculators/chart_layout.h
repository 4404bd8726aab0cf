#pragma once
// The picture of the weight-loss list as a chart: a bar for each week's change from a zero
// line (down for a loss, up for a gain, in half-cell steps), the running total as a line of
// points on its own scale, the pounds at the top, the zero and the bottom of the axis, the
// first and last dates under it, and a legend. The picture is cells of PC codes with the ink
// each is drawn in; the chart window paints them in its colours.
//
//   ChartPicture p = layOutChart(entries, 76, 18);
//   p.row(0);   // the top row as PC codes

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tw {

struct ChartEntry {
  std::string date;
  double amount = 0;  // pounds: negative for a loss
};

enum class ChartInk : uint8_t { Text, Axis, Loss, Gain, Total };

struct ChartPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> codes;  // row by row
  std::vector<ChartInk> inks;

  uint8_t code(int x, int y) const { return codes[index(x, y)]; }
  ChartInk ink(int x, int y) const { return inks[index(x, y)]; }
  // Row y as PC codes, exactly width bytes.
  std::string row(int y) const;

 private:
  size_t index(int x, int y) const { return static_cast<size_t>(y * width + x); }
};

// The PC codes the chart draws with. A full block prints as "=", the light shade as "#" and
// the bullet as "*", so a printed chart still tells losses, gains and the total apart.
inline constexpr uint8_t kLossCell = 219, kLossHalf = 223;  // full block, upper half
inline constexpr uint8_t kGainCell = 176, kGainHalf = 220;  // light shade, lower half
inline constexpr uint8_t kTotalPoint = 7;                   // bullet
inline constexpr uint8_t kZeroLine = 196, kAxisLine = 179, kAxisTick = 180;

// The chart of the entries in an area of width x height cells: the plot on every row but the
// last two, then the row of dates, then the legend. With more entries than the plot has
// columns, consecutive entries share a column and their amounts are summed. Needs at least
// 20 x 5 cells. With no entries, the area says so.
ChartPicture layOutChart(std::span<const ChartEntry> entries, int width, int height);

// The least-squares slope of the running total (summed in double precision) against the
// entry number 1, 2, ..., n, in pounds per entry; none for fewer than two entries.
std::optional<double> trendSlope(std::span<const ChartEntry> entries);

// The line under the chart, from the list's Weeks, Total pounds and Average boxes and the
// trend of the entries.
std::string chartSummary(std::span<const ChartEntry> entries, const std::string& weeks,
                         const std::string& total, const std::string& average);

inline constexpr const char* kEmptyChartText = "The list is empty: add or load weeks first.";

}  // namespace tw
