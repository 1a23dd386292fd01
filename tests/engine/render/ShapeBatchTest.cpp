#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/ShapeBatch.h"

namespace {

using namespace engine;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// A 120 x 120 software surface, white, with the renderer blending as the game's does.
class ShapeBatchTest : public ::testing::Test {
 protected:
  ShapeBatchTest() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 120, 120, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
  }
  ~ShapeBatchTest() override {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // The pixel under (x, y). Tests probe at least a pixel and a half from an edge: renderers differ by
  // half a pixel in where they put a vertex.
  SDL_Color At(float x, float y) const {
    const int px = static_cast<int>(std::floor(x));
    const int py = static_cast<int>(std::floor(y));
    const Uint8* p = static_cast<const Uint8*>(surface->pixels) + py * surface->pitch + px * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // Within what the software renderer's blending rounds off.
  bool Red(float x, float y) const {
    SDL_Color c = At(x, y);
    return c.r >= 250 && c.g <= 5 && c.b <= 5;
  }
  bool White(float x, float y) const {
    SDL_Color c = At(x, y);
    return c.r >= 250 && c.g >= 250 && c.b >= 250;
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  ShapeBatch batch;
};

TEST_F(ShapeBatchTest, ACapsuleIsAStripOfItsWidthWithRoundEndsAndSoftEdges) {
  // From (30, 60) to (90, 60), 8 pixels to each side.
  batch.Capsule({30, 60}, {90, 60}, 8, kRed);
  batch.Flush(renderer);
  EXPECT_TRUE(batch.empty());
  for (float x : {30.5f, 60.5f, 89.5f}) {
    EXPECT_TRUE(Red(x, 60.5f)) << x;
    EXPECT_TRUE(Red(x, 53.5f)) << x << ": a pixel inside the edge";
    EXPECT_TRUE(Red(x, 66.5f)) << x;
    EXPECT_TRUE(White(x, 50.5f)) << x << ": a pixel just outside";
    EXPECT_TRUE(White(x, 70.5f)) << x;
  }
  // The ends are half circles: filled along the axis past the end, empty at the square's corner.
  EXPECT_TRUE(Red(96.5f, 60.5f));
  EXPECT_TRUE(White(99.5f, 60.5f));
  EXPECT_TRUE(Red(23.5f, 60.5f));
  EXPECT_TRUE(White(96.5f, 53.5f)) << "a square end would fill its corner";
  EXPECT_TRUE(White(23.5f, 66.5f));
  // The edge fades: the pixel the outline runs through is neither the shape's colour nor the background.
  SDL_Color edge = At(60.5f, 51.5f);
  EXPECT_GE(edge.r, 250);
  EXPECT_GT(edge.g, 20);
  EXPECT_LT(edge.g, 235);
}

TEST_F(ShapeBatchTest, TwoLimbsMeetingAtAnAngleLeaveNoGapAtTheJoint) {
  // An elbow bent at a right angle at (60, 60); square ends would leave the outer corner open.
  batch.Capsule({20, 60}, {60, 60}, 8, kRed);
  batch.Capsule({60, 60}, {60, 20}, 8, kRed);
  batch.Flush(renderer);
  EXPECT_TRUE(Red(64.5f, 64.5f)) << "the outer side of the joint";
  EXPECT_TRUE(Red(60.5f, 66.5f));
  EXPECT_TRUE(Red(66.5f, 60.5f));
  // And they are one colour where they overlap, with no fringe drawn across the inside.
  for (float d : {-6.5f, -3.5f, 0.5f, 3.5f}) EXPECT_TRUE(Red(60.5f + d, 60.5f + d)) << d;
}

TEST_F(ShapeBatchTest, ADiscIsFilledToItsRadius) {
  batch.Disc({60, 60}, 20, kRed);
  batch.Flush(renderer);
  EXPECT_TRUE(Red(60.5f, 60.5f));
  EXPECT_TRUE(Red(60.5f + 12, 60.5f + 12)) << "near the rim, diagonally";
  EXPECT_TRUE(Red(60.5f, 41.5f));
  EXPECT_TRUE(White(60.5f, 38.5f));
  EXPECT_TRUE(White(60.5f + 15, 60.5f + 15));
}

TEST_F(ShapeBatchTest, ABarHasSquareEndsAtItsPoints) {
  batch.Bar({30, 60}, {90, 60}, 8, kRed);
  batch.Flush(renderer);
  EXPECT_TRUE(Red(88.5f, 53.5f)) << "the corner is filled";
  EXPECT_TRUE(Red(31.5f, 66.5f));
  EXPECT_TRUE(White(92.5f, 60.5f)) << "and nothing reaches past the end";
  EXPECT_TRUE(White(27.5f, 60.5f));
  EXPECT_TRUE(White(60.5f, 70.5f));
}

TEST_F(ShapeBatchTest, AShapeOfAnotherColourLiesOverWithItsWholeEdge) {
  // A blue bar across a red limb: the limb's fringe must not show through the bar.
  batch.Capsule({20, 60}, {100, 60}, 8, kRed);
  batch.Bar({60, 30}, {60, 90}, 6, kBlue);
  batch.Flush(renderer);
  for (float y : {51.5f, 52.5f, 60.5f, 67.5f, 68.5f}) {
    SDL_Color c = At(60.5f, y);
    EXPECT_TRUE(c.r == 0 && c.b == 255) << y << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
  }
  EXPECT_TRUE(Red(40.5f, 60.5f));
}

TEST_F(ShapeBatchTest, TranslucentShapesBlendAndTheRenderersBlendModeIsKept) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_ADD);
  batch.Capsule({30, 60}, {90, 60}, 8, {1, 0, 0, 0.5f});
  batch.Flush(renderer);
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(renderer, &mode);
  EXPECT_EQ(mode, SDL_BLENDMODE_ADD);
  SDL_Color c = At(60.5f, 60.5f);
  EXPECT_GE(c.r, 250);
  EXPECT_NEAR(c.g, 128, 4) << "half red over white";
}

TEST_F(ShapeBatchTest, HostileSizesAndPlacesDrawNothingOrStayInBounds) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    Vector2 a, b;
    float radius;
    bool drawn;
  };
  const Case cases[] = {
      {{nan, 60}, {90, 60}, 8, false},   {{30, 60}, {inf, 60}, 8, false}, {{30, 60}, {90, 60}, nan, false},
      {{30, 60}, {90, 60}, -5, false},   {{30, 60}, {90, 60}, 0, false},  {{30, 60}, {90, 60}, inf, false},
      {{30, 60}, {90, 60}, 3e38f, true},  // no wider than the screen could need
      {{60, 60}, {60, 60}, 0.25f, true},  // thinner than a pixel: there, but faint
  };
  for (const Case& c : cases) {
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    batch.Capsule(c.a, c.b, c.radius, kRed);
    batch.Bar(c.a, c.b, c.radius, kRed);
    EXPECT_EQ(!batch.empty(), c.drawn) << c.a.x << " " << c.b.x << " " << c.radius;
    batch.Flush(renderer);
  }
  // The thin dot of the last case is lighter than a full one.
  SDL_Color faint = At(60.5f, 60.5f);
  EXPECT_GT(faint.g, 0);
}

}  // namespace
