#pragma once

#include <SDL.h>

namespace testsupport {

// Lit pixels (red above 40, for light text on a dark ground) of a 32-bit surface at which
// `counted(x, y)` holds: what a test draws and then looks for where it should not be.
template <class Counted>
int LitPixels(const SDL_Surface* surface, Counted counted) {
  int lit = 0;
  const auto* pixels = static_cast<const Uint32*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      if (!counted(x, y)) continue;
      Uint8 red, green, blue;
      SDL_GetRGB(pixels[y * (surface->pitch / 4) + x], surface->format, &red, &green, &blue);
      if (red > 40) ++lit;
    }
  }
  return lit;
}

}  // namespace testsupport
