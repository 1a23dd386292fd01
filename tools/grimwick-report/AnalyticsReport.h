#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace GrimwickTools {

// Reads an analytics sink (JSON Lines, one event a line, as the game writes it) and sums it up: the
// level funnel, where coins came from and went, and how the ads went per format. A line that is not an
// event of the sink's shape is skipped and counted, never fatal.
class AnalyticsReport {
 public:
  struct Funnel {
    std::int64_t starts = 0, wins = 0, fails = 0, quits = 0, revives = 0;
  };
  struct Flow {
    std::int64_t events = 0, amount = 0;
  };

  // Adds one line of the file (its number, from 1, for the skipped list).
  void AddLine(const std::string& line, std::int64_t number);
  void Print(std::ostream& out) const;

  std::int64_t events() const { return _events; }
  std::int64_t skipped() const { return _skipped; }

 private:
  static constexpr std::size_t kShownSkips = 5;

  std::map<std::int64_t, Funnel> _funnel;
  std::map<std::tuple<std::string, std::string, std::string>, Flow> _coins;  // (sink|source, type, reason)
  std::map<std::pair<std::string, std::string>, std::int64_t> _ads;          // (format, result)
  std::int64_t _events = 0;
  std::int64_t _skipped = 0;
  std::vector<std::string> _skips;
};

}  // namespace GrimwickTools
