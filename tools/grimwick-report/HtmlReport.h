#pragma once

#include <string>

#include "tools/grimwick-report/AnalyticsReport.h"

namespace GrimwickTools {

// The report as one HTML page with its charts in inline SVG and its style inline: it opens from a
// mail attachment or a shared folder, and its content security policy forbids it to fetch or run
// anything, so names from a sink cannot turn into markup that does.
class HtmlReport {
 public:
  static std::string Render(const AnalyticsReport& report);
};

}  // namespace GrimwickTools
