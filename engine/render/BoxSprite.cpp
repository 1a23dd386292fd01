#include "engine/render/BoxSprite.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/DrawDigest.h"
#include "engine/render/PictureCoverage.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SvgTextureCache.h"
#include "engine/resources/Resources.h"
#include "engine/templates/FieldReader.h"

namespace engine {

void BoxSprite::Draw(RenderContext& context) {
  const Transform& t = transform();
  const Vector3 scale = t.lossyScale();
  const Vector2 half{std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f};
  const Vector2 center = Vector2(t.TransformPoint(Vector3(offset)));
  if (_file.empty() || !context.pictures()) {
    context.FillRect(center - half, center + half, color);
    return;
  }
  const CameraView& view = context.view();
  // The size on screen follows from the size alone, not from where the box is, so a prop moving or the
  // camera panning never asks for a new rasterisation; and it is asked for before the box is culled,
  // so every prop of a level is rasterised in its first frames rather than when it first comes into view.
  const int w = static_cast<int>(std::lround(2 * half.x * view.PixelsPerUnit()));
  const int h = static_cast<int>(std::lround(2 * half.y * view.PixelsPerUnit()));
  if (w <= 0 || h <= 0) return;
  const PictureCoverage* coverage = nullptr;
  SDL_Texture* texture = context.pictures()->Get(_file, w, h, &coverage);
  if (!view.Sees(center, std::hypot(half.x, half.y))) return;
  const Vector2 topLeft = view.WorldToScreen({center.x - half.x, center.y + half.y});
  // Whole pixels: the texture is rasterised at exactly the size it covers, so it is drawn unscaled.
  const SDL_FRect target{std::round(topLeft.x), std::round(topLeft.y), static_cast<float>(w), static_cast<float>(h)};
  if (!texture) {
    context.FillRect(center - half, center + half, color);
    return;
  }
  SDL_SetTextureColorMod(texture, ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b));
  SDL_SetTextureAlphaMod(texture, ChannelByte(color.a));
  const SDL_RendererFlip flip = scale.x < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  if (flip == SDL_FLIP_NONE) {
    PictureCoverage::Copy(coverage, context.sdl(), texture, nullptr, target);
  } else {
    SDL_RenderCopyExF(context.sdl(), texture, nullptr, &target, 0, nullptr, flip);
  }
}

const BoxSprite::DigestMemo& BoxSprite::Memo(const RenderContext& context) const {
  const Transform& t = transform();
  const bool pictures = context.pictures() != nullptr;
  // Bit for bit, as the digest takes them: a colour nudged by the least amount works it out again.
  auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  if (!_memo.known || t.ChangedSince(_memo.at) || _memo.view != context.viewDigest() || _memo.file != _fileDigest ||
      !same(_memo.size, size) || !same(_memo.offset, offset) || !same(_memo.color, color) || _memo.pictures != pictures) {
    const Vector3 scale = t.lossyScale();
    const Vector3 center = t.TransformPoint(Vector3(offset));
    DrawDigest own;
    own.Add(Vector2{center.x, center.y}).Add(Vector2{scale.x, scale.y}).Add(size).Add(color).Add(_fileDigest);
    own.Add(context.viewDigest()).Add(pictures);
    // Where Draw writes: the box on screen, with room for its rounding to whole pixels.
    const Vector2 half{std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f};
    const Vector2 a = context.view().WorldToScreen({center.x - half.x, center.y - half.y});
    const Vector2 b = context.view().WorldToScreen({center.x + half.x, center.y + half.y});
    constexpr float kMargin = 2;
    const Rect screen{std::min(a.x, b.x) - kMargin, std::min(a.y, b.y) - kMargin, std::fabs(b.x - a.x) + 2 * kMargin,
                      std::fabs(b.y - a.y) + 2 * kMargin};
    _memo = {true, Transform::Changes(), context.viewDigest(), _fileDigest, size, offset, color, pictures,
             own.value(), screen, scale.x < 0};
  }
  return _memo;
}

bool BoxSprite::Digest(DrawDigest& digest, const RenderContext& context) const {
  digest.Add(Memo(context).value);
  return true;
}

bool BoxSprite::ScreenBounds(Rect& area, const RenderContext& context) const {
  area = Memo(context).screen;
  return true;
}

void BoxSprite::SetSprite(const std::string& resourcePath) {
  SetSpriteFile(resourcePath.empty() ? std::string() : Resources::Locate(resourcePath, {".svg"}));
}

void BoxSprite::SetSpriteFile(const std::string& file) {
  _file = file;
  _fileDigest = DrawDigest().Add(std::string_view(_file)).value();
}

void BoxSprite::ReadFields(FieldReader& fields) {
  fields.Read("size", size);
  fields.Read("offset", offset);
  fields.Read("color", color);
  if (fields.Has("sprite")) {
    std::string sprite;
    fields.ReadResourcePath("sprite", sprite, {".svg"});
    SetSprite(sprite);
  }
  if (size.x < 0 || size.y < 0) fields.Fail("size", "must not be negative");
  ReadSortingFields(fields);
}

}  // namespace engine
