#pragma once

#include <string>

struct SDL_Renderer;

namespace engine {

// Reads back what a renderer has drawn since its last present and writes it as PNG.
class Screenshot {
 public:
  // On failure returns false and says why in `error`.
  static bool Save(SDL_Renderer* renderer, const std::string& path, std::string& error);
};

}  // namespace engine
