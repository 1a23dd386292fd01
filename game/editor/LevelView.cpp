#include "game/editor/LevelView.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/render/IDrawable.h"
#include "engine/templates/TemplateBuild.h"
#include "engine/templates/TemplateBuilder.h"

namespace Grimwick::Editor {

namespace {

using Plain = nlohmann::json;
constexpr std::size_t kMaxProblems = 50;

std::string PathOf(const LevelDocument& document) {
  // A name that is not text (a hostile file) is the build's to report, not a reason to stop the editor.
  const auto name = document.Root().find("name");
  return "Level/" + (name != document.Root().end() && name->is_string() ? name->get<std::string>() : "Level");
}

void Note(std::vector<std::string>& problems, const std::string& problem) {
  if (problems.size() < kMaxProblems) problems.push_back(problem);
}

// A record built under `parent` (null: a root) with `scope` as the root its references start from; the
// new objects are left asleep, as every template copy is until its references are tied.
struct Built {
  engine::GameObject* object = nullptr;
  bool active = true;
};

Built BuildRecord(engine::TemplateBuilder& builder, const Plain& record, const std::string& file, const std::string& where,
                  engine::Transform* parent, engine::GameObject* scope) {
  Built built;
  try {
    built.active = builder.Build(record, engine::TemplateBuilder::Place{file, where, nullptr}, parent, scope, built.object);
  } catch (...) {
    if (built.object) engine::GameObject::DestroyImmediate(built.object);
    throw;
  }
  return built;
}

// `record` built in a build of its own and its references tied; its object is null, the problem noted and
// anything half built gone, when that fails.
Built BuildAlone(const LevelDocument& document, const Plain& record, const std::string& where, engine::Transform* parent,
                 engine::GameObject* root, std::vector<std::string>& problems) {
  engine::TemplateBuild build;
  build.Enter(PathOf(document), document.File());
  engine::TemplateBuilder builder(build);
  Built built;
  try {
    built = BuildRecord(builder, record, document.File(), where, parent, root);
    build.Resolve();
  } catch (const std::exception& e) {
    Note(problems, e.what());
    if (built.object) engine::GameObject::DestroyImmediate(built.object);
    built.object = nullptr;
  }
  return built;
}

// The whole level, asleep: first in one go (references between objects tie), else its root alone and then
// object by object, so one that cannot be built leaves only itself out. `objects` gets one entry a
// top-level object (null for one left out).
engine::GameObject* BuildLevel(const LevelDocument& document, std::vector<std::string>& problems,
                               std::vector<engine::GameObject*>& objects, bool& active) {
  const Plain whole(document.Root());
  objects.clear();
  if (const Built level = BuildAlone(document, whole, "", nullptr, nullptr, problems); level.object) {
    const auto& children = level.object->transform().Children();
    if (children.size() == document.Count()) {
      for (engine::Transform* child : children) objects.push_back(child->gameObject());
      active = level.active;
      return level.object;
    }
    engine::GameObject::DestroyImmediate(level.object);
  }
  // References between objects (a door's exit) do not tie this way, which is why the whole build is
  // tried first.
  Plain bare = whole;
  bare.erase("children");
  const Built root = BuildAlone(document, bare, "", nullptr, nullptr, problems);
  if (!root.object) return nullptr;
  for (std::size_t i = 0; i < document.Count(); ++i) {
    const Built object = BuildAlone(document, Plain(document.Object(i)), "children[" + std::to_string(i) + "]",
                                    &root.object->transform(), root.object, problems);
    if (object.object) object.object->SetActive(object.active);
    objects.push_back(object.object);
  }
  active = root.active;
  return root.object;
}

bool Refers(const LevelDocument::Json& value) {
  if (value.is_object()) {
    if (value.contains("ref")) return true;
    for (const auto& item : value) {
      if (Refers(item)) return true;
    }
  } else if (value.is_array()) {
    for (const auto& item : value) {
      if (Refers(item)) return true;
    }
  }
  return false;
}

}  // namespace

LevelView::~LevelView() { Clear(); }

void LevelView::Clear() {
  if (_root) engine::GameObject::DestroyImmediate(_root.Get());
  _root = nullptr;
  _objects.clear();
  _refers.clear();
  _problems.clear();
  _waking.clear();
}

void LevelView::Woke(engine::GameObject* object) {
  if (!_awake || !object) return;
  _waking.emplace_back(object);
  _wakingFrames = 0;
}

void LevelView::Settle() {
  if (_waking.empty() || ++_wakingFrames < kFramesAwake) return;
  for (const engine::Ref<engine::GameObject>& object : _waking) {
    if (!object) continue;
    _sleepers.clear();
    object->GetComponentsInChildren<engine::Behaviour>(_sleepers, true);
    // A drawable that is also a behaviour draws what it worked out; it is left as it is.
    for (engine::Behaviour* behaviour : _sleepers) {
      if (!dynamic_cast<const engine::IDrawable*>(behaviour)) behaviour->SetEnabled(false);
    }
  }
  _waking.clear();
}

void LevelView::Build(const LevelDocument& document) {
  Clear();
  std::vector<engine::GameObject*> objects;
  bool active = true;
  engine::GameObject* root = BuildLevel(document, _problems, objects, active);
  if (!root) return;
  _root = root;
  for (engine::GameObject* object : objects) _objects.emplace_back(object);
  for (std::size_t i = 0; i < document.Count(); ++i) _refers.push_back(Refers(document.Object(i)));
  // Taken before waking: what wakes may add objects of its own or leave the level, which moves no index.
  if (_awake) root->SetActive(active);
  Woke(root);
}

void LevelView::KeepFileOrder(std::size_t index) {
  engine::GameObject* object = _objects[index].Get();
  if (!object) return;
  std::size_t before = 0;
  for (std::size_t i = 0; i < index; ++i) before += _objects[i] ? 1 : 0;
  object->transform().SetSiblingIndex(before);
}

void LevelView::Move(std::size_t index, const LevelDocument& document) {
  engine::GameObject* object = Object(index);
  if (!object || index >= document.Count()) return;
  const engine::Vector2 p = document.Position(index);
  object->transform().SetLocalPosition({p.x, p.y, object->transform().localPosition().z});
}

bool LevelView::BuildObjects(const LevelDocument& document, const std::vector<std::size_t>& indices) {
  engine::TemplateBuild build;
  build.Enter(PathOf(document), document.File());
  engine::TemplateBuilder builder(build);
  std::vector<Built> built;
  for (std::size_t i : indices) {
    Built one;
    try {
      one = BuildRecord(builder, Plain(document.Object(i)), document.File(), "children[" + std::to_string(i) + "]",
                        &_root->transform(), _root.Get());
    } catch (const std::exception& e) {
      Note(_problems, e.what());
    }
    built.push_back(one);
    _objects[i] = one.object;
    _refers[i] = Refers(document.Object(i));
  }
  try {
    build.Resolve();
  } catch (const std::exception&) {
    return false;
  }
  // Each keeps its own flag; under an asleep root that wakes nothing.
  for (const Built& one : built) {
    if (one.object) one.object->SetActive(one.active);
    Woke(one.object);
  }
  if (!_awake) {
    for (std::size_t i : indices) KeepFileOrder(i);
  }
  return true;
}

void LevelView::Follow(const LevelEdit& edit, bool made, const LevelDocument& document) {
  using Kind = LevelEdit::Kind;
  if (!_root) return Build(document);
  // What each slot needs once the changes are through: 0 nothing, 1 a move, 2 a build.
  std::vector<char> needs(_objects.size(), 0);
  bool builds = false;
  auto take = [&](std::size_t i) {
    if (i >= _objects.size()) return false;
    if (_objects[i]) engine::GameObject::DestroyImmediate(_objects[i].Get());
    return true;
  };
  const auto& changes = edit.Changes();
  for (std::size_t k = 0; k < changes.size(); ++k) {
    const LevelEdit::Change& change = changes[made ? k : changes.size() - 1 - k];
    Kind kind = change.kind;
    if (!made && kind == Kind::Insert) kind = Kind::Remove;
    else if (!made && kind == Kind::Remove) kind = Kind::Insert;
    const std::size_t i = change.index;
    switch (kind) {
      case Kind::Root: return Build(document);
      case Kind::Replace:
        if (i >= _objects.size()) return Build(document);
        if (LevelEdit::Moved(change) && needs[i] != 2 && _objects[i]) {
          needs[i] = 1;
        } else {
          take(i);
          _objects[i] = nullptr;
          needs[i] = 2;
          builds = true;
        }
        break;
      case Kind::Insert:
        if (i > _objects.size()) return Build(document);
        _objects.insert(_objects.begin() + static_cast<std::ptrdiff_t>(i), engine::Ref<engine::GameObject>());
        _refers.insert(_refers.begin() + static_cast<std::ptrdiff_t>(i), 0);
        needs.insert(needs.begin() + static_cast<std::ptrdiff_t>(i), 2);
        builds = true;
        break;
      case Kind::Remove:
        if (!take(i)) return Build(document);
        _objects.erase(_objects.begin() + static_cast<std::ptrdiff_t>(i));
        _refers.erase(_refers.begin() + static_cast<std::ptrdiff_t>(i));
        needs.erase(needs.begin() + static_cast<std::ptrdiff_t>(i));
        builds = true;
        break;
    }
  }
  if (_objects.size() != document.Count()) return Build(document);
  std::vector<std::size_t> rebuilt;
  for (std::size_t i = 0; i < needs.size(); ++i) {
    // An object that points at others may point at one just taken down, or name one that is gone.
    if (!_awake && builds && _refers[i] && needs[i] != 2) {
      take(i);
      _objects[i] = nullptr;
      needs[i] = 2;
    }
    if (needs[i] == 1) Move(i, document);
    if (needs[i] == 2) rebuilt.push_back(i);
  }
  if (!rebuilt.empty() && !BuildObjects(document, rebuilt)) Build(document);
}

engine::GameObject* LevelView::Object(std::size_t index) const {
  return index < _objects.size() ? _objects[index].Get() : nullptr;
}

}  // namespace Grimwick::Editor
