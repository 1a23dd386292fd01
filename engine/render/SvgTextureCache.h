#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class PictureCoverage;

// Vector art rasterised by SDL_image at the size it is drawn, one texture per (file, width, height).
// A size not drawn for a while gives its texture back once the file has been drawn at another size
// since, so a window being resized does not pile up textures of sizes no longer shown, while a picture
// that is hidden for a while keeps its texture for when it shows again.
class SvgTextureCache {
 public:
  explicit SvgTextureCache(SDL_Renderer* renderer);
  ~SvgTextureCache();
  SvgTextureCache(const SvgTextureCache&) = delete;
  SvgTextureCache& operator=(const SvgTextureCache&) = delete;

  // `filePath` is a file on disk (already resolved under the content folder). Null when it cannot be
  // read as SVG; the failure is logged once and remembered.
  // A software renderer also gets which parts of the picture are solid and which see-through, to copy
  // it without blending what needs no blending (see PictureCoverage); null when not known.
  SDL_Texture* Get(const std::string& filePath, int width, int height, const PictureCoverage** coverage = nullptr);
  void EndFrame();
  // Whether Get hands out the coverage it knows (on by default).
  void SetCoverage(bool on) { _coverage = on; }
  std::size_t CachedCount() const;
  // What is drawn from BeginHold to EndHold is kept, drawn or not, until the next BeginHold or
  // ReleaseHold: the renderer's still layer shows it without drawing it, and must not find it gone
  // (rasterised again, which allocates) when the layer is drawn again.
  void BeginHold();
  void EndHold() { _holding = false; }
  void ReleaseHold() { ++_hold; }


 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUsed = 0;
    std::uint64_t held = 0;
    std::unique_ptr<PictureCoverage> coverage;
  };
  SDL_Renderer* _renderer;
  // By file, then size: the lookup by file takes the caller's string as it is, so a hit allocates nothing.
  std::map<std::string, std::map<std::pair<int, int>, Entry>, std::less<>> _cache;
  std::uint64_t _frame = 0;
  std::uint64_t _hold = 1;
  bool _holding = false;
  bool _software = false;
  bool _coverage = true;
};

}  // namespace engine
