#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Vell {

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;
// Parameters keep the order they were given in; analytics sinks report them that way.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

class IAnalyticsEvent {
 public:
  virtual ~IAnalyticsEvent() = default;
  virtual std::string EventName() const = 0;
  virtual AnalyticsParameters Parameters() const = 0;
};

}  // namespace Vell
