#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/json/JsonError.h"

namespace engine {

// Arrays and objects nested deeper than this are refused when read. Whatever walks a tree afterwards
// (copies, comparisons, writing it out, the readers themselves) recurses once per level, so without a
// bound a hostile file could overflow the stack long after the parser was done.
inline constexpr std::size_t kMaxJsonDepth = 256;

// The one way outside JSON is read. Every failure of the JSON library (bad syntax, a number too large
// for a double such as 1e400, nesting deeper than kMaxJsonDepth) becomes a JsonError that names the
// line and column (both from 1): "JSON syntax error at line 3, column 7: unexpected '}'". Readers put
// their file name in front.
nlohmann::json ParseJson(const std::string& text);
nlohmann::ordered_json ParseOrderedJson(const std::string& text);

}  // namespace engine
