#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/templates/Template.h"

namespace engine {

// A template read from a JSON file under content/. Template::Load makes these; the AssetCache owns them.
class JsonTemplate : public Template {
 public:
  JsonTemplate(std::string path, std::string file, nlohmann::json root);

  // The root record of `text`; throws TemplateError naming `file` (with line and column for anything the
  // JSON reader refuses).
  static nlohmann::json Parse(const std::string& file, const std::string& text);

  const std::string& Path() const override { return _path; }
  const std::string& File() const { return _file; }
  const nlohmann::json& Root() const { return _root; }
  GameObject* Instantiate(Transform* parent = nullptr) const override;

 private:
  std::string _path;
  std::string _file;
  nlohmann::json _root;
};

}  // namespace engine
