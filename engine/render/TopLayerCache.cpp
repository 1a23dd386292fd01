#include "engine/render/TopLayerCache.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// Pixels read and put back in the screen's own format are copied as they are, with no rounding.
Uint32 ScreenFormat(SDL_Renderer* renderer, Uint32 given) {
  if (given != SDL_PIXELFORMAT_UNKNOWN) return given;
  if (SDL_Window* window = SDL_RenderGetWindow(renderer)) return SDL_GetWindowPixelFormat(window);
  return SDL_PIXELFORMAT_UNKNOWN;
}
}  // namespace

TopLayerCache::TopLayerCache(SDL_Renderer* renderer, Uint32 screenFormat)
    : _renderer(renderer), _format(ScreenFormat(renderer, screenFormat)) {
  _enabled = _format != SDL_PIXELFORMAT_UNKNOWN && SDL_BYTESPERPIXEL(_format) == sizeof(Uint32);
  _stamps.reserve(256);
}

TopLayerCache::~TopLayerCache() {
  if (_texture) SDL_DestroyTexture(_texture);
}

void TopLayerCache::SetEnabled(bool enabled) {
  _enabled = enabled && _format != SDL_PIXELFORMAT_UNKNOWN && SDL_BYTESPERPIXEL(_format) == sizeof(Uint32);
  Invalidate();
}

void TopLayerCache::Invalidate() {
  _valid = false;
  _keep = false;
  _stamps.clear();
}

bool TopLayerCache::Read(std::vector<Uint32>& into) {
  // Sized once for an area, so the frames that follow allocate nothing.
  into.resize(static_cast<std::size_t>(_area.w) * static_cast<std::size_t>(_area.h));
  return SDL_RenderReadPixels(_renderer, &_area, _format, into.data(), _area.w * static_cast<int>(sizeof(Uint32))) == 0;
}

bool TopLayerCache::Put(const std::vector<LayerStamp>& top, const SDL_Rect& area) {
  _keep = false;
  if (!_enabled || top.empty() || area.w <= 0 || area.h <= 0) {
    Invalidate();
    return false;
  }
  const bool sameRun = area.x == _area.x && area.y == _area.y && area.w == _area.w && area.h == _area.h &&
                       top.size() == _stamps.size() && std::equal(top.begin(), top.end(), _stamps.begin());
  _area = area;
  if (!Read(_now)) {
    Invalidate();
    return false;
  }
  if (sameRun && _valid && std::memcmp(_now.data(), _under.data(), _now.size() * sizeof(Uint32)) == 0 &&
      EnsureTexture(area.w, area.h) &&
      SDL_UpdateTexture(_texture, nullptr, _result.data(), area.w * static_cast<int>(sizeof(Uint32))) == 0) {
    const SDL_Rect source{0, 0, area.w, area.h};
    SDL_RenderCopy(_renderer, _texture, &source, &area);
    ++_puts;
    return true;
  }
  // Kept only once the run has drawn the same twice: a run that changes every frame (a caret blinking
  // in a field being typed in) is not read back every frame for nothing.
  _valid = false;
  _keep = sameRun;
  if (!sameRun) _stamps.assign(top.begin(), top.end());
  std::swap(_under, _now);
  return false;
}

void TopLayerCache::Drawn() {
  if (!_keep) return;
  _keep = false;
  _valid = Read(_result);
}

bool TopLayerCache::EnsureTexture(int width, int height) {
  if (_texture && width == _textureWidth && height == _textureHeight) return true;
  if (_texture) SDL_DestroyTexture(_texture);
  _texture = SDL_CreateTexture(_renderer, _format, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!_texture) {
    _textureWidth = _textureHeight = 0;
    _enabled = false;
    Invalidate();
    return false;
  }
  SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_NONE);
  _textureWidth = width;
  _textureHeight = height;
  return true;
}

}  // namespace engine
