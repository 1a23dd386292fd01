#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Note names in scientific pitch: "A4" is 440 Hz, "C#3", "Eb2". Octaves -1..9.
class NotePitch {
 public:
  static std::optional<float> Frequency(std::string_view name);
};

}  // namespace engine
