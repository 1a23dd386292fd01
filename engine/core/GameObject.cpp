/*
 * Objects forward creation, destruction and scene membership to the current World, which owns them
 * and calls the component hooks. Activity is kept as two flags: the object's own setting, and an
 * effective state that also needs the parent to be effectively active. RefreshActiveInHierarchy
 * recomputes the second one and passes a change down the tree.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : _name(std::move(name)), _transform(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return World::Current().CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* object) {
  if (object) World::Current().QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
  if (component) World::Current().QueueDestroy(component);
}

void GameObject::DestroyImmediate(GameObject* object) {
  if (object && !object->IsDestroyed()) World::Current().DestroyNow(object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Climb to the root because a scene load destroys non-persistent roots with their whole subtree,
  // so a persistent child below one would go too.
  GameObject* root = object;
  while (root->transform().parent()) root = root->transform().parent()->gameObject();
  World::Current().SetSceneRecursive(root, World::kPersistentSceneId);
}

GameObject* GameObject::Find(const std::string& name) {
  // Storage order is not creation order once something was destroyed: DestroyNow moves the last
  // object into the freed slot, so which of two namesakes is found can change.
  for (auto& o : World::Current().Objects()) {
    if (o->_activeInHierarchy && !o->_pendingDestroy && o->_name == name) return o.get();
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  for (auto& o : World::Current().Objects()) {
    if (o->_activeInHierarchy && !o->_pendingDestroy && o->_tag == tag) return o.get();
  }
  return nullptr;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active || IsDestroyed()) return;
  _activeSelf = active;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = _transform.parent();
  bool now = _activeSelf && (!parent || parent->gameObject()->_activeInHierarchy);
  // An unchanged state ends the recursion, since the children depend on nothing else above them.
  if (now == _activeInHierarchy) return;
  _activeInHierarchy = now;
  World& world = World::Current();
  if (now) {
    world.ObjectBecameActive(this);
  } else {
    world.ObjectBecameInactive(this);
  }
  // Index loop: hooks may reparent children.
  for (std::size_t i = 0; i < _transform._children.size(); ++i) {
    _transform._children[i]->gameObject()->RefreshActiveInHierarchy();
  }
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Set the owner before ComponentAttached, which may run Awake and OnEnable at once.
  raw->_gameObject = this;
  _components.push_back(std::move(component));
  World::Current().ComponentAttached(this, raw);
}

}  // namespace engine
