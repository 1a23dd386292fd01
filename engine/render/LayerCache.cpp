#include "engine/render/LayerCache.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
// The layer must hold exactly the pixels the screen would: the same format as the screen, so every
// blend into it takes the blitter (and its rounding) the screen's would, and its copy is a plain copy.
Uint32 ScreenFormat(SDL_Renderer* renderer, Uint32 given) {
  if (given != SDL_PIXELFORMAT_UNKNOWN) return given;
  if (SDL_Window* window = SDL_RenderGetWindow(renderer)) return SDL_GetWindowPixelFormat(window);
  return SDL_PIXELFORMAT_UNKNOWN;
}
}  // namespace

LayerCache::LayerCache(SDL_Renderer* renderer, Uint32 screenFormat)
    : _renderer(renderer), _format(ScreenFormat(renderer, screenFormat)) {
  SDL_RendererInfo info{};
  _enabled = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0 &&
             _format != SDL_PIXELFORMAT_UNKNOWN;
  // Room for a busy screen's elements, so the frames that compare them allocate nothing.
  _cached.reserve(512);
  _previous.reserve(512);
}

LayerCache::~LayerCache() {
  if (_texture) SDL_DestroyTexture(_texture);
}

void LayerCache::SetEnabled(bool enabled) {
  _enabled = enabled && _format != SDL_PIXELFORMAT_UNKNOWN;
  Invalidate();
}

void LayerCache::Invalidate() {
  _valid = false;
  _cached.clear();
}

int LayerCache::Prepare(const std::vector<Stamp>& leading, std::uint64_t under, int width, int height) {
  _redraw = false;
  // Only what drew the same in the frame before counts as settled: something that changes every frame
  // (a moving camera, a bar filling up) stays out of the layer instead of redrawing it every frame.
  std::size_t settled = 0;
  if (under == _previousUnder) {
    const std::size_t most = std::min(leading.size(), _previous.size());
    while (settled < most && leading[settled] == _previous[settled]) ++settled;
  }
  _previous.assign(leading.begin(), leading.end());
  _previousUnder = under;
  if (!_enabled || settled == 0 || width <= 0 || height <= 0) {
    Invalidate();
    return 0;
  }
  const bool same = _valid && under == _under && width == _width && height == _height && settled == _cached.size() &&
                    std::equal(_cached.begin(), _cached.end(), leading.begin());
  if (same) return static_cast<int>(settled);
  if (!EnsureTexture(width, height)) {
    Invalidate();
    return 0;
  }
  _cached.assign(leading.begin(), leading.begin() + static_cast<std::ptrdiff_t>(settled));
  _under = under;
  _redraw = true;
  return static_cast<int>(settled);
}

bool LayerCache::EnsureTexture(int width, int height) {
  if (_texture && width == _width && height == _height) return true;
  if (_texture) SDL_DestroyTexture(_texture);
  _valid = false;
  _texture = SDL_CreateTexture(_renderer, _format, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!_texture) {
    // Drawing goes on without the layer, as it did before there was one.
    Log::Warning(std::string("cannot keep the still part of the screen in a texture: ") + SDL_GetError());
    _enabled = false;
    _width = _height = 0;
    return false;
  }
  SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_NONE);
  _width = width;
  _height = height;
  return true;
}

void LayerCache::BeginRedraw(SDL_Color background) {
  SDL_SetRenderTarget(_renderer, _texture);
  SDL_SetRenderDrawColor(_renderer, background.r, background.g, background.b, 255);
  SDL_RenderClear(_renderer);
}

void LayerCache::EndRedraw() {
  SDL_SetRenderTarget(_renderer, nullptr);
  _valid = true;
  _redraw = false;
  ++_redraws;
}

void LayerCache::Present() { SDL_RenderCopy(_renderer, _texture, nullptr, nullptr); }

}  // namespace engine
