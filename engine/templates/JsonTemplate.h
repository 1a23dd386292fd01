#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/templates/Template.h"

namespace engine {

// A template read from a JSON file under content/. Template::Load makes these; the AssetCache owns them.
class JsonTemplate : public Template {
 public:
  // `text` is the file as read, kept so that errors found while building can name their line.
  JsonTemplate(std::string path, std::string file, std::string text, nlohmann::json root);

  // The root record of `text`; throws TemplateError naming `file` (with line and column for anything the
  // JSON reader refuses).
  static nlohmann::json Parse(const std::string& file, const std::string& text);

  const std::string& Path() const override { return _path; }
  const std::string& File() const { return _file; }
  const nlohmann::json& Root() const { return _root; }
  const std::string& Text() const { return _text; }
  GameObject* Instantiate(Transform* parent = nullptr) const override;

 private:
  std::string _path;
  std::string _file;
  std::string _text;
  nlohmann::json _root;
};

}  // namespace engine
