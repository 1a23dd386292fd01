#include "engine/ui/Image.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/RenderContext.h"
#include "engine/render/SvgTextureCache.h"
#include "engine/resources/Resources.h"
#include "engine/templates/FieldReader.h"

namespace engine {

namespace {
Uint8 Channel(float v) { return static_cast<Uint8>(Clamp(v, 0, 1) * 255.0f + 0.5f); }
}  // namespace

void Image::ReadFields(FieldReader& fields) {
  ReadGraphicFields(fields);
  if (fields.Has("sprite")) {
    std::string path;
    fields.ReadResourcePath("sprite", path, {".svg"});
    SetSprite(path);
  }
  fields.Read("fillAmount", fillAmount);
  fields.Read("sliced", sliced);
}

void Image::SetSprite(const std::string& resourcePath) {
  if (resourcePath == _sprite) return;
  _sprite = resourcePath;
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
  if (sliced) {
    DrawSliced(context, rect, fill);
    return;
  }
  const int w = static_cast<int>(std::lround(rect.width));
  const int h = static_cast<int>(std::lround(rect.height));
  SDL_Texture* texture = context.pictures()->Get(_file, w, h);
  if (!texture) return;
  SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
  SDL_SetTextureAlphaMod(texture, Channel(c.a));
  const SDL_Rect source{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * fill))), h};
  const SDL_FRect target{rect.x, rect.y, rect.width * fill, rect.height};
  SDL_RenderCopyF(context.sdl(), texture, &source, &target);
}

void Image::DrawSliced(RenderContext& context, const Rect& rect, float fill) {
  const int w = static_cast<int>(std::lround(rect.width));
  const int h = static_cast<int>(std::lround(rect.height));
  if (h != _slicedHeight || w > _slicedWidth) {
    _slicedWidth = w;
    _slicedHeight = h;
  }
  SDL_Texture* texture = context.pictures()->Get(_file, _slicedWidth, _slicedHeight);
  if (!texture) return;
  const Color c = DrawColor();
  SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
  SDL_SetTextureAlphaMod(texture, Channel(c.a));
  const float shown = rect.width * fill;
  const int cap = std::min(_slicedHeight / 2, std::max(1, static_cast<int>(shown) / 2));
  const float body = std::max(0.0f, shown - static_cast<float>(cap));
  const SDL_Rect left{0, 0, std::max(1, _slicedWidth - cap), _slicedHeight};
  const SDL_FRect leftTarget{rect.x, rect.y, body, rect.height};
  const SDL_Rect right{_slicedWidth - cap, 0, cap, _slicedHeight};
  const SDL_FRect rightTarget{rect.x + body, rect.y, static_cast<float>(cap), rect.height};
  if (body > 0) SDL_RenderCopyF(context.sdl(), texture, &left, &leftTarget);
  SDL_RenderCopyF(context.sdl(), texture, &right, &rightTarget);
}

}  // namespace engine
