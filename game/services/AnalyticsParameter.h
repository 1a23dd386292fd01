#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace Grimwick::Manager {

// One named parameter of an analytics event; the value kind (text, 64-bit integer, double) is kept,
// so a whole number sent as a double stays a double at the other end.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;
};

}  // namespace Grimwick::Manager
