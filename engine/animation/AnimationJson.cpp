#include "engine/animation/AnimationJson.h"

#include <cmath>
#include <limits>

#include "engine/json/JsonSyntax.h"

namespace engine::animation_json {

namespace {

thread_local const std::string* g_text = nullptr;

void Raise(const std::string& message) { throw AnimationDataError(message); }

}  // namespace

Document::Document(const std::string& text) : _outer(g_text) { g_text = &text; }
Document::~Document() { g_text = _outer; }

void Fail(const std::string& where, const std::string& problem) {
  throw AnimationDataError(JsonReader::Message(where, problem, g_text));
}

JsonReader Reader(const nlohmann::json& record, const std::string& where) {
  return JsonReader(record, where, g_text, &Raise);
}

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
  if (it == record.end()) return fallback;
  // The data is kept in floats: a larger value would turn into infinity on the way.
  if (it->is_number()) {
    if (std::abs(it->get<double>()) > std::numeric_limits<float>::max()) Reader(record, where).Fail(key, "is out of range");
    // Most fields read cleanly; the reader, which copies the location, is only made for one that does not.
    if (JsonIsFloat(*it)) return it->get<float>();
  }
  float value = fallback;
  Reader(record, where).Read(key, value);
  return value;
}

std::string Text(const nlohmann::json& record, const char* key, const std::string& where, std::string fallback) {
  auto it = record.find(key);
  if (it == record.end()) return fallback;
  if (it->is_string()) return it->get_ref<const std::string&>();
  Reader(record, where).Read(key, fallback);
  return fallback;
}

}  // namespace engine::animation_json
