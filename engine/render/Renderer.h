#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace engine {

struct LayerStamp;
class DebugOverlay;
class FontLibrary;
class LayerCache;
class SvgTextureCache;
class IDrawable;
class RenderContext;
class TextRenderer;
class World;

// Draws a world into an SDL renderer: the main camera's background, every drawable on the draw list
// sorted by layer and order, then the debug overlay. Presenting is the caller's business, so a frame
// can be read back (screenshots) before it is shown.
class Renderer {
 public:
  // `screenFormat`: the pixel format drawn into when that is not a window's (a software renderer on a
  // surface), which the still layer below needs to match.
  explicit Renderer(SDL_Renderer* renderer, std::uint32_t screenFormat = 0);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void Render(World& world);
  // Draws the frame Render drew last once more, without counting it as a frame of its own (texts and
  // pictures do not age by it): for measuring one frame's drawing in parts.
  void RenderAgain(World& world);
  // Writes what the last Render drew as PNG. On failure returns false and says why in `error`.
  bool SaveScreenshot(const std::string& path, std::string& error) const;

  // The overlay of object names, crosses and physics shapes. Auto shows it only while nothing else is
  // drawn (a scene without screens or figures yet), so a person always sees the world move.
  enum class OverlayMode { Auto, On, Off };
  void SetOverlayMode(OverlayMode mode) { _overlayMode = mode; }
  OverlayMode overlayMode() const { return _overlayMode; }
  // Auto → On → Off → Auto; the window's F1 key.
  void CycleOverlayMode();
  SDL_Renderer* sdl() const { return _renderer; }
  // The still bottom of the picture is kept in a texture and copied instead of drawn again (see
  // LayerCache). On by default for software renderers, where a frame is spent blending pixels; a
  // graphics card draws a frame faster than it would compare one.
  void SetLayerCaching(bool on);
  const LayerCache& layer() const { return *_layer; }
  // Opaque colours filled without blending, and pictures copied in parts so that only their soft and
  // see-through pixels blend (see PictureCoverage): the same pixels, for far less work in software. On
  // by default; off draws every fill and picture with one blended call, for comparing the two.
  void SetBlendSkipping(bool on);

 private:
  struct SortItem {
    IDrawable* drawable;
    int layer;
    int order;
    std::uint64_t sequence;
  };

  SDL_Renderer* _renderer;
  std::unique_ptr<TextRenderer> _text;
  std::unique_ptr<RenderContext> _context;
  std::unique_ptr<DebugOverlay> _overlay;
  std::unique_ptr<FontLibrary> _fonts;
  std::unique_ptr<SvgTextureCache> _pictures;
  std::unique_ptr<LayerCache> _layer;
  std::vector<SortItem> _sorted;
  std::vector<LayerStamp> _stamps;
  void RedrawLifted();
  OverlayMode _overlayMode = OverlayMode::Auto;
  // The texts and pictures the still layer shows are kept while it shows them (see TextRenderer).
  void DrawFrame(World& world);
  void HoldArt(bool begin);
  void ReleaseArt();
  bool _artHeld = false;
};

}  // namespace engine
