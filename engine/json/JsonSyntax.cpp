#include "engine/json/JsonSyntax.h"

#include <algorithm>

namespace engine {

std::string DescribeJsonSyntaxError(const nlohmann::json::parse_error& error, const std::string& text) {
  // `byte` is one past the character that stopped the parser.
  std::size_t offset = error.byte > 0 ? static_cast<std::size_t>(error.byte) - 1 : 0;
  offset = std::min(offset, text.size());
  int line = 1;
  int column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  // nlohmann's text reads "[json.exception.parse_error.101] parse error at line 1, column 2: reason".
  std::string reason = error.what();
  if (std::size_t colon = reason.find(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
  return "JSON syntax error at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason;
}

}  // namespace engine
