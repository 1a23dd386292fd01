#include "game/editor/LevelView.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/templates/JsonTemplate.h"

namespace Grimwick::Editor {

namespace {

using Plain = nlohmann::json;

engine::GameObject* BuildRecord(const std::string& path, const std::string& file, const Plain& record,
                                engine::Transform* parent) {
  const engine::JsonTemplate level(path, file, std::string(), record);
  return level.Instantiate(parent);
}

}  // namespace

LevelView::~LevelView() { Clear(); }

void LevelView::Clear() {
  if (_root) engine::GameObject::DestroyImmediate(_root.Get());
  _root = nullptr;
  _objects.clear();
  _problems.clear();
}

void LevelView::Build(const LevelDocument& document) {
  Clear();
  // A name that is not text (a hostile file) is the build's to report, not a reason to stop the editor.
  const auto name = document.Root().find("name");
  const std::string path = "Level/" + (name != document.Root().end() && name->is_string() ? name->get<std::string>() : "Level");
  const Plain whole(document.Root());
  try {
    _root = BuildRecord(path, document.File(), whole, nullptr);
    const auto& children = _root->transform().Children();
    if (children.size() == document.Count()) {
      for (engine::Transform* child : children) _objects.push_back(child->gameObject());
      return;
    }
    // Something woke up and added objects of its own: match by name below.
    engine::GameObject::DestroyImmediate(_root.Get());
    _root = nullptr;
  } catch (const std::exception& e) {
    _problems.push_back(e.what());
  }
  // Object by object, so one that cannot be built leaves only itself out. References between objects
  // (a door's exit) are not resolved this way, which is why the whole build is tried first.
  Plain bare = whole;
  bare.erase("children");
  try {
    _root = BuildRecord(path, document.File(), bare, nullptr);
  } catch (const std::exception& e) {
    _problems.push_back(e.what());
    return;
  }
  for (std::size_t i = 0; i < document.Count(); ++i) {
    engine::GameObject* object = nullptr;
    try {
      object = BuildRecord(path, document.File(), Plain(document.Object(i)), &_root->transform());
    } catch (const std::exception& e) {
      if (_problems.size() < 50) _problems.push_back(e.what());
    }
    _objects.push_back(object);
  }
}

engine::GameObject* LevelView::Object(std::size_t index) const {
  return index < _objects.size() ? _objects[index].Get() : nullptr;
}

}  // namespace Grimwick::Editor
