#include "game/level/LevelBackdrop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/DrawDigest.h"
#include "engine/render/PictureCoverage.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SvgTextureCache.h"
#include "engine/resources/Resources.h"
#include "engine/templates/FieldReader.h"

namespace Grimwick::Controller {

namespace {
// A tile narrower than this on screen is not worth a texture (and would take thousands of copies).
constexpr float kSmallestTilePixels = 8;
// Past this a picture is only ever seen in part; the texture cache caps its size further.
constexpr float kLargestPixels = 16384;

// A level is a few hundred units long; sizes and shares far outside these only come from a broken
// record, and would overflow the pixel arithmetic of the drawing.
constexpr float kSmallestSize = 0.01f;
constexpr float kLargestSize = 10000;
constexpr float kMostParallax = 2;

int Pixels(float length) { return static_cast<int>(std::lround(std::min(length, kLargestPixels))); }
}  // namespace

void LevelBackdrop::ReadFields(engine::FieldReader& fields) {
  // Read into locals first: a refused record leaves the layer as it was.
  engine::Vector2 readSize = size;
  engine::Vector2 readParallax = parallax;
  fields.Read("size", readSize);
  fields.Read("parallax", readParallax);
  const auto inRange = [](float v, float low, float high) { return v >= low && v <= high; };
  if (!inRange(readSize.x, kSmallestSize, kLargestSize) || !inRange(readSize.y, kSmallestSize, kLargestSize)) {
    fields.Fail("size", "each side must be from 0.01 to 10000 units");
  }
  if (!inRange(readParallax.x, -kMostParallax, kMostParallax) ||
      !inRange(readParallax.y, -kMostParallax, kMostParallax)) {
    fields.Fail("parallax", "must be from -2 to 2 on each axis");
  }
  float readSolid = solidBelow;
  fields.Read("solidBelow", readSolid);
  if (!(readSolid >= 0 && readSolid < 1)) fields.Fail("solidBelow", "must be from 0 up to but not including 1");
  if (readSolid > 0 && !fields.Has("baseColor") && !hasBaseColor) fields.Fail("solidBelow", "needs a baseColor");
  std::string path;
  if (fields.Has("picture")) fields.ReadResourcePath("picture", path, {".svg"});
  bool readCover = cover;
  bool readOpaque = opaque;
  fields.Read("cover", readCover);
  fields.Read("opaque", readOpaque);
  engine::Color readBase = baseColor;
  if (fields.Has("baseColor")) fields.Read("baseColor", readBase);
  ReadSortingFields(fields);

  size = readSize;
  parallax = readParallax;
  solidBelow = readSolid;
  cover = readCover;
  opaque = readOpaque;
  if (fields.Has("baseColor")) {
    baseColor = readBase;
    hasBaseColor = true;
  }
  if (!path.empty()) SetPicture(path);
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

bool LevelBackdrop::Digest(engine::DrawDigest& digest, const engine::RenderContext& context) const {
  const engine::Vector3 at = transform().position();
  digest.Add(_file).Add(size).Add(parallax).Add(cover).Add(opaque).Add(hasBaseColor).Add(baseColor).Add(solidBelow);
  // The sky covers the view whatever the camera looks at; the tiles follow the camera.
  const engine::CameraView& view = context.view();
  if (cover) {
    digest.Add(view.screenWidth()).Add(view.screenHeight());
  } else {
    digest.Add(view).Add(engine::Vector2{at.x, at.y});
  }
  return true;
}

void LevelBackdrop::DrawCover(engine::RenderContext& context) const {
  const engine::CameraView& view = context.view();
  const float sw = static_cast<float>(view.screenWidth());
  const float sh = static_cast<float>(view.screenHeight());
  const float scale = std::max(sw / size.x, sh / size.y);
  const int w = Pixels(size.x * scale);
  const int h = Pixels(size.y * scale);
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
  const float tileHeight = size.y * ppu;
  const float bottom = view.WorldToScreen(origin).y;
  const float top = bottom - tileHeight;
  // Where the picture proper ends and the solid band (drawn with the base) begins.
  const float pictureBottom = bottom - tileHeight * (hasBaseColor ? solidBelow : 0.0f);
  const float sw = static_cast<float>(view.screenWidth());
  const float sh = static_cast<float>(view.screenHeight());
  if (hasBaseColor && pictureBottom < sh) {
    const float from = std::max(pictureBottom, 0.0f);
    // An opaque base is written, not blended: without a graphics card blending costs per pixel.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(context.sdl(), &mode);
    if (baseColor.a >= 1) SDL_SetRenderDrawBlendMode(context.sdl(), SDL_BLENDMODE_NONE);
    context.FillScreenRect({0, from, sw, sh - from}, baseColor);
    SDL_SetRenderDrawBlendMode(context.sdl(), mode);
  }
  if (top >= sh || pictureBottom <= 0) return;

  const int textureHeight = Pixels(tileHeight);
  const engine::PictureCoverage* coverage = nullptr;
  SDL_Texture* texture = context.pictures()->Get(_file, Pixels(tileWidth), textureHeight, &coverage);
  if (!texture) return;
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const float share = (pictureBottom - top) / tileHeight;
  const SDL_Rect source{0, 0, Pixels(tileWidth),
                        std::max(1, static_cast<int>(std::lround(share * static_cast<float>(textureHeight))))};
  // The first tile whose right edge is on screen, then along until past the right edge.
  const float x0 = view.WorldToScreen(origin).x;
  for (float x = x0 + std::floor(-x0 / tileWidth) * tileWidth; x < sw; x += tileWidth) {
    const SDL_FRect target{x, top, tileWidth, pictureBottom - top};
    engine::PictureCoverage::Copy(coverage, context.sdl(), texture, &source, target);
  }
}

}  // namespace Grimwick::Controller
