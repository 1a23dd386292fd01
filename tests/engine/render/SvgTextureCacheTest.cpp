#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/SvgTextureCache.h"

namespace {

namespace fs = std::filesystem;

// A picture hidden for a while keeps its texture (showing it again must not rasterise it anew), while
// the sizes a resized window left behind give theirs back.
TEST(SvgTextureCacheTest, KeepsTheLastSizeOfAHiddenPictureAndDropsReplacedSizes) {
  const fs::path file = fs::temp_directory_path() / ("grimwick-svg-" + std::to_string(::getpid()) + ".svg");
  std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">)"
                      << R"(<rect width="8" height="8" fill="#c00"/></svg>)";
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  {
    engine::SvgTextureCache cache(renderer);
    SDL_Texture* first = cache.Get(file.string(), 16, 16);
    ASSERT_NE(first, nullptr);
    for (int frame = 0; frame < 600; ++frame) cache.EndFrame();
    EXPECT_EQ(cache.CachedCount(), 1u) << "hidden ten seconds, the texture stays";
    EXPECT_EQ(cache.Get(file.string(), 16, 16), first);

    cache.EndFrame();
    ASSERT_NE(cache.Get(file.string(), 32, 32), nullptr);  // the window grew
    EXPECT_EQ(cache.CachedCount(), 2u);
    for (int frame = 0; frame < 600; ++frame) {
      cache.Get(file.string(), 32, 32);
      cache.EndFrame();
    }
    EXPECT_EQ(cache.CachedCount(), 1u) << "the replaced size is given back";
    for (int frame = 0; frame < 600; ++frame) cache.EndFrame();
    EXPECT_EQ(cache.CachedCount(), 1u) << "the last size stays while nothing draws the picture";
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  fs::remove(file);
}

}  // namespace
