#include "engine/render/SvgTextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/PictureCoverage.h"

namespace engine {

namespace {
constexpr std::uint64_t kKeepFrames = 120;
constexpr int kMaxSide = 4096;

Uint32 PreferredFormat(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return SDL_PIXELFORMAT_UNKNOWN;
  for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
    if (SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i])) return info.texture_formats[i];
  }
  return SDL_PIXELFORMAT_UNKNOWN;
}
}  // namespace

SvgTextureCache::SvgTextureCache(SDL_Renderer* renderer) : _renderer(renderer) {
  SDL_RendererInfo info{};
  _software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SvgTextureCache::~SvgTextureCache() {
  for (auto& [file, sizes] : _cache) {
    for (auto& [size, entry] : sizes) SDL_DestroyTexture(entry.texture);
  }
}

std::size_t SvgTextureCache::CachedCount() const {
  std::size_t count = 0;
  for (const auto& [file, sizes] : _cache) count += sizes.size();
  return count;
}

SDL_Texture* SvgTextureCache::Get(const std::string& filePath, int width, int height,
                                  const PictureCoverage** coverage) {
  width = std::clamp(width, 1, kMaxSide);
  height = std::clamp(height, 1, kMaxSide);
  auto file = _cache.find(filePath);
  if (file == _cache.end()) file = _cache.emplace(filePath, std::map<std::pair<int, int>, Entry>{}).first;
  auto& sizes = file->second;
  auto it = sizes.find({width, height});
  if (it == sizes.end()) {
    Entry entry;
    if (SDL_RWops* file = SDL_RWFromFile(filePath.c_str(), "rb")) {
      SDL_Surface* surface = IMG_LoadSizedSVG_RW(file, width, height);
      SDL_RWclose(file);
      if (surface) {
        // In the renderer's own first format with alpha: a software renderer then copies the picture
        // with its same-format blitter instead of converting every pixel of every frame.
        const Uint32 format = PreferredFormat(_renderer);
        if (format != SDL_PIXELFORMAT_UNKNOWN && surface->format->format != format) {
          if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0)) {
            SDL_FreeSurface(surface);
            surface = converted;
          }
        }
        if (_software && format != SDL_PIXELFORMAT_UNKNOWN && surface->format->format == format) {
          // A software renderer's picture stays readable (streaming), so a copy it would stretch can
          // be stretched once instead (see PictureCoverage); the same pixels as a static texture.
          entry.texture = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
          if (entry.texture && SDL_UpdateTexture(entry.texture, nullptr, surface->pixels, surface->pitch) == 0) {
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            entry.coverage = std::make_unique<PictureCoverage>(surface);
          } else if (entry.texture) {
            SDL_DestroyTexture(entry.texture);
            entry.texture = nullptr;
          }
        }
        if (!entry.texture) entry.texture = SDL_CreateTextureFromSurface(_renderer, surface);
        SDL_FreeSurface(surface);
      }
    }
    if (!entry.texture) Log::Warning("cannot draw the picture " + filePath + ": " + IMG_GetError());
    it = sizes.emplace(std::make_pair(width, height), std::move(entry)).first;
  }
  it->second.lastUsed = _frame;
  if (_holding) it->second.held = _hold;
  if (coverage) *coverage = _coverage ? it->second.coverage.get() : nullptr;
  return it->second.texture;
}

void SvgTextureCache::BeginHold() {
  ++_hold;
  _holding = true;
}

void SvgTextureCache::EndFrame() {
  ++_frame;
  for (auto& [file, sizes] : _cache) {
    // The size a file was last drawn at stays, however long ago: a control that hides and shows again
    // (an elevator's buttons, a banner) must not be rasterised again, which allocates, when it comes
    // back. Only sizes another one has replaced (a window resized) go.
    std::uint64_t newest = 0;
    for (const auto& [size, entry] : sizes) newest = std::max(newest, entry.lastUsed);
    for (auto it = sizes.begin(); it != sizes.end();) {
      // Failures stay remembered, so a broken file is not reread every frame.
      if (it->second.texture && it->second.lastUsed < newest && _frame - it->second.lastUsed > kKeepFrames &&
          it->second.held != _hold) {
        SDL_DestroyTexture(it->second.texture);
        it = sizes.erase(it);
      } else {
        ++it;
      }
    }
  }
}

}  // namespace engine
