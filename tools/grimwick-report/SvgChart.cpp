/*
 * Draws two kinds of bar chart as SVG text: upright bars side by side in groups, and rows of
 * stacked segments. Each chart first finds its largest figure to fix the scale, then writes the
 * frame, the legend and the bars in one pass over the groups. Values are matched to series by
 * position. Bar() and Legend() are shared, and names, labels, colours and ids pass through
 * Escape() on their way into the markup.
 */
#include "tools/grimwick-report/SvgChart.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iterator>
#include <sstream>

namespace GrimwickTools {

namespace {

// Room kept above the plot in both charts, whether or not a legend is drawn.
constexpr int kLegendHeight = 28;

// A round number at least `value`, for the top of an axis: 1, 2 or 5 times a power of ten.
double NiceCeiling(double value) {
  if (value <= 0) return 1;
  // The power of ten at or below the value: 22.5 gives 10, and the steps 10, 20, 50 are tried
  // until 50 covers it.
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  for (double step : {1.0, 2.0, 5.0, 10.0}) {
    if (step * power >= value) return step * power;
  }
  return 10 * power;
}

std::string Number(double value) {
  std::ostringstream out;
  // The stream's default of six digits would round larger coordinates.
  out.precision(15);
  out << value;
  return out.str();
}

// Long numbers are grouped by thousands with thin spaces, as a reader scans them.
std::string Grouped(std::int64_t value) {
  std::string digits = std::to_string(value);
  const std::size_t start = digits[0] == '-' ? 1 : 0;
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Breaks fall where a multiple of three digits remains: 1234567 is split after the 1 and the
    // 4. Comparing with `start` keeps a space from following the minus sign in -123456.
    if (i > start && (digits.size() - i) % 3 == 0) out += "\xE2\x80\x89";
    out += digits[i];
  }
  return out;
}

// Short enough to sit over a bar or beside an axis: 950, 4.2k, 12k, 3.1M, 7G, up to the 64-bit limit.
// The exact figure is in the bar's title and data-value.
std::string Compact(double value) {
  const bool negative = value < 0;
  double magnitude = negative ? -value : value;
  if (magnitude < 1000) return Grouped(static_cast<std::int64_t>(value));
  const char* const units[] = {"k", "M", "G", "T", "P", "E"};
  std::size_t unit = 0;
  magnitude /= 1000;
  // The bound is 999.5, not 1000, because rounding comes later: 999600 would print as "1000k" and
  // becomes "1.0M" instead.
  while (magnitude >= 999.5 && unit + 1 < std::size(units)) {
    magnitude /= 1000;
    ++unit;
  }
  std::ostringstream out;
  // One decimal only below 9.95, for the same reason: 4200 gives "4.2k", while 9960 gives "10k"
  // and not "10.0k".
  out << (negative ? "-" : "") << std::fixed << std::setprecision(magnitude < 9.95 ? 1 : 0) << magnitude << units[unit];
  return out.str();
}

void Legend(std::ostream& out, const std::vector<SvgChart::Series>& series, int left) {
  int x = left;
  for (const auto& s : series) {
    out << "<rect x=\"" << x << "\" y=\"8\" width=\"12\" height=\"12\" rx=\"2\" fill=\"" << SvgChart::Escape(s.colour)
        << "\"/><text x=\"" << x + 16 << "\" y=\"18\" class=\"legend\">" << SvgChart::Escape(s.name) << "</text>";
    // SVG does not lay out text, so the width is estimated: 30 for the swatch and gaps plus 8 for
    // each byte of the name. Names outside ASCII get more room than they need.
    x += 30 + static_cast<int>(s.name.size()) * 8;
  }
}

// Takes geometry already worked out by the chart. The exact value goes into data-value and the
// title, whatever the rounded label beside the bar says.
void Bar(std::ostream& out, std::string_view id, const std::string& group, const SvgChart::Series& series,
         std::int64_t value, double x, double y, double width, double height) {
  out << "<rect class=\"bar\" data-chart=\"" << SvgChart::Escape(id) << "\" data-group=\"" << SvgChart::Escape(group)
      << "\" data-series=\"" << SvgChart::Escape(series.name) << "\" data-value=\"" << value << "\" x=\"" << Number(x)
      << "\" y=\"" << Number(y) << "\" width=\"" << Number(width) << "\" height=\"" << Number(height) << "\" fill=\""
      << SvgChart::Escape(series.colour) << "\"><title>" << SvgChart::Escape(group) << ", "
      << SvgChart::Escape(series.name) << ": " << value << "</title></rect>";
}

}  // namespace

// Covers both kinds of quote, so the result fits element text and quoted attributes alike. It must
// be applied once: a second pass would turn "&lt;" into "&amp;lt;".
std::string SvgChart::Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// Each group gets a slot of equal width with its bars centred in it. All heights are measured
// against the top grid line, not against the highest bar.
std::string SvgChart::Columns(std::string_view id, const std::vector<Series>& series, const std::vector<Group>& groups) {
  constexpr int kLeft = 56, kRight = 16, kPlot = 200, kBottom = 36, kGap = 2, kGroupGap = 22, kMinGroup = 64;
  // A lone series gets wide bars; a group is never narrower than its label.
  const int kBar = series.size() <= 2 ? 28 : 18;
  // The last bar has no gap after it. Three series give 3 * 20 - 2 = 58, and a group width of
  // max(64, 58 + 22) = 80.
  const int barsWidth = static_cast<int>(series.size()) * (kBar + kGap) - kGap;
  const int groupWidth = std::max(kMinGroup, barsWidth + kGroupGap);
  // Few groups still leave a chart 480 wide: four groups of 80 need only 56 + 320 + 16 = 392.
  const int width = std::max(480, kLeft + static_cast<int>(groups.size()) * groupWidth + kRight);
  const int top = kLegendHeight + 16;
  const int height = top + kPlot + kBottom;
  // Starting from 0 keeps the axis based at zero, even when no value is positive.
  std::int64_t most = 0;
  for (const auto& g : groups) {
    for (std::int64_t v : g.values) most = std::max(most, v);
  }
  // Whole, round steps between the grid lines, as few as cover the highest bar.
  const double step = std::max(1.0, NiceCeiling(static_cast<double>(most) / 4));
  const int ticks = std::max(1, static_cast<int>(std::ceil(static_cast<double>(most) / step)));
  const double axisTop = step * ticks;

  std::ostringstream out;
  out << "<svg class=\"chart\" id=\"" << Escape(id) << "\" width=\"" << width
      << "\" height=\"" << height << "\" viewBox=\"0 0 " << width << " " << height << "\" role=\"img\">";
  Legend(out, series, kLeft);
  for (int tick = 0; tick <= ticks; ++tick) {
    // SVG's y grows downwards, so tick 0 lies at the bottom of the plot and the last tick at
    // `top`.
    const double y = top + kPlot - kPlot * tick / static_cast<double>(ticks);
    out << "<line class=\"grid\" x1=\"" << kLeft << "\" x2=\"" << width - kRight << "\" y1=\"" << Number(y)
        << "\" y2=\"" << Number(y) << "\"/><text class=\"axis\" x=\"" << kLeft - 6 << "\" y=\"" << Number(y + 4)
        << "\" text-anchor=\"end\">" << Compact(step * tick) << "</text>";
  }
  for (std::size_t gi = 0; gi < groups.size(); ++gi) {
    const Group& g = groups[gi];
    const double x0 = kLeft + (groupWidth - barsWidth) / 2.0 + static_cast<double>(gi) * groupWidth;
    // Stops at the shorter list: a group with fewer values leaves slots empty, and values without
    // a series are not drawn.
    for (std::size_t si = 0; si < series.size() && si < g.values.size(); ++si) {
      const std::int64_t value = g.values[si];
      // On an axis up to 100 a value of 90 is 180 high out of 200. Zero and negative values get a
      // flat bar but keep their label.
      const double h = value > 0 ? kPlot * static_cast<double>(value) / axisTop : 0;
      const double x = x0 + static_cast<double>(si) * (kBar + kGap);
      Bar(out, id, g.label, series[si], value, x, top + kPlot - h, kBar, h);
      out << "<text class=\"value\" x=\"" << Number(x + kBar / 2.0) << "\" y=\"" << Number(top + kPlot - h - 4)
          << "\" text-anchor=\"middle\">" << Compact(static_cast<double>(value)) << "</text>";
    }
    out << "<text class=\"label\" x=\"" << Number(x0 + barsWidth / 2.0) << "\" y=\""
        << top + kPlot + 20 << "\" text-anchor=\"middle\">" << Escape(g.label) << "</text>";
  }
  out << "</svg>";
  return out.str();
}

// One row per group, with its segments laid end to end. All rows share one scale, so their lengths
// can be compared.
std::string SvgChart::StackedRows(std::string_view id, const std::vector<Series>& series,
                                  const std::vector<Group>& groups) {
  constexpr int kLabel = 260, kPlot = 640, kTotal = 110, kRow = 26, kBarHeight = 18;
  const int width = kLabel + kPlot + kTotal;
  const int top = kLegendHeight + 8;
  // Without groups the picture still has the height of one row.
  const int height = top + std::max<int>(1, static_cast<int>(groups.size())) * kRow + 8;
  std::int64_t most = 0;
  for (const auto& g : groups) {
    std::int64_t total = 0;
    for (std::int64_t v : g.values) {
      // Only positive values count, as in the drawing loop. A sum beyond 64 bits is held at the
      // maximum instead of wrapping to a negative total.
      if (v > 0 && __builtin_add_overflow(total, v, &total)) total = INT64_MAX;
    }
    most = std::max(most, total);
  }
  // The longest row fills the plot: if the largest total is 120, a row of 30 is 160 wide out of
  // 640. The zero case avoids a division by zero.
  const double scale = most > 0 ? kPlot / static_cast<double>(most) : 0;

  std::ostringstream out;
  out << "<svg class=\"chart\" id=\"" << Escape(id) << "\" width=\"" << width
      << "\" height=\"" << height << "\" viewBox=\"0 0 " << width << " " << height << "\" role=\"img\">";
  // A lone series needs no key to its colour.
  if (series.size() > 1) Legend(out, series, 8);
  for (std::size_t gi = 0; gi < groups.size(); ++gi) {
    const Group& g = groups[gi];
    const double y = top + static_cast<double>(gi) * kRow;
    out << "<text class=\"label\" x=\"" << kLabel - 8 << "\" y=\"" << Number(y + 14) << "\" text-anchor=\"end\">"
        << Escape(g.label) << "</text>";
    double x = kLabel;
    std::int64_t total = 0;
    for (std::size_t si = 0; si < series.size() && si < g.values.size(); ++si) {
      const std::int64_t value = g.values[si];
      // Skipped before x moves, so the neighbouring segments touch.
      if (value <= 0) continue;
      if (__builtin_add_overflow(total, value, &total)) total = INT64_MAX;
      const double w = static_cast<double>(value) * scale;
      Bar(out, id, g.label, series[si], value, x, y, w, kBarHeight);
      x += w;
    }
    // The total follows the end of its own row; kTotal keeps room for it to the right of the
    // longest one.
    out << "<text class=\"value\" x=\"" << Number(x + 6) << "\" y=\"" << Number(y + 14) << "\">" << Grouped(total)
        << "</text>";
  }
  out << "</svg>";
  return out.str();
}

}  // namespace GrimwickTools
