#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// "JSON syntax error at line 3, column 7: ... unexpected '}'", from a parse error of `text`. The line and column
// (both from 1) are counted here from the byte offset so every reader of JSON reports them alike.
std::string DescribeJsonSyntaxError(const nlohmann::json::parse_error& error, const std::string& text);

}  // namespace engine
