#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class IDrawable;

// One drawable of a frame, the digest of what it drew, and the screen area it drew in when it can say.
struct LayerStamp {
  const IDrawable* drawable = nullptr;
  std::uint64_t digest = 0;
  Rect bounds;
  bool bounded = false;
  bool lifted = false;  // left out of the layer and drawn over it (see LayerCache::lifted)
  bool clipExact = false;  // IDrawable::DrawsTheSameClipped
  bool operator==(const LayerStamp& other) const {
    return drawable == other.drawable && digest == other.digest && bounded == other.bounded &&
           clipExact == other.clipExact &&
           lifted == other.lifted && bounds.x == other.bounds.x && bounds.y == other.bounds.y &&
           bounds.width == other.bounds.width && bounds.height == other.bounds.height;
  }
};

// The bottom of the picture kept in a texture: the longest run of drawables, from the first drawn, that
// drew the same as in the frame before (by their digests). While that run stays the same, a frame
// starts from one copy of the texture instead of drawing them again; the first frame in which one of
// them changes, comes, goes or moves in the order draws a shorter run (up to the change) afresh, and
// the run grows again once the change has settled. A software renderer spends nearly all of a still
// screen's frame blending pixels, which this turns into one opaque copy.
class LayerCache {
 public:
  using Stamp = LayerStamp;

  // `screenFormat` is the pixel format of what the renderer draws into when that is not a window (a
  // software renderer on a surface); without it such a renderer keeps no layer, since blends into
  // another format than the screen's may round differently.
  LayerCache(SDL_Renderer* renderer, Uint32 screenFormat);
  ~LayerCache();
  LayerCache(const LayerCache&) = delete;
  LayerCache& operator=(const LayerCache&) = delete;

  void SetEnabled(bool enabled);
  bool enabled() const { return _enabled; }

  // Given the frame's leading drawables that can say what they draw (in drawing order) and what lies
  // under them (the cleared colour, the output size), how many of them the layer provides this frame.
  // 0: draw the frame as without a layer. Otherwise, when NeedsRedraw(), draw those first ones between
  // BeginRedraw and EndRedraw; then Present puts the layer on screen, and the rest is drawn over it.
  int Prepare(const std::vector<Stamp>& leading, std::uint64_t under, int width, int height);
  bool NeedsRedraw() const { return _redraw; }
  void BeginRedraw(SDL_Color background);
  void EndRedraw();
  void Present();
  // The few drawables of the layer's run (their indices, in drawing order) left out of it: those that
  // changed while the rest of the run stayed as it was (an object being dragged), each saying where it
  // draws. Outside liftedArea() the layer shows what the whole run would. Inside it, PresentBelow puts
  // what the run draws before the first of them (kept in a second texture), and the caller draws
  // redrawn() over it, clipped: the lifted ones and what of the run after them reaches the area.
  const std::vector<std::size_t>& lifted() const { return _lifted; }
  const std::vector<std::size_t>& redrawn() const { return _redrawn; }
  const SDL_Rect& liftedArea() const { return _liftedArea; }
  // While the layer is drawn again: the run up to the first lifted one is drawn; keep it.
  void KeepBelow();
  void PresentBelow();

  // Forgets what the layer holds (the next frame that uses it draws it again).
  void Invalidate();
  // How many times the layer was drawn afresh; for tests and benchmarks.
  std::uint64_t redraws() const { return _redraws; }

 private:
  bool EnsureTexture(int width, int height);
  bool Lift(const std::vector<Stamp>& leading, std::uint64_t under, int width, int height);

  SDL_Renderer* _renderer;
  Uint32 _format;
  SDL_Texture* _texture = nullptr;
  int _width = 0;
  int _height = 0;
  bool _enabled = true;
  bool _redraw = false;
  bool _valid = false;
  std::uint64_t _under = 0;          // what the cached run was drawn over
  std::uint64_t _previousUnder = 0;  // and what the last frame's was
  std::vector<Stamp> _cached;        // the run in the texture
  std::vector<Stamp> _previous;      // the last frame's leading drawables
  std::vector<Stamp> _composed;      // this frame's run as the layer would hold it
  std::vector<std::size_t> _lifted;
  std::vector<std::size_t> _redrawn;
  SDL_Rect _liftedArea{};
  SDL_Texture* _below = nullptr;  // the run before the first lifted one
  std::uint64_t _redraws = 0;
};

}  // namespace engine
