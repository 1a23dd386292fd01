/*
 * Checked reading of animation JSON, in which every refusal goes through Fail and so reaches the
 * caller as an AnimationDataError.
 */
#include "engine/animation/AnimationJson.h"

#include <cmath>
#include <limits>

#include "engine/json/JsonSyntax.h"

namespace engine::animation_json {

void Fail(const std::string& where, const std::string& problem) { throw AnimationDataError(where + ": " + problem); }

nlohmann::json ParseObject(const std::string& text, const std::string& source) {
  nlohmann::json root;
  try {
    // Syntax errors change type here, so callers need to catch only one kind of exception.
    root = ParseJson(text);
  } catch (const JsonError& e) {
    Fail(source, e.what());
  }
  if (!root.is_object()) Fail(source, "expected an object");
  return root;
}

float Number(const nlohmann::json& record, const char* key, float fallback, const std::string& where) {
  auto it = record.find(key);
  // Only an absent key gives the fallback; a key present with null fails the type check below.
  if (it == record.end()) return fallback;
  if (!it->is_number()) Fail(where + "." + key, "expected a number");
  // Read as a double so the range test sees the real value: 1e39 fits a double but is refused as a
  // float.
  const double value = it->get<double>();
  // The data is kept in floats: a larger value would turn into infinity on the way.
  if (std::abs(value) > std::numeric_limits<float>::max()) Fail(where + "." + key, "is out of range");
  return static_cast<float>(value);
}

std::string Text(const nlohmann::json& record, const char* key, const std::string& where, std::string fallback) {
  auto it = record.find(key);
  if (it == record.end()) return fallback;
  if (!it->is_string()) Fail(where + "." + key, "expected a string");
  return *it;
}

}  // namespace engine::animation_json
