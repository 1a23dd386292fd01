#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The engine's one UTF-8 codec: what the input layer types, what scripts and recordings spell as U+code,
// and what a text field appends all agree on which code points are characters.
class Utf8 {
 public:
  Utf8() = delete;

  // A Unicode scalar value: up to U+10FFFF and not a surrogate half (U+D800 to U+DFFF).
  static bool IsScalar(std::uint32_t codePoint) {
    return codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
  }

  // Appends the code point's bytes; false, appending nothing, when it is not a scalar value.
  static bool Append(std::uint32_t codePoint, std::string& out);

  // Reads the character at `at` and moves past it. A byte that does not start a well-formed, shortest
  // sequence of a scalar value gives false and moves one byte on, so a reader resumes at the next byte.
  static bool Next(std::string_view text, std::size_t& at, std::uint32_t& codePoint);

  // Whether the whole text is well-formed UTF-8.
  static bool Valid(std::string_view text);
};

}  // namespace engine
