#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace GrimwickTools {

// Bar charts as inline SVG, for a page that must show without fetching anything. Every bar is a
// <rect> that carries what it shows (data-chart, data-group, data-series, data-value) and a <title>
// for the pointer, and its number is written beside it, so the page reads without hovering and a
// test can check the figures. Labels are escaped here; callers pass plain text.
class SvgChart {
 public:
  struct Series {
    std::string name;
    std::string colour;  // a CSS colour
  };
  struct Group {
    std::string label;
    std::vector<std::int64_t> values;  // one per series; negative values draw as 0
  };

  // One cluster of upright bars per group, one bar per series.
  static std::string Columns(std::string_view id, const std::vector<Series>& series, const std::vector<Group>& groups);
  // One row per group, its series stacked left to right, the row's total at its end.
  static std::string StackedRows(std::string_view id, const std::vector<Series>& series,
                                 const std::vector<Group>& groups);
  // `text` escaped for HTML and XML text and attribute values.
  static std::string Escape(std::string_view text);
};

}  // namespace GrimwickTools
