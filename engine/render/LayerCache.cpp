#include "engine/render/LayerCache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
// A few at once (a dragged selection); more changing at once redraws the layer.
constexpr std::size_t kMaxLifted = 16;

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
  _composed.reserve(512);
  _lifted.reserve(kMaxLifted);
}

LayerCache::~LayerCache() {
  if (_texture) SDL_DestroyTexture(_texture);
  if (_below) SDL_DestroyTexture(_below);
}

void LayerCache::SetEnabled(bool enabled) {
  _enabled = enabled && _format != SDL_PIXELFORMAT_UNKNOWN;
  Invalidate();
}

void LayerCache::Invalidate() {
  _valid = false;
  _cached.clear();
  _lifted.clear();
  _redrawn.clear();
}

bool LayerCache::Lift(const std::vector<Stamp>& leading, std::uint64_t under, int width, int height) {
  _lifted.clear();
  _redrawn.clear();
  if (!_enabled || !_valid || under != _previousUnder || leading.size() != _previous.size()) return false;
  for (std::size_t i = 0; i < leading.size(); ++i) {
    if (leading[i].drawable != _previous[i].drawable) return _lifted.clear(), false;
    // One lifted in the layer as it is stays lifted while it keeps still, so a drag that pauses does not
    // put it back into the layer (a redraw) only to take it out again (another).
    const bool liftedNow = i < _cached.size() && _cached[i].lifted && _cached[i].drawable == leading[i].drawable;
    if (leading[i] == _previous[i] && !liftedNow) continue;
    if (!leading[i].bounded || _lifted.size() == kMaxLifted) return _lifted.clear(), false;
    _lifted.push_back(i);
  }
  if (_lifted.empty()) return false;
  // Whole pixels around where the lifted ones draw now, within the output.
  float x0 = leading[_lifted.front()].bounds.x;
  float y0 = leading[_lifted.front()].bounds.y;
  float x1 = x0;
  float y1 = y0;
  for (const std::size_t i : _lifted) {
    const Rect& b = leading[i].bounds;
    x0 = std::min(x0, b.x);
    y0 = std::min(y0, b.y);
    x1 = std::max(x1, b.x + b.width);
    y1 = std::max(y1, b.y + b.height);
  }
  const int left = std::max(0, static_cast<int>(std::floor(x0)));
  const int top = std::max(0, static_cast<int>(std::floor(y0)));
  const int right = std::min(width, static_cast<int>(std::ceil(x1)) + 1);
  const int bottom = std::min(height, static_cast<int>(std::ceil(y1)) + 1);
  _liftedArea = {left, top, std::max(0, right - left), std::max(0, bottom - top)};
  const Rect area{static_cast<float>(left), static_cast<float>(top), static_cast<float>(_liftedArea.w),
                  static_cast<float>(_liftedArea.h)};
  // From the first lifted one on, what reaches the area is drawn again clipped to it: each must say
  // where it draws and draw the same pixels clipped.
  for (std::size_t j = _lifted.front(); j < leading.size(); ++j) {
    const Stamp& s = leading[j];
    const bool reaches = !s.bounded || !(s.bounds.x >= area.x + area.width || area.x >= s.bounds.x + s.bounds.width ||
                                         s.bounds.y >= area.y + area.height || area.y >= s.bounds.y + s.bounds.height);
    if (!reaches) continue;
    if (!s.bounded || !s.clipExact) return _lifted.clear(), _redrawn.clear(), false;
    _redrawn.push_back(j);
  }
  return true;
}

void LayerCache::KeepBelow() {
  if (!_below) {
    _below = SDL_CreateTexture(_renderer, _format, SDL_TEXTUREACCESS_TARGET, _width, _height);
    if (!_below) return;
    SDL_SetTextureBlendMode(_below, SDL_BLENDMODE_NONE);
  }
  SDL_SetRenderTarget(_renderer, _below);
  SDL_RenderCopy(_renderer, _texture, nullptr, nullptr);
  SDL_SetRenderTarget(_renderer, _texture);
}

void LayerCache::PresentBelow() {
  if (_below) SDL_RenderCopy(_renderer, _below, &_liftedArea, &_liftedArea);
}

int LayerCache::Prepare(const std::vector<Stamp>& leading, std::uint64_t under, int width, int height) {
  _redraw = false;
  // Only what drew the same in the frame before counts as settled: something that changes every frame
  // (a moving camera, a bar filling up) stays out of the layer instead of redrawing it every frame,
  // unless it can be lifted out of it.
  std::size_t settled = 0;
  if (Lift(leading, under, width, height)) {
    settled = leading.size();
  } else if (under == _previousUnder) {
    const std::size_t most = std::min(leading.size(), _previous.size());
    while (settled < most && leading[settled] == _previous[settled]) ++settled;
  }
  _previous.assign(leading.begin(), leading.end());
  _previousUnder = under;
  if (!_enabled || settled == 0 || width <= 0 || height <= 0) {
    Invalidate();
    return 0;
  }
  _composed.assign(leading.begin(), leading.begin() + static_cast<std::ptrdiff_t>(settled));
  for (const std::size_t i : _lifted) _composed[i] = {_composed[i].drawable, 0, {}, false, true, false};
  const bool same = _valid && under == _under && width == _width && height == _height && _composed == _cached;
  if (same) return static_cast<int>(settled);
  if (!EnsureTexture(width, height)) {
    Invalidate();
    return 0;
  }
  _cached.assign(_composed.begin(), _composed.end());
  _under = under;
  _redraw = true;
  return static_cast<int>(settled);
}

bool LayerCache::EnsureTexture(int width, int height) {
  if (_texture && width == _width && height == _height) return true;
  if (_texture) SDL_DestroyTexture(_texture);
  if (_below) SDL_DestroyTexture(_below);
  _below = nullptr;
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
