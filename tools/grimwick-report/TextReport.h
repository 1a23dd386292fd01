#pragma once

#include <ostream>

#include "tools/grimwick-report/AnalyticsReport.h"

namespace GrimwickTools {

// The report as plain text tables, for a terminal or a mail.
class TextReport {
 public:
  // The first lines only: how much was read, the bad lines and the sinks that could not be read.
  static void PrintSummary(const AnalyticsReport& report, std::ostream& out);
  // The summary and every table.
  static void Print(const AnalyticsReport& report, std::ostream& out);
};

}  // namespace GrimwickTools
