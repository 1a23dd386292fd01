#pragma once

#include "engine/core/Component.h"

namespace engine {

class FieldReader;
class GameObject;

// Puts every graphic below it in front of (higher order) or behind the graphics of other canvases,
// whatever order they came up in: popups sit on a higher canvas than the scene screens, so a popup
// opened while its scene is still coming up is not drawn over, or tapped through, by the scene.
class Canvas : public Component {
 public:
  int sortingOrder = 0;

  // Template field: "sortingOrder".
  void ReadFields(FieldReader& fields);

  // The nearest canvas at or above `object`, or null.
  static const Canvas* Around(const GameObject* object);
};

}  // namespace engine
