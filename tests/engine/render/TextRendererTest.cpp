#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// A countdown changes its text every second: the entries of the texts that went are used again for
// the new ones, and each must measure as its own text, not as the one it replaced.
TEST(TextRendererTest, ReusedEntriesMeasureTheirNewText) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  {
    engine::TextRenderer shown(sdl, 14);
    engine::TextRenderer fresh(sdl, 14);
    if (!shown.Available()) GTEST_SKIP() << "no font";
    std::size_t most = 0;
    for (int second = 0; second < 200; ++second) {
      // Short, long and much longer than the room kept for a text.
      const std::string text = second % 7 == 0 ? std::string(80, 'W') + std::to_string(second)
                                                : (second % 2 ? "0:" : "time left 10:") + std::to_string(second);
      int width = 0, height = 0, wantWidth = 0, wantHeight = 0;
      for (int frame = 0; frame < 60; ++frame) {
        shown.Measure(text, width, height);
        shown.EndFrame();
      }
      fresh.Measure(text, wantWidth, wantHeight);
      ASSERT_EQ(width, wantWidth) << text;
      ASSERT_EQ(height, wantHeight) << text;
      most = std::max(most, shown.CachedCount());
    }
    EXPECT_LE(most, 4u) << "texts no longer drawn leave the cache";
    for (int frame = 0; frame < 500; ++frame) shown.EndFrame();
    EXPECT_EQ(shown.CachedCount(), 0u);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

}  // namespace
