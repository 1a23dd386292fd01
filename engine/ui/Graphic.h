#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/DrawableComponent.h"

namespace engine {

class FieldReader;
class RectTransform;
class ScrollList;

// Base of what a screen draws inside its RectTransform. Graphics sit on the "UI" sorting layer, in
// front of the world; among themselves, later ones (a popup opened after the screen under it) are
// drawn on top, and the top-most `raycastTarget` under a tap is the one that gets it.
class Graphic : public DrawableComponent {
 public:
  Graphic();

  Color color = Color::White();
  // Multiplies `color`; buttons use it for their pressed and disabled looks.
  Color tint = Color::White();
  bool raycastTarget = true;

  // Template fields: "color", "raycastTarget", "sortingLayer", "sortingOrder".
  void ReadGraphicFields(FieldReader& fields);
  // The element's rectangle on screen; an object without a RectTransform covers the whole screen.
  Rect ScreenRect() const;
  Color DrawColor() const;
  // The graphic's own order, raised by the order of the canvas it sits in.
  int SortingOrder() const override;
  // Whether a tap at `point` lands on this graphic (inside it, and inside the viewport of a scroll list
  // it sits in).
  bool HitTest(Vector2 point) const;

  // Draws the graphic, clipped to the viewport of the scroll list it sits in.
  void Draw(RenderContext& context) final;
  // Its rectangle, colour and clip, and what DigestGraphic adds.
  bool Digest(DrawDigest& digest, const RenderContext& context) const final;
  // Its rectangle, with the pixels the graphic may reach past it (ScreenMargin).
  bool ScreenBounds(Rect& area, const RenderContext& context) const final;

 protected:
  void Awake() override;
  virtual void DrawGraphic(RenderContext& context) = 0;
  // What else DrawGraphic reads; false (the default) for a graphic that cannot list it.
  virtual bool DigestGraphic(DrawDigest& digest) const {
    (void)digest;
    return false;
  }
  // How far past its rectangle DrawGraphic may write, in pixels (rounding to whole pixels).
  virtual float ScreenMargin() const { return 2; }

 private:
  RectTransform* _rect = nullptr;
};

}  // namespace engine
