#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/editor/LevelDocument.h"

namespace Grimwick::Editor {

// The palette: every kind of object the shipped levels are made of, each as the record the generator
// writes for it, so that a placed object looks in the file exactly like a generated one.
class PlaceableKinds {
 public:
  struct Kind {
    std::string label;     // shown in the palette
    std::string baseName;  // the object's name before its number ("Enemy" → "Enemy4")
    bool single = false;   // one per level under exactly baseName (the player, the end gate)
    bool pair = false;     // placed as two objects that lead to each other (doors)
    engine::Vector2 offset;  // from the point placed at (the floor under it) to the record's position
    LevelDocument::Json record;
  };

  static const std::vector<Kind>& All();

  // Adds a `kind` standing on `at` to `document` and returns the index of the (first) object placed. A
  // single kind already in the level is moved there instead.
  static std::size_t Place(LevelDocument& document, const Kind& kind, engine::Vector2 at);

  // The level's own parts a new level starts with (data, camera, backdrops, controls), in the shipped order.
  static LevelDocument NewLevel(const std::string& name);
};

}  // namespace Grimwick::Editor
