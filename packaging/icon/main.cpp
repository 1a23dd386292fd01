// grimwick-icon SVG PNG SIZE: rasterises the game's icon at SIZE x SIZE pixels for the desktop's icon
// theme, with the same SVG renderer the game draws its art with. Exit status 0, 1 on failure.
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: grimwick-icon SVG PNG SIZE\n");
    return 1;
  }
  const std::string size(argv[3]);
  int pixels = 0;
  auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), pixels);
  if (error != std::errc() || end != size.data() + size.size() || pixels < 1 || pixels > 4096) {
    std::fprintf(stderr, "grimwick-icon: SIZE must be 1 to 4096, got \"%s\"\n", argv[3]);
    return 1;
  }
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface* image = in ? IMG_LoadSizedSVG_RW(in, pixels, pixels) : nullptr;
  if (in) SDL_RWclose(in);
  if (!image) {
    std::fprintf(stderr, "grimwick-icon: %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  const int saved = IMG_SavePNG(image, argv[2]);
  SDL_FreeSurface(image);
  if (saved != 0) {
    std::fprintf(stderr, "grimwick-icon: %s: %s\n", argv[2], SDL_GetError());
    return 1;
  }
  return 0;
}
