#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/LayerCache.h"

namespace engine {

// The top of the picture kept as the pixels it left on screen: the last run of drawables (a screen's
// panel over a level being edited), which says what it draws and where. Its pixels follow from what it
// draws and from the pixels under it, so when neither changed since the frame before (the drawables by
// their digests, the pixels under them compared one by one), the pixels it left are put back in one
// opaque copy instead of blending it again. What lies under a see-through panel may change anywhere
// else on screen without costing the panel anything.
class TopLayerCache {
 public:
  // As LayerCache: `screenFormat` is the format drawn into when that is not a window's.
  TopLayerCache(SDL_Renderer* renderer, Uint32 screenFormat);
  ~TopLayerCache();
  TopLayerCache(const TopLayerCache&) = delete;
  TopLayerCache& operator=(const TopLayerCache&) = delete;

  void SetEnabled(bool enabled);
  bool enabled() const { return _enabled; }

  // Given the run's drawables and the screen area they draw into (within the output): true when their
  // pixels were put back from the frame before (nothing to draw); false when the caller draws them, then
  // calls Drawn().
  bool Put(const std::vector<LayerStamp>& top, const SDL_Rect& area);
  void Drawn();
  void Invalidate();
  // How many frames the run was put back instead of drawn; for tests and benchmarks.
  std::uint64_t puts() const { return _puts; }

 private:
  bool Read(std::vector<Uint32>& into);
  bool EnsureTexture(int width, int height);

  SDL_Renderer* _renderer;
  Uint32 _format;
  bool _enabled = true;
  bool _valid = false;    // _result holds the run's pixels over _under
  bool _keep = false;     // the run drawn this frame is to be read back
  SDL_Rect _area{};
  std::vector<LayerStamp> _stamps;
  std::vector<Uint32> _under;     // the pixels under the run when it was kept
  std::vector<Uint32> _now;       // and this frame's
  std::vector<Uint32> _result;    // the pixels it left
  SDL_Texture* _texture = nullptr;
  int _textureWidth = 0;
  int _textureHeight = 0;
  std::uint64_t _puts = 0;
};

}  // namespace engine
