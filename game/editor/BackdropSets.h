#pragma once

#include <string>

#include "game/editor/LevelDocument.h"

namespace Grimwick::Editor {

// The backdrop sets the levels are painted in (day, dusk, night): the sky, far and near city pictures,
// their base colours and the camera's background, switched together as the generator writes them.
class BackdropSets {
 public:
  // The set `document` shows ("day", "dusk", "night"), or empty when its backdrops are none of them.
  static std::string Current(const LevelDocument& document);
  // Switches every backdrop of the level to the set after the current one; false when it has none.
  static bool Next(LevelDocument& document);
};

}  // namespace Grimwick::Editor
