/*
 * Parses a template's text and builds copies from the kept JSON record. Each Instantiate uses its
 * own TemplateBuild: it builds the tree inactive, resolves the references, then applies the root's
 * active flag.
 */
#include "engine/templates/JsonTemplate.h"

#include "engine/json/JsonSyntax.h"
#include "engine/templates/FieldReader.h"
#include "engine/templates/TemplateBuild.h"
#include "engine/templates/TemplateBuilder.h"

namespace engine {

JsonTemplate::JsonTemplate(std::string path, std::string file, std::string text, nlohmann::json root)
    : _path(std::move(path)), _file(std::move(file)), _text(std::move(text)), _root(std::move(root)) {}

nlohmann::json JsonTemplate::Parse(const std::string& file, const std::string& text) {
  nlohmann::json root;
  try {
    root = ParseJson(text);
  } catch (const JsonError& e) {
    // JsonError knows only the text, so the file name is added here.
    throw TemplateError(file + ": " + e.what());
  }
  if (!root.is_object()) throw TemplateError(file + ": expected an object record at the top");
  return root;
}

GameObject* JsonTemplate::Instantiate(Transform* parent) const {
  TemplateBuild build;
  build.Enter(_path, _file);
  TemplateBuilder builder(build);
  GameObject* root = nullptr;
  bool active = true;
  try {
    // The root comes back through a reference, so the catch block can destroy it even when Build
    // throws partway.
    active = builder.Build(_root, TemplateBuilder::Place{_file, "", &_text}, parent, nullptr, root);
    build.Resolve();
  } catch (...) {
    // Nothing has woken up yet (the root is inactive), so the half-built copy goes without a trace.
    if (root) GameObject::DestroyImmediate(root);
    throw;
  }
  build.Leave();
  // Must come last: activating the root wakes its components, which may use any reference.
  root->SetActive(active);
  return root;
}

}  // namespace engine
