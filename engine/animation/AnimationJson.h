#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationDataError.h"
#include "engine/json/JsonReader.h"
#include "engine/resources/AssetCache.h"
#include "engine/resources/Resources.h"

namespace engine::animation_json {

// The animation graph and skeleton readers: the data files' reader raising AnimationDataError. While a
// file is parsed (ParseObject's scope, see Document), every problem names the place and its line.
[[noreturn]] void Fail(const std::string& where, const std::string& problem);
// A reader of `record`, which sits at `where` in the file being parsed.
JsonReader Reader(const nlohmann::json& record, const std::string& where);
float Number(const nlohmann::json& record, const char* key, float fallback, const std::string& where);
std::string Text(const nlohmann::json& record, const char* key, const std::string& where, std::string fallback = {});

// The file being parsed on this thread, for the lines in errors; Parse functions hold one while they read.
class Document {
 public:
  explicit Document(const std::string& text);
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

 private:
  const std::string* _outer;
};

// The whole file as a JSON object; anything the JSON reader refuses names the line and column.
nlohmann::json ParseObject(const std::string& text, const std::string& source);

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
