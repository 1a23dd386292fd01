#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/FontLibrary.h"
#include "host/ads/AdLabel.h"
#include "tests/support/LitPixels.h"

namespace {

using engine::FontLibrary;
using engine::Rect;

// Labels drawn white on black into a software surface, so what lands outside the box can be counted.
class AdLabelTest : public ::testing::Test {
 protected:
  AdLabelTest() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 400, 32, SDL_PIXELFORMAT_RGBA32);
    sdl = SDL_CreateSoftwareRenderer(surface);
    fonts = std::make_unique<FontLibrary>(sdl);
  }
  ~AdLabelTest() override {
    fonts.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  int LitOutside(const Rect& r) const {
    return testsupport::LitPixels(surface, [&r](int x, int y) {
      return !(x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height);
    });
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<FontLibrary> fonts;
};

// A banner's box is wide and low, a rectangle's nearly square: the one keeps its text on one line, the
// other gives each its line; either is drawn inside its box.
TEST_F(AdLabelTest, TextTakesTheRowsThatMakeItLargestAndStaysInItsBox) {
  struct Case {
    const char* name;
    Rect box;
    int rows;
  };
  const Case cases[] = {
      {"banner", {40, 300, 720, 60}, 1},
      {"rectangle", {100, 20, 300, 250}, 3},
  };
  for (const Case& c : cases) {
    if (!fonts->Get(FontLibrary::Face::Sans, 20)) GTEST_SKIP() << "no font";
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    host::AdLabel label;
    label.Set(*fonts, FontLibrary::Face::Sans, c.box, {"Test banner", "iron_source", "DefaultBanner"}, 400, true);
    EXPECT_TRUE(label.fits()) << c.name;
    EXPECT_EQ(label.rows(), c.rows) << c.name;
    label.Draw({1, 1, 1, 1});
    EXPECT_EQ(LitOutside(c.box), 0) << c.name;
  }
}

TEST_F(AdLabelTest, ABoxTooSmallForTheSmallestSizeSaysSo) {
  if (!fonts->Get(FontLibrary::Face::Sans, 20)) GTEST_SKIP() << "no font";
  host::AdLabel label;
  label.Set(*fonts, FontLibrary::Face::Sans, {0, 0, 30, 12}, {"Test rectangle", "ad_mob", "unit"}, 40, true);
  EXPECT_FALSE(label.fits());
  label.Set(*fonts, FontLibrary::Face::Sans, {0, 0, 300, 120}, {"Test rectangle", "ad_mob", "unit"}, 40, true);
  EXPECT_TRUE(label.fits()) << "a new box is laid out again";
}

}  // namespace
