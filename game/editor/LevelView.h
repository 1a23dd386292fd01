#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/editor/LevelDocument.h"

namespace Grimwick::Editor {

// The level as it is drawn in play, built from the document's tree each time the tree changes shape.
// An object that cannot be built (an unknown template, a bad field) is left out of the picture and
// named in Problems(); the document keeps it as it was.
class LevelView {
 public:
  ~LevelView();
  void Build(const LevelDocument& document);
  void Clear();
  // The built object of the document's top-level object `index`, or null.
  engine::GameObject* Object(std::size_t index) const;
  const std::vector<std::string>& Problems() const { return _problems; }
  // The built level's root, or null when not even that could be built.
  engine::GameObject* Root() const { return _root.Get(); }

 private:
  // The world may be torn down before the editor that built these.
  engine::Ref<engine::GameObject> _root;
  std::vector<engine::Ref<engine::GameObject>> _objects;
  std::vector<std::string> _problems;
};

}  // namespace Grimwick::Editor
