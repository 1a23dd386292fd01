#pragma once

#include <string>
#include <vector>

#include "tools/grimwick-report/AnalyticsReport.h"

namespace GrimwickTools {

// Feeds sinks to a report line by line. A folder stands for every sink under it (files ending in
// .jsonl or .ndjson, in name order); a file named on its own is read whatever its name.
class SinkReader {
 public:
  // The files `inputs` stand for, each once. Inputs that do not exist, and folders without a sink, go
  // to `problems` ("<path>: <why>").
  static std::vector<std::string> Expand(const std::vector<std::string>& inputs, std::vector<std::string>& problems);

  // Reads one sink to its end. False when it could not be opened or read to the end (the report says
  // why; what was read before counts).
  static bool Read(const std::string& path, AnalyticsReport& report);
};

}  // namespace GrimwickTools
