#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace GrimwickTools {

// One line of an analytics sink once read:
//   {"time":<seconds>,"session":<launch count>,"event":"<name>","params":[{"name":..,"text"|"int"|"double":..}]}
// It is filled again for every line, so its strings and its list of parameters keep their storage
// from one line to the next.
struct AnalyticsEvent {
  struct Parameter {
    enum class Kind { None, Text, Int, Double };
    std::string name;
    Kind kind = Kind::None;
    std::string text;
    std::int64_t integer = 0;
    double real = 0;
  };

  std::optional<double> time;
  std::optional<std::int64_t> session;
  std::string name;
  std::vector<Parameter> params;  // the first `count` are this line's
  std::size_t count = 0;

  void Clear() {
    time.reset();
    session.reset();
    name.clear();
    count = 0;
  }

  // The named parameter's value, when it has that kind.
  std::optional<std::string_view> Text(std::string_view parameter) const {
    for (std::size_t i = 0; i < count; ++i) {
      if (params[i].kind == Parameter::Kind::Text && params[i].name == parameter) return params[i].text;
    }
    return std::nullopt;
  }
  std::optional<std::int64_t> Int(std::string_view parameter) const {
    for (std::size_t i = 0; i < count; ++i) {
      if (params[i].kind == Parameter::Kind::Int && params[i].name == parameter) return params[i].integer;
    }
    return std::nullopt;
  }
};

}  // namespace GrimwickTools
