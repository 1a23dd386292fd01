#include "engine/render/PictureCoverage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

enum class Kind : std::uint8_t { Clear, Mixed, Solid };

struct Run {
  int x0;
  int x1;
  Kind kind;
};

struct Open {
  int x0;
  int x1;
  int y0;
  Kind kind;
};

// A solid or clear stretch shorter than this is blended with its neighbours instead: one more copy
// costs more than blending a few pixels, and fewer, taller rectangles come out of the rows.
constexpr int kShortestRun = 8;
// Beyond this a float position is not one the renderer's own rounding is worth copying.
constexpr float kFarthest = 1e7f;

bool SameRun(const Open& open, const Run& run) {
  return open.x0 == run.x0 && open.x1 == run.x1 && open.kind == run.kind;
}

}  // namespace

PictureCoverage::PictureCoverage(const SDL_Surface* surface) {
  if (!surface || !surface->format || surface->format->BytesPerPixel != 4 || surface->format->Amask == 0 ||
      SDL_MUSTLOCK(surface) || !surface->pixels || surface->w <= 0 || surface->h <= 0) {
    return;
  }
  const Uint32 amask = surface->format->Amask;
  const int w = surface->w;
  const int h = surface->h;
  std::vector<Run> runs;
  std::vector<Open> open;
  std::vector<Open> next;
  runs.reserve(64);
  open.reserve(64);
  next.reserve(64);
  auto close = [&](const Open& o, int y) {
    const SDL_Rect rect{o.x0, o.y0, o.x1 - o.x0, y - o.y0};
    (o.kind == Kind::Solid ? _solid : _blended).push_back(rect);
  };
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * surface->pitch);
    runs.clear();
    for (int x = 0; x < w; ++x) {
      const Uint32 a = row[x] & amask;
      const Kind kind = a == 0 ? Kind::Clear : (a == amask ? Kind::Solid : Kind::Mixed);
      if (!runs.empty() && runs.back().kind == kind) {
        runs.back().x1 = x + 1;
      } else {
        runs.push_back({x, x + 1, kind});
      }
    }
    // Short solid or clear stretches join the blended ones; then neighbours of one kind merge.
    std::size_t kept = 0;
    for (Run run : runs) {
      if (run.kind != Kind::Mixed && run.x1 - run.x0 < kShortestRun && runs.size() > 1) run.kind = Kind::Mixed;
      if (kept > 0 && runs[kept - 1].kind == run.kind) {
        runs[kept - 1].x1 = run.x1;
      } else {
        runs[kept++] = run;
      }
    }
    runs.resize(kept);
    // A stretch exactly like one in the row above makes that rectangle a row taller.
    next.clear();
    std::size_t i = 0;
    for (const Run& run : runs) {
      if (run.kind == Kind::Clear) continue;
      while (i < open.size() && open[i].x0 < run.x0) close(open[i++], y);
      if (i < open.size() && SameRun(open[i], run)) {
        next.push_back(open[i++]);
      } else {
        if (i < open.size() && open[i].x0 == run.x0) close(open[i++], y);
        next.push_back({run.x0, run.x1, y, run.kind});
      }
    }
    while (i < open.size()) close(open[i++], y);
    open.swap(next);
  }
  for (const Open& o : open) close(o, h);
  _width = w;
  _height = h;
  _known = true;
}

void PictureCoverage::CopyRects(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<SDL_Rect>& rects,
                                const SDL_Rect& source, int dx, int dy, const SDL_Rect& screen) {
  for (const SDL_Rect& rect : rects) {
    SDL_Rect part;
    if (!SDL_IntersectRect(&rect, &source, &part)) continue;
    const SDL_Rect to{dx + part.x - source.x, dy + part.y - source.y, part.w, part.h};
    if (!SDL_HasIntersection(&to, &screen)) continue;
    SDL_RenderCopy(renderer, texture, &part, &to);
  }
}

PictureCoverage::~PictureCoverage() {
  for (const auto& stretched : _stretched) {
    if (stretched->texture) SDL_DestroyTexture(stretched->texture);
  }
}

const PictureCoverage::Stretched* PictureCoverage::StretchedFor(SDL_Renderer* renderer, SDL_Texture* texture,
                                                                const SDL_Rect& source, int width, int height) const {
  for (const auto& s : _stretched) {
    if (SDL_RectEquals(&s->source, &source) && s->width == width && s->height == height) return s.get();
  }
  Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
  int access = 0;
  if (SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) != 0 || access != SDL_TEXTUREACCESS_STREAMING) {
    return nullptr;
  }
  // Stretched the way the renderer stretches a copy that reaches past the screen's edge: sampled into
  // a picture of the target's size without blending, then that picture copied as it is.
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return nullptr;
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(pixels, _width, _height, 32, pitch, format);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
  bool stretched = false;
  if (picture && out) {
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_Rect from = source;
    SDL_Rect to{0, 0, width, height};
    stretched = SDL_BlitScaled(picture, &from, out, &to) == 0;
  }
  if (picture) SDL_FreeSurface(picture);
  SDL_UnlockTexture(texture);
  auto made = std::make_unique<Stretched>();
  if (stretched) made->texture = SDL_CreateTextureFromSurface(renderer, out);
  Uint32 madeFormat = SDL_PIXELFORMAT_UNKNOWN;
  if (made->texture && SDL_QueryTexture(made->texture, &madeFormat, nullptr, nullptr, nullptr) == 0 &&
      madeFormat == format) {
    SDL_SetTextureBlendMode(made->texture, SDL_BLENDMODE_BLEND);
    made->coverage = std::make_unique<PictureCoverage>(out);
  }
  if (out) SDL_FreeSurface(out);
  if (!made->coverage || !made->coverage->known()) {
    if (made->texture) SDL_DestroyTexture(made->texture);
    return nullptr;
  }
  made->source = source;
  made->width = width;
  made->height = height;
  // The rows that hold a blended pixel, merged into bands.
  std::vector<SDL_Rect> rows;
  for (const SDL_Rect& r : made->coverage->_blended) rows.push_back({0, r.y, width, r.h});
  std::sort(rows.begin(), rows.end(), [](const SDL_Rect& a, const SDL_Rect& b) { return a.y < b.y; });
  for (const SDL_Rect& r : rows) {
    if (!made->blendedRows.empty() && r.y <= made->blendedRows.back().y + made->blendedRows.back().h) {
      SDL_Rect& last = made->blendedRows.back();
      last.h = std::max(last.h, r.y + r.h - last.y);
    } else {
      made->blendedRows.push_back(r);
    }
  }
  for (const SDL_Rect& r : made->blendedRows) made->blendedArea += r.h * width;
  // A few sizes at most: a picture is drawn at one or two sizes at a time.
  constexpr std::size_t kMostStretched = 4;
  if (_stretched.size() >= kMostStretched) {
    if (_stretched.front()->texture) SDL_DestroyTexture(_stretched.front()->texture);
    _stretched.erase(_stretched.begin());
  }
  _stretched.push_back(std::move(made));
  return _stretched.back().get();
}

void PictureCoverage::CopyUnscaled(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& from, int dx, int dy,
                                   const SDL_Rect& screen, Uint8 alpha) const {
  if (alpha == 255) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    CopyRects(renderer, texture, _solid, from, dx, dy, screen);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  } else {
    // Faded, a solid pixel blends too.
    CopyRects(renderer, texture, _solid, from, dx, dy, screen);
  }
  CopyRects(renderer, texture, _blended, from, dx, dy, screen);
}

void PictureCoverage::Copy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                           const SDL_FRect& target) const {
  auto plain = [&] { SDL_RenderCopyF(renderer, texture, source, &target); };
  if (!_known) return plain();
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  if (SDL_GetTextureBlendMode(texture, &mode) != 0 || mode != SDL_BLENDMODE_BLEND) return plain();
  float scaleX = 0;
  float scaleY = 0;
  SDL_RenderGetScale(renderer, &scaleX, &scaleY);
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer, &viewport);
  if (scaleX != 1.0f || scaleY != 1.0f || viewport.x != 0 || viewport.y != 0) return plain();
  int width = 0;
  int height = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0 || width != _width || height != _height) {
    return plain();
  }
  // The renderer's own steps: the source is cut to the picture, the target's corner and size are
  // truncated to whole pixels, and a target of another size than the source is stretched.
  SDL_Rect from{0, 0, width, height};
  if (source && !SDL_IntersectRect(source, &from, &from)) return;
  if (!(std::fabs(target.x) < kFarthest && std::fabs(target.y) < kFarthest && std::fabs(target.w) < kFarthest &&
        std::fabs(target.h) < kFarthest)) {
    return plain();
  }
  const int dw = static_cast<int>(target.w);
  const int dh = static_cast<int>(target.h);
  const int dx = static_cast<int>(target.x);
  const int dy = static_cast<int>(target.y);
  if (dw <= 0 || dh <= 0) return plain();
  SDL_Rect screen{0, 0, viewport.w, viewport.h};
  const bool clipping = SDL_RenderIsClipEnabled(renderer);
  if (clipping) {
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer, &clip);
    if (!SDL_IntersectRect(&clip, &screen, &screen)) return;
  }
  Uint8 alpha = 255;
  SDL_GetTextureAlphaMod(texture, &alpha);
  if (dw == from.w && dh == from.h) return CopyUnscaled(renderer, texture, from, dx, dy, screen, alpha);

  int outWidth = 0;
  int outHeight = 0;
  if (SDL_GetRendererOutputSize(renderer, &outWidth, &outHeight) != 0) return plain();
  // Past the output's edge the renderer stretches into a picture of its own first and copies that;
  // inside it, it blends the stretch directly, which only full rows (a stretch across) can repeat.
  const bool pastEdge = dx < 0 || dy < 0 || dx + dw > outWidth || dy + dh > outHeight;
  if (!pastEdge && (from.h != dh || alpha != 255 || clipping)) return plain();
  const Stretched* stretched = StretchedFor(renderer, texture, from, dw, dh);
  if (!stretched || (!pastEdge && stretched->blendedArea * 2 > dw * dh)) return plain();
  Uint8 r = 255;
  Uint8 g = 255;
  Uint8 b = 255;
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_SetTextureColorMod(stretched->texture, r, g, b);
  SDL_SetTextureAlphaMod(stretched->texture, alpha);
  const SDL_Rect whole{0, 0, dw, dh};
  if (pastEdge) return stretched->coverage->CopyUnscaled(renderer, stretched->texture, whole, dx, dy, screen, alpha);
  SDL_SetTextureBlendMode(stretched->texture, SDL_BLENDMODE_NONE);
  CopyRects(renderer, stretched->texture, stretched->coverage->_solid, whole, dx, dy, screen);
  SDL_SetTextureBlendMode(stretched->texture, SDL_BLENDMODE_BLEND);
  for (const SDL_Rect& band : stretched->blendedRows) {
    const SDL_Rect part{from.x, from.y + band.y, from.w, band.h};
    const SDL_Rect to{dx, dy + band.y, dw, band.h};
    SDL_RenderCopy(renderer, texture, &part, &to);
  }
}

}  // namespace engine
