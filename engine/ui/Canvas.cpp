/*
 * Finds the canvas an object belongs to by climbing from the object itself through its parents;
 * the first one met wins, so an inner canvas hides an outer one.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/FieldReader.h"

namespace engine {

void Canvas::ReadFields(FieldReader& fields) { fields.Read("sortingOrder", sortingOrder); }

const Canvas* Canvas::Around(const GameObject* object) {
  for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
    if (const Canvas* canvas = t->gameObject()->GetComponent<Canvas>()) return canvas;
  }
  return nullptr;
}

}  // namespace engine
