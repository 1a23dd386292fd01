/*
 * Reads the parsed configuration one value at a time. ParseRoot turns the text into a JSON object;
 * Require, Find and At then step down to child nodes, each with a longer path and the same text
 * pointer. A node points into the parsed document instead of copying it, so the document must
 * outlive its nodes. Shape checks and conversions that fail go through Fail, which joins the path
 * and the problem into one FormatException.
 */
#include "vell/ads/config/ConfigNode.h"

#include <limits>

#include "engine/json/JsonReader.h"
#include "engine/json/JsonSyntax.h"
#include "vell/core/FormatException.h"
#include "vell/core/KeyNotFoundException.h"

namespace Vell::Internal {

nlohmann::json ConfigNode::ParseRoot(const std::string& text) {
  nlohmann::json root;
  try {
    // Just engine::JsonError is translated; another kind of exception passes through as it is.
    root = engine::ParseJson(text);
  } catch (const engine::JsonError& e) {
    throw FormatException(std::string("ads configuration: not valid JSON (") + e.what() + ")");
  }
  if (!root.is_object()) {
    throw FormatException(std::string("ads configuration: the root must be an object, got ") + root.type_name());
  }
  return root;
}

ConfigNode ConfigNode::Require(const char* key) const {
  RequireObject();
  auto it = _value->find(key);
  if (it == _value->end()) {
    throw KeyNotFoundException(engine::JsonReader::Message(
        Where(), std::string("the given key '") + key + "' was not present in the dictionary.", _text));
  }
  // At the root the path is empty and the key stands alone; below it, "ads[2]" and "instance" give
  // "ads[2].instance".
  return Child(*it, _path.empty() ? key : _path + "." + key);
}

std::optional<ConfigNode> ConfigNode::Find(const char* key) const {
  RequireObject();
  auto it = _value->find(key);
  // A missing key gives nullopt, but a key whose value is null still gives a node.
  if (it == _value->end()) return std::nullopt;
  return Child(*it, _path.empty() ? key : _path + "." + key);
}

ConfigNode ConfigNode::At(std::size_t index) const {
  // There is no range check here: the value must be an array and the index below Size().
  return Child((*_value)[index], _path + "[" + std::to_string(index) + "]");
}

std::string ConfigNode::AsString() const {
  if (!_value->is_string()) Fail(std::string("expected a string, got ") + _value->type_name());
  return _value->get<std::string>();
}

std::optional<std::string> ConfigNode::AsOptionalString() const {
  if (!_value->is_string()) return std::nullopt;
  return _value->get<std::string>();
}

std::int32_t ConfigNode::AsInt32() const {
  if (!_value->is_number_integer()) Fail(std::string("expected a whole number, got ") + _value->type_name());
  // Unsigned values are compared as unsigned first: read as signed, 18446744073709551615 would
  // become -1 and pass the range check.
  if (_value->is_number_unsigned()) {
    auto value = _value->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) Fail("out of the 32-bit range");
    return static_cast<std::int32_t>(value);
  }
  auto value = _value->get<std::int64_t>();
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    Fail("out of the 32-bit range");
  }
  return static_cast<std::int32_t>(value);
}

void ConfigNode::RequireObject() const {
  if (!_value->is_object()) Fail(std::string("expected an object, got ") + _value->type_name());
}

void ConfigNode::RequireArray() const {
  if (!_value->is_array()) Fail(std::string("expected an array, got ") + _value->type_name());
}

std::string ConfigNode::Where() const { return "ads configuration: " + (_path.empty() ? std::string("the root") : _path); }

void ConfigNode::Fail(const std::string& problem) const {
  throw FormatException(engine::JsonReader::Message(Where(), problem, _text));
}

}  // namespace Vell::Internal
