#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class TemplateBuild;
class Transform;

// Turns one object record of a template or scene file into game objects and components. Every object
// is created switched off and stays asleep until the caller has resolved the references and switches
// the root on; the records' own active flags are applied on the way, which wakes nothing while the root
// is off.
class TemplateBuilder {
 public:
  // Where a record sits, for error messages: "<file>: <path>". The file part of a nested template reads
  // "<outer file>: children[1] → <inner file>", so a message names both files.
  struct Place {
    std::string file;
    std::string path;
    // The file as written (it outlives the build), so errors can name their line; may be null.
    const std::string* text = nullptr;

    std::string Location() const { return path.empty() ? file : file + ": " + path; }
    std::string At(const std::string& field) const { return file + ": " + Join(field); }
    Place Sub(const std::string& field) const { return Place{file, Join(field), text}; }
    std::string Join(const std::string& field) const { return path.empty() ? field : path + "." + field; }
  };

  // How deep objects (children, and the roots of nested templates) may be built inside each other.
  static constexpr int kMaxNesting = 100;

  explicit TemplateBuilder(TemplateBuild& build) : _build(build) {}

  // Builds `record` under `parent` (null: the scene root). `scopeRoot` is the root reference paths start
  // from; null makes the new object a root of its own. `created` is set as soon as the top object exists,
  // so the caller can take the partial tree down if a later step throws. Returns the record's active flag
  // (the new object itself is left inactive). Throws TemplateError past kMaxNesting levels.
  bool Build(const nlohmann::json& record, const Place& place, Transform* parent, GameObject* scopeRoot,
             GameObject*& created);

 private:
  bool BuildInstance(const nlohmann::json& record, const Place& place, Transform* parent, GameObject*& created);
  void ApplyOverride(nlohmann::json& target, const nlohmann::json& override, const Place& place);

  TemplateBuild& _build;
  int _depth = 0;
};

}  // namespace engine
