#include "game/level/LevelBackdrop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SvgTextureCache.h"
#include "engine/resources/Resources.h"
#include "engine/templates/FieldReader.h"

namespace Grimwick::Controller {

namespace {
// A tile narrower than this on screen is not worth a texture (and would take thousands of copies).
constexpr float kSmallestTilePixels = 8;
}  // namespace

void LevelBackdrop::ReadFields(engine::FieldReader& fields) {
  if (fields.Has("picture")) {
    std::string path;
    fields.ReadResourcePath("picture", path, {".svg"});
    SetPicture(path);
  }
  fields.Read("size", size);
  fields.Read("parallax", parallax);
  fields.Read("cover", cover);
  fields.Read("opaque", opaque);
  if (fields.Has("baseColor")) {
    fields.Read("baseColor", baseColor);
    hasBaseColor = true;
  }
  if (!(size.x > 0 && size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
    fields.Fail("size", "must be a positive width and height");
  }
  if (!std::isfinite(parallax.x) || !std::isfinite(parallax.y)) fields.Fail("parallax", "must be finite");
  ReadSortingFields(fields);
}

void LevelBackdrop::SetPicture(const std::string& resourcePath) {
  _file = resourcePath.empty() ? std::string() : engine::Resources::Locate(resourcePath, {".svg"});
}

engine::Vector2 LevelBackdrop::Origin(engine::Vector2 camera) const {
  const engine::Vector2 at{transform().position()};
  return {at.x + camera.x * parallax.x, at.y + camera.y * parallax.y};
}

void LevelBackdrop::Draw(engine::RenderContext& context) {
  if (_file.empty() || !context.pictures()) return;
  if (cover) {
    DrawCover(context);
  } else {
    DrawTiles(context);
  }
}

void LevelBackdrop::DrawCover(engine::RenderContext& context) const {
  const engine::CameraView& view = context.view();
  const float sw = static_cast<float>(view.screenWidth());
  const float sh = static_cast<float>(view.screenHeight());
  const float scale = std::max(sw / size.x, sh / size.y);
  const int w = static_cast<int>(std::lround(size.x * scale));
  const int h = static_cast<int>(std::lround(size.y * scale));
  SDL_Texture* texture = context.pictures()->Get(_file, w, h);
  if (!texture) return;
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const SDL_FRect target{(sw - static_cast<float>(w)) * 0.5f, (sh - static_cast<float>(h)) * 0.5f,
                         static_cast<float>(w), static_cast<float>(h)};
  SDL_RenderCopyF(context.sdl(), texture, nullptr, &target);
}

void LevelBackdrop::DrawTiles(engine::RenderContext& context) const {
  const engine::CameraView& view = context.view();
  const float ppu = view.PixelsPerUnit();
  const float tileWidth = size.x * ppu;
  if (tileWidth < kSmallestTilePixels) return;
  const engine::Vector2 origin = Origin(view.center());
  const float bottom = view.WorldToScreen(origin).y;
  const float top = bottom - size.y * ppu;
  const float sw = static_cast<float>(view.screenWidth());
  const float sh = static_cast<float>(view.screenHeight());
  if (hasBaseColor && bottom < sh) context.FillScreenRect({0, bottom, sw, sh - bottom}, baseColor);
  if (top >= sh || bottom <= 0) return;

  SDL_Texture* texture = context.pictures()->Get(_file, static_cast<int>(std::lround(tileWidth)),
                                                 static_cast<int>(std::lround(size.y * ppu)));
  if (!texture) return;
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // The first tile whose right edge is on screen, then along until past the right edge.
  const float x0 = view.WorldToScreen(origin).x;
  float x = x0 + std::floor(-x0 / tileWidth) * tileWidth;
  for (; x < sw; x += tileWidth) {
    const SDL_FRect target{x, top, tileWidth, size.y * ppu};
    SDL_RenderCopyF(context.sdl(), texture, nullptr, &target);
  }
}

}  // namespace Grimwick::Controller
