#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class FieldReader;
class GameObject;
class RectTransform;

// A viewport that shows part of a longer row (or column) of cards: its `content` child moves by the
// scroll offset, what lies outside the viewport is neither drawn nor tappable, a drag of the pointer
// scrolls it (and is then not a tap), and the keyboard and gamepad focus scrolls the focused card into
// view. The viewport is the object's own RectTransform.
class ScrollList : public Behaviour {
 public:
  ScrollList() : Behaviour(0) {}

  Ref<RectTransform> content;
  bool horizontal = true;

  // Template fields: "content" ({"ref": ...} to the content's RectTransform), "horizontal".
  void ReadFields(FieldReader& fields);

  // Scroll offset in reference units, 0 at the start; kept within what the content needs.
  float offset() const { return _offset; }
  void SetOffset(float offset);
  void ScrollByPixels(Vector2 delta);
  void ScrollIntoView(const Rect& screenRect);
  Rect ViewportRect() const;

  // The scroll list an object sits in (itself or its nearest ancestor with one), or null.
  static ScrollList* Around(const GameObject* object);

 protected:
  void Start() override;

 private:
  float MaxOffset() const;
  float _offset = 0;
  Vector2 _contentStart;  // the content's position with no scrolling
};

}  // namespace engine
