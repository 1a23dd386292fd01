#include "engine/templates/Template.h"

#include <memory>

#include "engine/files/Files.h"
#include "engine/resources/AssetCache.h"
#include "engine/resources/Resources.h"
#include "engine/templates/FieldReader.h"
#include "engine/templates/JsonTemplate.h"

namespace engine {

const Template* Template::Load(const std::string& path) {
  Resources::CheckPath(path);
  return AssetCache::Get<JsonTemplate>(path, [&path]() -> std::unique_ptr<JsonTemplate> {
    std::string file = Resources::Locate(path, {".json"});
    if (file.empty()) return nullptr;
    std::string text;
    try {
      text = Files::ReadAll(file);
    } catch (const FileError& e) {
      throw TemplateError(e.what());
    }
    // Parsed before it is cached, so a broken file is reported again on the next attempt.
    nlohmann::json root = JsonTemplate::Parse(file, text);
    return std::make_unique<JsonTemplate>(path, file, std::move(text), std::move(root));
  });
}

}  // namespace engine
