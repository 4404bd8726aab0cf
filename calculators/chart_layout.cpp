#include "calculators/chart_layout.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "common/number_text.h"
#include "common/rounding.h"

namespace tw {

std::string ChartPicture::row(int y) const {
  return {codes.begin() + static_cast<std::ptrdiff_t>(index(0, y)),
          codes.begin() + static_cast<std::ptrdiff_t>(index(0, y) + static_cast<size_t>(width))};
}

namespace {

// A sum past the largest double stays the largest, so an absurd amount still draws.
double finite(double v) {
  if (std::isnan(v)) return 0;
  return std::isinf(v) ? std::copysign(DBL_MAX, v) : v;
}

// A number text without the blank that stands for a plus sign.
std::string bareNumber(double v) {
  std::string t = numberText(toSingle(v));
  if (!t.empty() && t.front() == ' ') t.erase(0, 1);
  return t;
}

struct Columns {
  std::vector<double> amount;  // the change of the entries in the column
  std::vector<double> total;   // the running total after its last entry
};

// One column per entry, or consecutive entries summed when there are more than columns.
Columns group(std::span<const ChartEntry> entries, int columns) {
  const auto n = static_cast<int64_t>(entries.size());
  const int64_t used = std::min<int64_t>(n, columns);
  Columns c;
  c.amount.reserve(static_cast<size_t>(used));
  c.total.reserve(static_cast<size_t>(used));
  double running = 0;
  for (int64_t col = 0; col < used; ++col) {
    const int64_t from = col * n / used, to = (col + 1) * n / used;
    double sum = 0;
    for (int64_t i = from; i < to; ++i) {
      sum += entries[static_cast<size_t>(i)].amount;
      running += entries[static_cast<size_t>(i)].amount;
    }
    c.amount.push_back(finite(sum));
    c.total.push_back(finite(running));
  }
  return c;
}

// The vertical axis: the zero line's row and the pounds per half cell, both sides sharing
// one scale so that a loss and a gain of a pound are bars of one length.
struct Axis {
  int zero = 0;          // row of the zero line
  double step = 1;       // pounds per half cell
  int up = 0, down = 0;  // half cells above and below the zero line
  double top() const { return up * step; }
  double bottom() const { return -down * step; }
};

Axis makeAxis(const Columns& c, int rows) {
  double gain = 0, loss = 0;
  for (double a : c.amount) {
    gain = std::max(gain, a);
    loss = std::max(loss, -a);
  }
  Axis axis;
  if (gain == 0 && loss == 0)
    axis.zero = rows / 2;
  else if (loss == 0)
    axis.zero = rows - 1;
  else if (gain == 0)
    axis.zero = 0;
  else  // halves, so that the sum cannot overflow
    axis.zero =
        std::clamp(static_cast<int>(std::lround((rows - 1) * (gain / 2) / (gain / 2 + loss / 2))),
                   1, rows - 2);
  axis.up = 2 * axis.zero;
  axis.down = 2 * (rows - 1 - axis.zero);
  double step = 0;
  if (axis.up > 0) step = std::max(step, gain / axis.up);
  if (axis.down > 0) step = std::max(step, loss / axis.down);
  axis.step = step > 0 ? step : 1;
  return axis;
}

struct Canvas {
  ChartPicture& p;
  void put(int x, int y, uint8_t code, ChartInk ink) {
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) return;
    const auto i = static_cast<size_t>(y * p.width + x);
    p.codes[i] = code;
    p.inks[i] = ink;
  }
  void text(int x, int y, const std::string& s, ChartInk ink = ChartInk::Text) {
    for (size_t i = 0; i < s.size(); ++i)
      put(x + static_cast<int>(i), y, static_cast<uint8_t>(s[i]), ink);
  }
};

int halfCells(double amount, double step, int room) {
  if (amount == 0) return 0;
  // A change too small for half a cell still shows as one.
  const double halves = std::max(1.0, std::round(std::fabs(amount) / step));
  return static_cast<int>(std::min<double>(halves, room));
}

}  // namespace

ChartPicture layOutChart(std::span<const ChartEntry> entries, int width, int height) {
  ChartPicture p;
  p.width = width;
  p.height = height;
  p.codes.assign(static_cast<size_t>(width * height), ' ');
  p.inks.assign(p.codes.size(), ChartInk::Text);
  Canvas canvas{p};
  const int rows = height - 2;
  if (entries.empty()) {
    const auto len = static_cast<int>(std::string_view(kEmptyChartText).size());
    canvas.text(std::max(0, (width - len) / 2), rows / 2, kEmptyChartText);
    return p;
  }

  // The labels' width decides the plot's, which decides the grouping and so the labels: a
  // few rounds settle it, since a label is at most 13 characters.
  int labelWidth = 2;
  Columns cols;
  Axis axis;
  std::string topLabel, zeroLabel = numberText(0), bottomLabel;
  for (int round = 0; round < 4; ++round) {
    cols = group(entries, width - labelWidth - 1);
    axis = makeAxis(cols, rows);
    topLabel = axis.zero > 0 ? numberText(toSingle(axis.top())) : "";
    bottomLabel = axis.zero < rows - 1 ? numberText(toSingle(axis.bottom())) : "";
    const int needed =
        static_cast<int>(std::max({topLabel.size(), bottomLabel.size(), zeroLabel.size()}));
    if (needed <= labelWidth) break;
    labelWidth = needed;
  }
  const int left = labelWidth + 1;  // the plot's first column
  const int plotWidth = width - left;

  // The axis with its three labels, and the zero line.
  for (int y = 0; y < rows; ++y) canvas.put(labelWidth, y, kAxisLine, ChartInk::Axis);
  auto label = [&](int y, const std::string& text) {
    if (text.empty()) return;
    canvas.text(labelWidth - static_cast<int>(text.size()), y, text);
    canvas.put(labelWidth, y, kAxisTick, ChartInk::Axis);
  };
  label(0, topLabel);
  label(rows - 1, bottomLabel);
  label(axis.zero, zeroLabel);
  for (int x = left; x < width; ++x) canvas.put(x, axis.zero, kZeroLine, ChartInk::Axis);

  // The bars.
  for (size_t c = 0; c < cols.amount.size(); ++c) {
    const int x = left + static_cast<int>(c);
    const double a = cols.amount[c];
    if (a > 0) {
      const int halves = halfCells(a, axis.step, axis.up);
      for (int i = 0; i < halves / 2; ++i)
        canvas.put(x, axis.zero - 1 - i, kGainCell, ChartInk::Gain);
      if (halves % 2 != 0) canvas.put(x, axis.zero - 1 - halves / 2, kGainHalf, ChartInk::Gain);
    } else if (a < 0) {
      const int halves = halfCells(a, axis.step, axis.down);
      for (int i = 0; i < halves / 2; ++i)
        canvas.put(x, axis.zero + 1 + i, kLossCell, ChartInk::Loss);
      if (halves % 2 != 0) canvas.put(x, axis.zero + 1 + halves / 2, kLossHalf, ChartInk::Loss);
    }
  }

  // The running total over the bars, on a scale of its own that takes in zero.
  double lo = 0, hi = 0;
  for (double t : cols.total) {
    lo = std::min(lo, t);
    hi = std::max(hi, t);
  }
  for (size_t c = 0; c < cols.total.size(); ++c) {
    int y = axis.zero;
    if (hi > lo)
      y = static_cast<int>(
          std::lround((hi / 2 - cols.total[c] / 2) / (hi / 2 - lo / 2) * (rows - 1)));
    canvas.put(left + static_cast<int>(c), y, kTotalPoint, ChartInk::Total);
  }

  // The first and the last date under the plot, the last ending under its column.
  const std::string& first = entries.front().date;
  canvas.text(left, rows, first.substr(0, static_cast<size_t>(plotWidth)));
  if (entries.size() > 1) {
    const std::string& last = entries.back().date;
    const int end = left + static_cast<int>(cols.amount.size());  // one past the last column
    const int start =
        std::max(end - static_cast<int>(last.size()), left + static_cast<int>(first.size()) + 2);
    if (start < width) canvas.text(start, rows, last.substr(0, static_cast<size_t>(width - start)));
  }

  // The legend, which gives the total's scale.
  int x = left;
  auto key = [&](uint8_t code, ChartInk ink, const std::string& text) {
    canvas.put(x, rows + 1, code, ink);
    canvas.text(x + 1, rows + 1, text);
    x += 1 + static_cast<int>(text.size());
  };
  key(kLossCell, ChartInk::Loss, " loss  ");
  key(kGainCell, ChartInk::Gain, " gain  ");
  key(kTotalPoint, ChartInk::Total,
      " running total: top " + bareNumber(hi) + ", bottom " + bareNumber(lo));
  return p;
}

std::optional<double> trendSlope(std::span<const ChartEntry> entries) {
  const auto n = static_cast<double>(entries.size());
  if (entries.size() < 2) return std::nullopt;
  // With x = 1..n, the sum of (x - mean x) y over the sum of (x - mean x)^2; the second is
  // n (n^2 - 1) / 12.
  const double meanX = (n + 1) / 2;
  double running = 0, sum = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    running += entries[i].amount;
    sum += (static_cast<double>(i + 1) - meanX) * running;
  }
  return sum / (n * (n * n - 1) / 12);
}

std::string chartSummary(std::span<const ChartEntry> entries, const std::string& weeks,
                         const std::string& total, const std::string& average) {
  if (entries.empty()) return "";
  std::string line =
      "Weeks: " + weeks + "  Total: " + total + "  Average: " + average + "  Trend: ";
  if (std::optional<double> slope = trendSlope(entries))
    line += numberText(toSingle(*slope)) + " lb/week";
  else
    line += "needs two weeks";
  return line;
}

}  // namespace tw
