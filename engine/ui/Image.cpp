/*
 * Draws a plain colour fill or a picture rasterised through the render context's picture cache.
 * SetSprite resolves the path to a file, and DrawGraphic then picks one of three ways: stretched
 * to the rectangle, cropped to cover it, or sliced into a body and an end cap. Cover and sliced
 * drawing remember measurements between frames, the picture's proportions and the widest size
 * drawn.
 */
#include "engine/ui/Image.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/DrawDigest.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SvgTextureCache.h"
#include "engine/resources/Resources.h"
#include "engine/templates/FieldReader.h"

namespace engine {

void Image::ReadFields(FieldReader& fields) {
  ReadGraphicFields(fields);
  if (fields.Has("sprite")) {
    std::string path;
    fields.ReadResourcePath("sprite", path, {".svg"});
    SetSprite(path);
  }
  fields.Read("fillAmount", fillAmount);
  fields.Read("cover", cover);
  fields.Read("sliced", sliced);
}

void Image::SetSprite(const std::string& resourcePath) {
  // Setting the same path again keeps the measured proportions and skips locating the file.
  if (resourcePath == _sprite) return;
  _sprite = resourcePath;
  // Zero makes CoverTexture measure the new picture.
  _pictureAspect = 0;
  _file = resourcePath.empty() ? std::string() : Resources::Locate(resourcePath, {".svg"});
}

void Image::DrawGraphic(RenderContext& context) {
  const Rect rect = ScreenRect();
  const float fill = Clamp(fillAmount, 0, 1);
  if (rect.width < 1 || rect.height < 1 || fill <= 0) return;
  const Color c = DrawColor();
  if (_sprite.empty()) {
    context.FillScreenRect({rect.x, rect.y, rect.width * fill, rect.height}, c);
    return;
  }
  if (!context.pictures() || _file.empty()) return;
  // Tested before `cover`, so sliced wins when both are set.
  if (sliced) {
    DrawSliced(context, rect, fill);
    return;
  }
  const int w = static_cast<int>(std::lround(rect.width));
  const int h = static_cast<int>(std::lround(rect.height));
  // The rasteriser keeps the picture's proportions, so the texture may be smaller than asked on one
  // side: every source rectangle below is in the texture's own pixels.
  SDL_Texture* texture = cover ? CoverTexture(context, w, h) : context.pictures()->Get(_file, w, h);
  if (!texture) return;
  int tw = 0;
  int th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  SDL_Rect source{0, 0, tw, th};
  if (cover && tw > 0 && th > 0) {
    const float aspect = rect.width / rect.height;
    // A 200 × 100 texture in a square rectangle has aspect 1: 200 exceeds 100, so the source is
    // 100 wide, starting at x = 50.
    if (static_cast<float>(tw) > static_cast<float>(th) * aspect) {
      source.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(th) * aspect)));
      source.x = (tw - source.w) / 2;
    } else {
      source.h = std::max(1, static_cast<int>(std::lround(static_cast<float>(tw) / aspect)));
      source.y = (th - source.h) / 2;
    }
  }
  SDL_SetTextureColorMod(texture, ChannelByte(c.r), ChannelByte(c.g), ChannelByte(c.b));
  SDL_SetTextureAlphaMod(texture, ChannelByte(c.a));
  // Source and target are cut by the same fraction, so a partial fill reveals the picture without
  // squeezing it: at 0.25, a 200 pixel source gives its left 50.
  source.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(source.w) * fill)));
  const SDL_FRect target{rect.x, rect.y, rect.width * fill, rect.height};
  SDL_RenderCopyF(context.sdl(), texture, &source, &target);
}

bool Image::DigestGraphic(DrawDigest& digest) const {
  // The picture's measured proportions are left out: they follow from the file, which is in.
  digest.Add(_file).Add(fillAmount).Add(cover).Add(sliced);
  // The sliced size depends on widths drawn earlier, so the rectangle alone does not tell which
  // rasterisation is used.
  digest.Add(_slicedWidth).Add(_slicedHeight);
  return true;
}

SDL_Texture* Image::CoverTexture(RenderContext& context, int w, int h) {
  if (_pictureAspect <= 0) {
    // The picture's own proportions, measured once from a rasterisation at the rectangle's size.
    SDL_Texture* probe = context.pictures()->Get(_file, w, h);
    int pw = 0;
    int ph = 0;
    if (probe) SDL_QueryTexture(probe, nullptr, nullptr, &pw, &ph);
    // The proportions stay unmeasured here, so the next draw tries again.
    if (pw <= 0 || ph <= 0) return probe;
    _pictureAspect = static_cast<float>(pw) / static_cast<float>(ph);
  }
  // Just large enough to cover w × h at those proportions.
  float cw = static_cast<float>(w);
  // For 300 × 200 and an aspect of 2, the height comes to 150, which is too short, so the size
  // becomes 400 × 200.
  float ch = cw / _pictureAspect;
  if (ch < static_cast<float>(h)) {
    ch = static_cast<float>(h);
    cw = ch * _pictureAspect;
  }
  return context.pictures()->Get(_file, static_cast<int>(std::lround(cw)), static_cast<int>(std::lround(ch)));
}

void Image::DrawSliced(RenderContext& context, const Rect& rect, float fill) {
  const int w = static_cast<int>(std::lround(rect.width));
  const int h = static_cast<int>(std::lround(rect.height));
  // At one height the width can only grow; a new height starts over. Widths of 200, 150 and 220
  // ask for 200, 200 and 220.
  if (h != _slicedHeight || w > _slicedWidth) {
    _slicedWidth = w;
    _slicedHeight = h;
  }
  SDL_Texture* texture = context.pictures()->Get(_file, _slicedWidth, _slicedHeight);
  if (!texture) return;
  // Source rectangles in the texture's own pixels (the rasteriser keeps the picture's proportions).
  int tw = 0;
  int th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  if (tw <= 0 || th <= 0) return;
  const Color c = DrawColor();
  SDL_SetTextureColorMod(texture, ChannelByte(c.r), ChannelByte(c.g), ChannelByte(c.b));
  SDL_SetTextureAlphaMod(texture, ChannelByte(c.a));
  const float shown = rect.width * fill;
  // Half of what is shown limits the cap, so a nearly empty bar still has a body. At height 20,
  // 100 pixels shown split into 90 and 10, but 12 shown split into 6 and 6.
  const float cap = std::min(rect.height / 2, shown / 2);
  const float body = shown - cap;
  // The cap's width in texture pixels, scaled from the remembered width and not the current one,
  // so the cap keeps its shape as the bar shrinks. A cap of 10 with a 400 pixel texture for a
  // width of 200 takes 20.
  const int capSource =
      std::clamp(static_cast<int>(std::lround(cap * static_cast<float>(tw) / static_cast<float>(_slicedWidth))), 1, tw);
  const SDL_Rect left{0, 0, std::max(1, tw - capSource), th};
  const SDL_FRect leftTarget{rect.x, rect.y, body, rect.height};
  const SDL_Rect right{tw - capSource, 0, capSource, th};
  const SDL_FRect rightTarget{rect.x + body, rect.y, cap, rect.height};
  if (body > 0) SDL_RenderCopyF(context.sdl(), texture, &left, &leftTarget);
  SDL_RenderCopyF(context.sdl(), texture, &right, &rightTarget);
}

}  // namespace engine
