#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

namespace engine {

// Which parts of a rasterised picture are see-through, solid or in between, as a few rectangles, so a
// software renderer can copy the picture without blending every pixel: the fully transparent parts
// (the sky above a skyline, the margin around a button) are skipped, the solid ones are copied as they
// are, and only the rest (soft edges, translucent parts) is blended. Every pixel ends up as the one
// blended copy would have made it, since blending a solid pixel writes it unchanged and blending a
// transparent one leaves what was there.
class PictureCoverage {
 public:
  // `surface`: the picture's pixels, 32 bits a pixel with an alpha channel. An empty coverage (no
  // surface, no alpha) copies every picture the plain way.
  explicit PictureCoverage(const SDL_Surface* surface);
  PictureCoverage() = default;
  ~PictureCoverage();
  PictureCoverage(const PictureCoverage&) = delete;
  PictureCoverage& operator=(const PictureCoverage&) = delete;

  // What SDL_RenderCopyF(renderer, texture, source, &target) draws, with the texture's own blend mode,
  // colour and alpha modulation, for `texture` made from the surface this coverage was built from.
  // A copy the renderer stretches (a target of another size than the source) is made from the picture
  // stretched once, as the renderer itself stretches it, when `texture` can be read (a streaming
  // texture). A scaled or offset output, or a blend mode other than blending go to SDL_RenderCopyF.
  void Copy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target) const;

  // The same, through `coverage` when there is one.
  static void Copy(const PictureCoverage* coverage, SDL_Renderer* renderer, SDL_Texture* texture,
                   const SDL_Rect* source, const SDL_FRect& target) {
    if (coverage) {
      coverage->Copy(renderer, texture, source, target);
    } else {
      SDL_RenderCopyF(renderer, texture, source, &target);
    }
  }

  bool known() const { return _known; }
  const std::vector<SDL_Rect>& solid() const { return _solid; }
  const std::vector<SDL_Rect>& blended() const { return _blended; }

 private:
  // Copies `rects` (picture pixels) clipped to `source`, the picture's (sx, sy) landing on screen (dx, dy).
  static void CopyRects(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<SDL_Rect>& rects,
                        const SDL_Rect& source, int dx, int dy, const SDL_Rect& screen);

  // The picture stretched from `source` to `width` x `height`, as the renderer stretches it.
  struct Stretched {
    SDL_Rect source{};
    int width = 0;
    int height = 0;
    SDL_Texture* texture = nullptr;
    std::unique_ptr<PictureCoverage> coverage;
    std::vector<SDL_Rect> blendedRows;  // full-width bands holding every pixel that blends
    int blendedArea = 0;
  };
  const Stretched* StretchedFor(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source, int width,
                                int height) const;
  void CopyUnscaled(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& from, int dx, int dy,
                    const SDL_Rect& screen, Uint8 alpha) const;

  bool _known = false;
  mutable std::vector<std::unique_ptr<Stretched>> _stretched;
  int _width = 0;
  int _height = 0;
  std::vector<SDL_Rect> _solid;    // every pixel fully opaque
  std::vector<SDL_Rect> _blended;  // anything else that is not fully transparent
};

}  // namespace engine
