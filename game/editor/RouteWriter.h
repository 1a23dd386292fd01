#pragma once

#include <cstddef>

#include "game/editor/LevelDocument.h"

namespace engine {
class GameObject;
}

namespace Grimwick::Editor {

// Keeps a saved level's bot route in step with the level: a level with a route of its own (typed by the
// generator or by hand) keeps it untouched; any other gets the route worked out from its floors,
// elevators and doors, as the object "DerivedRoute" after the level's data, worked out again at each
// save (a level without a player or an end gate gets none yet).
class RouteWriter {
 public:
  static constexpr const char* kName = "DerivedRoute";

  // `built` is the document built as in play. Returns the index of the object it inserted, or
  // Count() when it inserted none (a route replaced in place, a route of the level's own, nothing built).
  static std::size_t Refresh(LevelDocument& document, const engine::GameObject* built);
};

}  // namespace Grimwick::Editor
