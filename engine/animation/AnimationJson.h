#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationDataError.h"
#include "engine/resources/AssetCache.h"
#include "engine/resources/Resources.h"

namespace engine::animation_json {

// The readers shared by the animation graph and the skeleton files: every problem names the place.
[[noreturn]] void Fail(const std::string& where, const std::string& problem);
// The whole file as a JSON object; anything the JSON reader refuses names the line and column.
nlohmann::json ParseObject(const std::string& text, const std::string& source);
float Number(const nlohmann::json& record, const char* key, float fallback, const std::string& where);
std::string Text(const nlohmann::json& record, const char* key, const std::string& where, std::string fallback = {});

// Loads animation data of type T (which has `static std::unique_ptr<T> Parse(text, file)`) through the
// asset cache; `what` names the kind in the error for a missing file.
template <class T>
const T* LoadCached(const std::string& path, const char* what) {
  return AssetCache::Get<T>(path, [&path, what] {
    std::string file = Resources::Locate(path, {".json"});
    std::string text;
    if (file.empty() || !Resources::LoadText(path, text)) Fail(path, std::string(what) + " not found");
    return T::Parse(text, file);
  });
}

}  // namespace engine::animation_json
