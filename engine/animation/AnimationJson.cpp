#include "engine/animation/AnimationJson.h"

#include "engine/json/JsonSyntax.h"

namespace engine::animation_json {

void Fail(const std::string& where, const std::string& problem) { throw AnimationDataError(where + ": " + problem); }

nlohmann::json ParseObject(const std::string& text, const std::string& source) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    Fail(source, DescribeJsonSyntaxError(e, text));
  }
  if (!root.is_object()) Fail(source, "expected an object");
  return root;
}

float Number(const nlohmann::json& record, const char* key, float fallback, const std::string& where) {
  auto it = record.find(key);
  if (it == record.end()) return fallback;
  if (!it->is_number()) Fail(where + "." + key, "expected a number");
  return it->get<float>();
}

std::string Text(const nlohmann::json& record, const char* key, const std::string& where, std::string fallback) {
  auto it = record.find(key);
  if (it == record.end()) return fallback;
  if (!it->is_string()) Fail(where + "." + key, "expected a string");
  return *it;
}

}  // namespace engine::animation_json
