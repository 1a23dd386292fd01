#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/CameraView.h"
#include "engine/render/ShapeBatch.h"

namespace engine {

class FontLibrary;
class SvgTextureCache;
class TextRenderer;

// What a drawable draws with: primitives in world units through the camera, or in screen pixels for
// UI. Drawables needing more can use the SDL renderer directly.
class RenderContext {
 public:
  RenderContext(SDL_Renderer* renderer, TextRenderer* text);

  SDL_Renderer* sdl() const { return _renderer; }
  // The screens' fonts and vector pictures; null when drawing without them (a bare context in tests).
  FontLibrary* fonts() const { return _fonts; }
  SvgTextureCache* pictures() const { return _pictures; }
  void SetScreenArt(FontLibrary* fonts, SvgTextureCache* pictures) {
    _fonts = fonts;
    _pictures = pictures;
  }
  const CameraView& view() const { return _view; }
  // Smooth filled shapes in screen pixels, shared by every drawable; whoever adds to it flushes it
  // before returning, so drawing order across drawables holds.
  ShapeBatch& shapes() { return _shapes; }
  void SetView(const CameraView& view);
  // The digest of the view (DrawDigest::Add(CameraView)), worked out once a frame for the many drawables
  // that read it.
  std::uint64_t viewDigest() const { return _viewDigest; }
  // Opaque fills written without blending (the same pixels); on by default.
  void SetBlendSkipping(bool on) { _blendSkipping = on; }

  // World units.
  void DrawLine(Vector2 a, Vector2 b, Color color);
  void DrawPolygon(const Vector2* points, int count, Color color, bool closed = true);
  void DrawCircle(Vector2 center, float radius, Color color);
  void FillRect(Vector2 min, Vector2 max, Color color);
  void DrawCross(Vector2 at, float halfSizePixels, Color color);
  // Centred horizontally on the point, top edge at it.
  void DrawText(Vector2 at, std::string_view text, Color color);

  // Screen pixels.
  void DrawScreenLine(Vector2 a, Vector2 b, Color color);
  void FillScreenRect(const Rect& rect, Color color);
  void DrawScreenRect(const Rect& rect, Color color);
  void DrawScreenText(Vector2 topLeft, std::string_view text, Color color);

 private:
  void UseColor(Color color);

  SDL_Renderer* _renderer;
  TextRenderer* _text;
  FontLibrary* _fonts = nullptr;
  SvgTextureCache* _pictures = nullptr;
  CameraView _view;
  std::uint64_t _viewDigest = 0;
  ShapeBatch _shapes;
  std::vector<SDL_FPoint> _points;  // reused outline buffer
  bool _blendSkipping = true;
};

}  // namespace engine
