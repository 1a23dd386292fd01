#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Vell::Internal {

// One value of the ads configuration with where it sits ("ads[2].instance"), so every error names the
// field (and its line, when the node was given the configuration's text) in the data files' one shape.
// Reads as the platform's JSON reader does: whole numbers are 32-bit integers.
class ConfigNode {
 public:
  // `text` is the configuration as written; it outlives the node and every node read from it.
  ConfigNode(const nlohmann::json& value, std::string path, const std::string* text = nullptr)
      : _value(&value), _path(std::move(path)), _text(text) {}

  // Text that is not JSON, or a root that is not an object, fails with the reader's error.
  static nlohmann::json ParseRoot(const std::string& text);

  const nlohmann::json& Value() const { return *_value; }
  const std::string& Path() const { return _path; }
  bool IsObject() const { return _value->is_object(); }
  bool IsArray() const { return _value->is_array(); }

  // A key the format requires: missing fails with KeyNotFoundException.
  ConfigNode Require(const char* key) const;
  std::optional<ConfigNode> Find(const char* key) const;
  // Elements of an array.
  std::size_t Size() const { return _value->size(); }
  ConfigNode At(std::size_t index) const;

  // Conversions fail with FormatException naming the field.
  std::string AsString() const;
  // A string, or nothing for null (and for any other kind, so an unknown value stays a null entry).
  std::optional<std::string> AsOptionalString() const;
  std::int32_t AsInt32() const;
  void RequireObject() const;
  void RequireArray() const;

 private:
  [[noreturn]] void Fail(const std::string& problem) const;
  std::string Where() const;
  ConfigNode Child(const nlohmann::json& value, const std::string& path) const { return ConfigNode(value, path, _text); }

  const nlohmann::json* _value;
  std::string _path;
  const std::string* _text;
};

}  // namespace Vell::Internal
