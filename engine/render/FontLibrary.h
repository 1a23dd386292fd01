#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Math.h"

struct SDL_Renderer;

namespace engine {

class TextRenderer;

// The screens' fonts by face and pixel size. Each (face, size) gets its own TextRenderer, so every
// distinct text is rasterised once per size and drawn from its texture until it stops being drawn.
class FontLibrary {
 public:
  enum class Face { Sans, SansBold, Icons };
  static const char* PathOf(Face face);

  explicit FontLibrary(SDL_Renderer* renderer);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Null when the face's font file cannot be opened (text then draws nothing).
  TextRenderer* Get(Face face, int pixelSize);
  void EndFrame();
  // TextRenderer's, for every size (one opened during a hold holds too).
  void BeginHold();
  void EndHold();
  void ReleaseHold();

 private:
  SDL_Renderer* _renderer;
  std::map<std::pair<Face, int>, std::unique_ptr<TextRenderer>> _fonts;
  bool _holding = false;
};

}  // namespace engine
