/*
 * Compares PictureCoverage's way of copying a picture, which it splits into solid and blended
 * rectangles, with one blended SDL copy, and demands the same bytes from both. The parameterised
 * test builds two software screens, gives each the same texture, tint and background, then copies
 * through the coverage on the first and through SDL on the second. The build test looks at the
 * split itself by counting how many rectangles cover a pixel. Both take their input from
 * MakePicture, whose pattern holds opaque, translucent and fully clear pixels.
 */
#include "engine/render/PictureCoverage.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 100;

// A picture with every kind of pixel: clear margins, a solid block with a soft edge, a translucent band.
SDL_Surface* MakePicture(int w, int h) {
  // The caller owns the surface and must free it. At 48 by 30 the opaque block spans x 10 to 37
  // from row 5 down, with alpha 128 at x 9 and 38; the band takes rows 15 to 17 and so cuts the
  // block in two.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y) {
    // Rows are found through the pitch, in bytes, because a surface may pad its rows beyond the
    // width.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      Uint32 a = 0;
      if (x >= w / 5 && x < w - w / 5 && y >= h / 6) a = 255;
      if (x == w / 5 || x == w - w / 5 - 1) a = 128;  // soft sides
      // This comes last and wins: the band replaces opaque and soft pixels too, and leaves x 0 to
      // 2 clear.
      if (y >= h / 2 && y < h / 2 + 3 && x > 2) a = 90;  // a translucent band across
      const Uint32 r = (x * 7) & 0xff;
      const Uint32 g = (y * 13) & 0xff;
      const Uint32 b = ((x + y) * 3) & 0xff;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  return s;
}

// The background a copy lands on: every pixel different, so a wrong blend or a skipped pixel shows.
void Paint(SDL_Renderer* r) {
  // With blending off the fill replaces what the earlier round left, so both rounds start from the
  // same background.
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  for (int y = 0; y < kHeight; y += 4) {
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(y * 2), static_cast<Uint8>(255 - y), 90, 255);
    SDL_Rect band{0, y, kWidth, 4};
    SDL_RenderFillRect(r, &band);
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

struct Case {
  const char* name;
  SDL_FRect target;
  bool part;  // copy the top two thirds of the picture only
  // Red, green and blue go to the colour modulation, the fourth value to the alpha modulation; 255
  // leaves a channel unchanged.
  Uint8 tint[4];
};

class PictureCoverageTest : public ::testing::TestWithParam<Case> {};

// Through a streaming texture, as the picture cache makes them, against SDL's own single blended copy.
TEST_P(PictureCoverageTest, CopiesThePixelsOneBlendedCopyMakes) {
  const Case c = GetParam();
  SDL_Surface* picture = MakePicture(48, 30);
  SDL_Surface* screens[2];
  SDL_Renderer* renderers[2];
  for (int i = 0; i < 2; ++i) {
    screens[i] = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderers[i] = SDL_CreateSoftwareRenderer(screens[i]);
    ASSERT_NE(renderers[i], nullptr);
    SDL_Texture* texture =
        SDL_CreateTexture(renderers[i], SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, picture->w, picture->h);
    ASSERT_NE(texture, nullptr);
    SDL_UpdateTexture(texture, nullptr, picture->pixels, picture->pitch);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, c.tint[0], c.tint[1], c.tint[2]);
    SDL_SetTextureAlphaMod(texture, c.tint[3]);
    // 30 * 2 / 3 gives 20 rows, so TopPartOnly with its 48 by 20 target is not stretched.
    const SDL_Rect part{0, 0, picture->w, picture->h * 2 / 3};
    const SDL_Rect* source = c.part ? &part : nullptr;
    engine::PictureCoverage coverage(picture);
    ASSERT_TRUE(coverage.known());
    // Twice, so a stretched copy kept from the first is used by the second.
    for (int round = 0; round < 2; ++round) {
      Paint(renderers[i]);
      if (i == 0) {
        coverage.Copy(renderers[i], texture, source, c.target);
      } else {
        SDL_RenderCopyF(renderers[i], texture, source, &c.target);
      }
      // SDL may queue draw commands; flushing carries them out on the surface, whose pixels are
      // read directly below.
      SDL_RenderFlush(renderers[i]);
    }
    SDL_DestroyTexture(texture);
  }
  for (int y = 0; y < kHeight; ++y) {
    const auto* a = static_cast<const Uint8*>(screens[0]->pixels) + y * screens[0]->pitch;
    const auto* b = static_cast<const Uint8*>(screens[1]->pixels) + y * screens[1]->pitch;
    // Only the 160 * 4 bytes of visible pixels count, not any padding at the end of a row.
    ASSERT_EQ(std::memcmp(a, b, kWidth * 4), 0) << "row " << y;
  }
  for (int i = 0; i < 2; ++i) {
    SDL_DestroyRenderer(renderers[i]);
    SDL_FreeSurface(screens[i]);
  }
  SDL_FreeSurface(picture);
}

// PastTheBottomRight runs to x 178.2 and y 110.7 on a 160 by 100 screen, and OffScreen starts at x
// 400, so there both screens must keep the bare background. The names become part of the test
// names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Copies, PictureCoverageTest,
    ::testing::Values(Case{"AtWholePixels", {20, 10, 48, 30}, false, {255, 255, 255, 255}},
                      Case{"AtFractionsPastTheTopLeft", {-7.6f, -3.3f, 48.4f, 30.9f}, false, {255, 255, 255, 255}},
                      Case{"PastTheBottomRight", {130.2f, 80.7f, 48, 30}, false, {255, 255, 255, 255}},
                      Case{"Tinted", {20, 10, 48, 30}, false, {200, 120, 40, 255}},
                      Case{"Faded", {20.5f, 10, 48, 30}, false, {255, 255, 255, 140}},
                      Case{"TopPartOnly", {20, 10, 48, 20}, true, {255, 255, 255, 255}},
                      Case{"StretchedAcrossInside", {20, 10, 61.7f, 30}, false, {255, 255, 255, 255}},
                      Case{"StretchedAcrossInsideTinted", {20, 10, 61.7f, 30}, false, {90, 200, 255, 255}},
                      Case{"StretchedAcrossPastTheEdge", {-9.5f, 10, 61.7f, 30}, false, {255, 255, 255, 255}},
                      Case{"StretchedBothWaysPastTheEdge", {120, 75, 70, 44}, false, {210, 255, 255, 200}},
                      Case{"StretchedBothWaysInside", {10, 10, 70, 44}, false, {255, 255, 255, 255}},
                      Case{"StretchedPartPastTheEdge", {-3, 5, 50, 20}, true, {255, 255, 255, 255}},
                      Case{"OffScreen", {400, 10, 48, 30}, false, {255, 255, 255, 255}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(PictureCoverageBuildTest, SplitsAPictureIntoSolidAndBlendedRectanglesThatCoverEveryVisiblePixel) {
  SDL_Surface* picture = MakePicture(48, 30);
  engine::PictureCoverage coverage(picture);
  ASSERT_TRUE(coverage.known());
  int marks[30][48] = {};
  for (const SDL_Rect& r : coverage.solid()) {
    for (int y = r.y; y < r.y + r.h; ++y) {
      for (int x = r.x; x < r.x + r.w; ++x) {
        const Uint32 p = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch)[x];
        EXPECT_EQ(p >> 24, 255u) << x << "," << y;
        ++marks[y][x];
      }
    }
  }
  for (const SDL_Rect& r : coverage.blended()) {
    for (int y = r.y; y < r.y + r.h; ++y) {
      for (int x = r.x; x < r.x + r.w; ++x) ++marks[y][x];
    }
  }
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 48; ++x) {
      const Uint32 p = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch)[x];
      // A translucent pixel in two rectangles would be blended twice and come out too strong. A
      // clear pixel may count 0 or 1, since blending it changes nothing.
      EXPECT_LE(marks[y][x], 1) << "covered twice at " << x << "," << y;
      if (p >> 24 != 0) {
        EXPECT_EQ(marks[y][x], 1) << "not covered at " << x << "," << y;
      }
    }
  }
  SDL_FreeSurface(picture);
  // Nothing to go by: every copy goes the plain way.
  EXPECT_FALSE(engine::PictureCoverage(nullptr).known());
}

}  // namespace
