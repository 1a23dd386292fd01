#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;

// The state of one template copy while it is being built: which object's fields are being read, the
// root that reference paths start from, the references waiting for the whole tree to exist, and the
// chain of nested templates (to catch a template that contains itself).
class TemplateBuild {
 public:
  // The object whose component is being read and the root of the template copy it belongs to.
  void SetScope(GameObject* owner, GameObject* root) {
    _owner = owner;
    _root = root;
  }
  GameObject* Owner() const { return _owner; }
  GameObject* Root() const { return _root; }

  void DeferObject(std::string location, std::string path, std::function<void(GameObject*)> assign);
  // `componentType` may be empty: then the first component that `assign` accepts.
  void DeferComponent(std::string location, std::string path, std::string componentType,
                      std::function<bool(Component*)> assign);
  // Remembers the registry name a component was created under, so references can ask for it by name.
  void NameComponent(const Component* component, const std::string& typeName);
  // Ties the references deferred since `firstPending` to the component whose fields they fill: if that
  // component is gone by the time they resolve, they are dropped instead of written into freed memory.
  std::size_t PendingCount() const { return _pending.size(); }
  void TieTo(const Component* component, std::size_t firstPending);

  // Resolves every deferred reference; throws TemplateError naming the field of the first bad one.
  void Resolve();

  // Nested templates: Enter throws TemplateError (at `location`) when `templatePath` is already being
  // built further up, which would otherwise recurse forever.
  void Enter(const std::string& templatePath, const std::string& location);
  void Leave() { _chain.pop_back(); }

  // Finds the object `path` names, seen from `owner` in the copy rooted at `root`: "" or "." is the
  // root, "A/B" goes down from the root, each leading "../" climbs one parent from the owner. Null when
  // there is no such object.
  static GameObject* FindByPath(GameObject* owner, GameObject* root, const std::string& path);

 private:
  struct Pending {
    std::string location;
    Ref<GameObject> owner;
    Ref<GameObject> root;
    std::string path;
    std::string componentType;
    std::function<void(GameObject*)> assignObject;
    std::function<bool(Component*)> assignComponent;
    std::shared_ptr<LifeToken> holder;
  };

  bool MatchesName(const Component* component, const std::string& typeName) const;

  GameObject* _owner = nullptr;
  GameObject* _root = nullptr;
  std::vector<Pending> _pending;
  std::unordered_map<const Component*, std::string> _names;
  std::vector<std::string> _chain;
};

}  // namespace engine
