#pragma once

#include <string>
#include <string_view>

#include "tools/grimwick-report/AnalyticsEvent.h"

namespace GrimwickTools {

// Reads one sink line into an AnalyticsEvent without building a JSON tree (JsonScanner): only the fields of the
// event's shape are kept, anything else on the line is walked over. A line that is not JSON, not
// UTF-8, or not of that shape (wrong types, a parameter without a name or with two values) is refused
// with a one-line reason fit to print.
class EventParser {
 public:
  static constexpr std::size_t kMaxParameters = 256;
  static constexpr int kMaxNesting = 64;

  // True when `line` is an event; otherwise `error` says why not.
  bool Parse(std::string_view line, AnalyticsEvent& event, std::string& error);

 private:
  std::string _text;  // the text being read, kept from line to line for its storage
};

}  // namespace GrimwickTools
