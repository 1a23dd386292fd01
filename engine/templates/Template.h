#pragma once

#include <string>

#include "engine/core/GameObject.h"

namespace engine {

// A stored object tree loaded from a JSON template under content/. The same Template object is
// returned for the same path, so it can serve as an identity key (the object pool uses it).
class Template {
 public:
  // The template at that path ("Prefab/Enemy"; cached, the same object each time), or null when there is
  // none. A malformed template throws TemplateError naming the file and the field; a path that leaves
  // the content folder throws ResourcePathError.
  static const Template* Load(const std::string& path);

  virtual ~Template() = default;
  virtual const std::string& Path() const = 0;
  // Builds a copy at the root of the current scene, or under `parent`. The copy wakes up (Awake,
  // OnEnable) only after all of its objects, components, fields and references are in place.
  virtual GameObject* Instantiate(Transform* parent = nullptr) const = 0;
};

}  // namespace engine
