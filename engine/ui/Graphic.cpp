/*
 * Places a screen element, tests points against it and wraps its drawing in the right clip.
 * HitTest, Draw and Digest each look up the enclosing scroll list, so what can be tapped, what is
 * drawn and what is digested follow the same viewport. Subclasses supply the drawing itself
 * through DrawGraphic and the rest of the digest through DigestGraphic.
 */
#include "engine/ui/Graphic.h"

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/render/DrawDigest.h"
#include "engine/render/RenderContext.h"
#include "engine/templates/FieldReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"

namespace engine {

Graphic::Graphic() { SetSortingLayer("UI", 0); }

void Graphic::ReadGraphicFields(FieldReader& fields) {
  fields.Read("color", color);
  fields.Read("raycastTarget", raycastTarget);
  ReadSortingFields(fields);
}

void Graphic::Awake() { _rect = gameObject()->GetComponent<RectTransform>(); }

int Graphic::SortingOrder() const {
  const Canvas* canvas = Canvas::Around(gameObject());
  // An own order of 3 in a canvas of order 10 gives 13.
  return DrawableComponent::SortingOrder() + (canvas ? canvas->sortingOrder : 0);
}

bool Graphic::HitTest(Vector2 point) const {
  if (!ScreenRect().Contains(point)) return false;
  // Looked up each time, so an element moved into or out of a list is clipped right away.
  const ScrollList* clip = ScrollList::Around(gameObject());
  return !clip || clip->ViewportRect().Contains(point);
}

void Graphic::Draw(RenderContext& context) {
  const ScrollList* clip = ScrollList::Around(gameObject());
  if (!clip) {
    DrawGraphic(context);
    return;
  }
  const Rect view = clip->ViewportRect();
  const SDL_Rect area{static_cast<int>(view.x), static_cast<int>(view.y), static_cast<int>(view.width),
                      static_cast<int>(view.height)};
  // Within a clip already set (the renderer drawing part of the screen again), and that clip given back.
  SDL_Rect previous{};
  const bool hadClip = SDL_RenderIsClipEnabled(context.sdl()) == SDL_TRUE;
  if (hadClip) SDL_RenderGetClipRect(context.sdl(), &previous);
  SDL_Rect both = area;
  // An empty intersection leaves nothing to draw. Returning here is fine for the renderer's state,
  // as the clip has not been changed yet.
  if (hadClip && !SDL_IntersectRect(&previous, &area, &both)) return;
  SDL_RenderSetClipRect(context.sdl(), &both);
  DrawGraphic(context);
  // Null switches clipping off, which is how the renderer was found when it had no clip.
  SDL_RenderSetClipRect(context.sdl(), hadClip ? &previous : nullptr);
}

bool Graphic::Digest(DrawDigest& digest, const RenderContext&) const {
  const ScrollList* clip = ScrollList::Around(gameObject());
  digest.Add(ScreenRect()).Add(DrawColor()).Add(clip != nullptr);
  if (clip) digest.Add(clip->ViewportRect());
  return DigestGraphic(digest);
}

bool Graphic::ScreenBounds(Rect& area, const RenderContext&) const {
  const Rect r = ScreenRect();
  const float m = ScreenMargin();
  // With a margin of 2, a 100 × 50 rectangle at (10, 20) becomes 104 × 54 at (8, 18).
  area = {r.x - m, r.y - m, r.width + 2 * m, r.height + 2 * m};
  return true;
}

Rect Graphic::ScreenRect() const {
  // `_rect` is null until Awake has run, so the component is looked up here in that case.
  const RectTransform* rect = _rect ? _rect : gameObject()->GetComponent<RectTransform>();
  return rect ? rect->ScreenRect() : CanvasScaler::ScreenRect();
}

Color Graphic::DrawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

}  // namespace engine
