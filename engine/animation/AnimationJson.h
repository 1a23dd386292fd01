#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationDataError.h"
#include "engine/resources/Resources.h"

namespace engine::animation_json {

// The readers shared by the animation graph and the skeleton files: every problem names the place.
[[noreturn]] void Fail(const std::string& where, const std::string& problem);
// The whole file as a JSON object; anything the JSON reader refuses names the line and column.
nlohmann::json ParseObject(const std::string& text, const std::string& source);
float Number(const nlohmann::json& record, const char* key, float fallback, const std::string& where);
std::string Text(const nlohmann::json& record, const char* key, const std::string& where, std::string fallback = {});

// Loads animation data of type T (which has `static std::unique_ptr<T> Parse(text, file)`) once per
// resource path; `what` names the kind in the error for a missing file.
template <class T>
const T* LoadCached(std::map<std::string, std::unique_ptr<T>>& cache, const std::string& path, const char* what) {
  if (auto it = cache.find(path); it != cache.end()) return it->second.get();
  std::string file = Resources::Locate(path, {".json"});
  std::string text;
  if (file.empty() || !Resources::LoadText(path, text)) Fail(path, std::string(what) + " not found");
  auto data = T::Parse(text, file);
  const T* raw = data.get();
  cache.emplace(path, std::move(data));
  return raw;
}

}  // namespace engine::animation_json
