/*
 * Draws lines, outlines, rectangles and text through one SDL renderer. World-space calls are first
 * mapped to screen pixels by the current view, and most then end in the same code as the
 * screen-space ones. The view therefore has to be set before a frame's world drawing starts. Shape
 * colours go into the renderer's shared draw colour right before each shape, so no call relies on
 * a colour left by another.
 */
#include "engine/render/RenderContext.h"

#include <SDL.h>

#include <cmath>

#include "engine/render/DrawDigest.h"
#include "engine/render/TextRenderer.h"

namespace engine {

namespace {
constexpr int kCircleSegments = 24;
}  // namespace

// Going through SetView gives the default view a matching digest before the first frame sets a
// real one.
RenderContext::RenderContext(SDL_Renderer* renderer, TextRenderer* text) : _renderer(renderer), _text(text) {
  _points.reserve(64);
  SetView(_view);
}

// View and digest change together here; assigning the view elsewhere would leave a stale digest.
void RenderContext::SetView(const CameraView& view) {
  _view = view;
  _viewDigest = DrawDigest().Add(_view).value();
}

void RenderContext::UseColor(Color color) {
  SDL_SetRenderDrawColor(_renderer, ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b),
                         ChannelByte(color.a));
}

void RenderContext::DrawLine(Vector2 a, Vector2 b, Color color) {
  DrawScreenLine(_view.WorldToScreen(a), _view.WorldToScreen(b), color);
}

void RenderContext::DrawPolygon(const Vector2* points, int count, Color color, bool closed) {
  if (count < 2) return;
  _points.clear();
  for (int i = 0; i < count; ++i) {
    Vector2 p = _view.WorldToScreen(points[i]);
    _points.push_back({p.x, p.y});
  }
  // SDL joins consecutive points only, so a closed outline repeats its first: a triangle sends
  // four points for three lines.
  if (closed) _points.push_back(_points.front());
  UseColor(color);
  SDL_RenderDrawLinesF(_renderer, _points.data(), static_cast<int>(_points.size()));
}

void RenderContext::DrawCircle(Vector2 center, float radius, Color color) {
  Vector2 ring[kCircleSegments];
  for (int i = 0; i < kCircleSegments; ++i) {
    // With 24 segments the points lie 15 degrees apart, whatever the radius.
    const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / kCircleSegments;
    ring[i] = center + Vector2{std::cos(angle), std::sin(angle)} * radius;
  }
  DrawPolygon(ring, kCircleSegments, color, true);
}

void RenderContext::FillRect(Vector2 min, Vector2 max, Color color) {
  // World y grows upward and screen y downward, so the top left corner pairs min.x with max.y.
  const Vector2 topLeft = _view.WorldToScreen({min.x, max.y});
  const Vector2 bottomRight = _view.WorldToScreen({max.x, min.y});
  FillScreenRect({topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y}, color);
}

void RenderContext::DrawCross(Vector2 at, float halfSizePixels, Color color) {
  const Vector2 p = _view.WorldToScreen(at);
  // The arms are added after the mapping, so zoom leaves their size alone: a half size of 4 at x
  // 100 spans 96 to 104.
  DrawScreenLine({p.x - halfSizePixels, p.y}, {p.x + halfSizePixels, p.y}, color);
  DrawScreenLine({p.x, p.y - halfSizePixels}, {p.x, p.y + halfSizePixels}, color);
}

void RenderContext::DrawText(Vector2 at, std::string_view text, Color color) {
  if (!_text) return;
  const Vector2 p = _view.WorldToScreen(at);
  _text->Draw(text, p.x, p.y, color, true);
}

void RenderContext::DrawScreenLine(Vector2 a, Vector2 b, Color color) {
  UseColor(color);
  SDL_RenderDrawLineF(_renderer, a.x, a.y, b.x, b.y);
}

void RenderContext::FillScreenRect(const Rect& rect, Color color) {
  UseColor(color);
  SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
  // An opaque colour blended writes itself unchanged; written without blending a software renderer
  // fills the rectangle at the speed of a memory fill instead of working out every pixel.
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  // Only plain blending takes the shortcut, so a mode set by a drawable still applies, and putting
  // BLEND back below restores exactly what was found.
  if (_blendSkipping && ChannelByte(color.a) == 255 && SDL_GetRenderDrawBlendMode(_renderer, &mode) == 0 && mode == SDL_BLENDMODE_BLEND) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(_renderer, &r);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    return;
  }
  SDL_RenderFillRectF(_renderer, &r);
}

void RenderContext::DrawScreenRect(const Rect& rect, Color color) {
  UseColor(color);
  SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
  SDL_RenderDrawRectF(_renderer, &r);
}

void RenderContext::DrawScreenText(Vector2 topLeft, std::string_view text, Color color) {
  if (_text) _text->Draw(text, topLeft.x, topLeft.y, color, false);
}

}  // namespace engine
