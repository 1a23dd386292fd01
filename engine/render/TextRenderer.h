#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Text through SDL_ttf. Each distinct text is rasterised once and kept as a texture while it keeps
// being drawn, so steady frames neither rasterise nor allocate. Without the font file it draws
// nothing (and says so once in the log).
class TextRenderer {
 public:
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  TextRenderer(SDL_Renderer* renderer, int pointSize = 14, const std::string& fontPath = kDefaultFont);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool Available() const { return _font != nullptr; }
  // Draws `text` with its top-left corner at (x, y) in screen pixels, or centred on x when asked.
  void Draw(std::string_view text, float x, float y, Color color, bool centreOnX = false);
  // The drawn size of `text` in pixels (0 × 0 without a font); rasterises it if it is new.
  void Measure(std::string_view text, int& width, int& height);
  // The width in pixels `text` would take, without rasterising it (for laying out lines).
  int Width(std::string_view text);
  // The distance between two lines' tops, in pixels.
  int LineSkip() const;
  // Forgets texts not drawn for a while (call once per frame).
  void EndFrame();
  std::size_t CachedCount() const { return _cache.size(); }
  // What is drawn from BeginHold to EndHold is kept, drawn or not, until the next BeginHold or
  // ReleaseHold: the renderer's still layer shows it without drawing it, and must not find it gone
  // (rasterised again, which allocates) when the layer is drawn again.
  void BeginHold();
  void EndHold() { _holding = false; }
  void ReleaseHold() { ++_hold; }


 private:
  struct Cached {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsed = 0;
    std::uint64_t held = 0;
  };

  Cached& Find(std::string_view text);

  SDL_Renderer* _renderer;
  TTF_Font* _font = nullptr;
  bool _ttfStarted = false;
  using Cache = std::map<std::string, Cached, std::less<>>;
  Cache _cache;
  // Entries of texts that went out of use, kept with their room for the next new text: a text that
  // changes while it is shown (a countdown, a score) then costs the cache no allocation.
  std::vector<Cache::node_type> _spare;
  std::uint64_t _frame = 0;
  std::uint64_t _hold = 1;
  bool _holding = false;
  std::string _scratch;  // SDL_ttf wants a terminated string
};

}  // namespace engine
