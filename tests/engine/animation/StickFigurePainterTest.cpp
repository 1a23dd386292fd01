#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonData.h"
#include "engine/animation/StickFigurePainter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderContext.h"

namespace {

using namespace engine;

// A torso standing on the origin, a head on it and a blade in the hand held out to the right.
const char* kPainterRig = R"({
  "bones": [{"name": "root"}, {"name": "torso", "parent": "root", "angle": 90, "length": 1, "width": 0.2},
            {"name": "head", "parent": "torso", "x": 1, "length": 0.4, "shape": "circle"},
            {"name": "hand", "parent": "torso", "x": 0.5, "angle": -90}],
  "slots": [{"name": "weapon", "bone": "hand", "attachment": "blade"}],
  "skins": {"default": {}, "axe": {"weapon": {"blade": {"length": 0.8, "width": 0.2, "color": "#ff0000"}}}},
  "animations": {}
})";

// An upper arm 0.3 thick held out to the right at the height of 1, bent up at a right angle at the elbow,
// and a leg of the default thickness hanging from the shoulder.
const char* kArm = R"({
  "bones": [{"name": "root"}, {"name": "shoulder", "parent": "root", "y": 1},
            {"name": "upper", "parent": "shoulder", "length": 0.9, "width": 0.3},
            {"name": "lower", "parent": "upper", "x": 0.9, "angle": 90, "length": 0.6, "width": 0.3},
            {"name": "leg", "parent": "shoulder", "x": -0.5, "angle": -90, "length": 0.8}],
  "skins": {"default": {}}, "animations": {}
})";

// Draws into a 200 x 200 software surface looking at (0, 1) with 1.5 units above and below.
class StickFigurePainterTest : public ::testing::Test {
 protected:
  explicit StickFigurePainterTest(const char* rig = kPainterRig)
      : data(SkeletonData::Parse(rig, "rig.json")), skeleton(data.get()) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    context = std::make_unique<RenderContext>(renderer, nullptr);
    context->SetView(CameraView({0, 1}, 1.5f, 200, 200));
    figure = GameObject::Create("figure");
  }
  ~StickFigurePainterTest() override {
    context.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void Clear() {
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
  }
  SDL_Color PixelAt(Vector2 world) {
    Vector2 s = context->view().WorldToScreen(world);
    return PixelAtScreen(s);
  }
  SDL_Color PixelAtScreen(Vector2 s) {
    auto* row = static_cast<Uint8*>(surface->pixels) + static_cast<int>(s.y) * surface->pitch;
    Uint8* p = row + static_cast<int>(s.x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }

  World world;
  std::unique_ptr<SkeletonData> data;
  Skeleton skeleton;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<RenderContext> context;
  GameObject* figure = nullptr;
};

TEST_F(StickFigurePainterTest, DrawsLimbsHeadAndWeaponInTheTintAndFacing) {
  skeleton.color = {0, 0, 1, 1};
  skeleton.SetSkin("axe");
  skeleton.UpdateWorldTransform();
  StickFigurePainter::Paint(*context, skeleton, figure->transform());
  SDL_Color torso = PixelAt({0, 0.2f});
  SDL_Color head = PixelAt({0, 1.2f});
  SDL_Color blade = PixelAt({0.5f, 0.5f});
  SDL_Color air = PixelAt({-0.5f, 0.5f});
  EXPECT_EQ(torso.b, 255);
  EXPECT_EQ(torso.r, 0) << "limbs take the tint";
  EXPECT_EQ(head.b, 255);
  EXPECT_EQ(blade.r, 255) << "the weapon keeps its own colour";
  EXPECT_EQ(blade.b, 0);
  EXPECT_EQ(air.r, 255);
  EXPECT_EQ(air.b, 255) << "nothing behind the figure";

  // Facing left mirrors the figure: the blade is now on the other side.
  Clear();
  figure->transform().SetLocalScale({-1, 1, 1});
  StickFigurePainter::Paint(*context, skeleton, figure->transform());
  EXPECT_EQ(PixelAt({-0.5f, 0.5f}).b, 0);
  EXPECT_EQ(PixelAt({0.5f, 0.5f}).b, 255);
}

class StickFigurePainterArmTest : public StickFigurePainterTest {
 protected:
  StickFigurePainterArmTest() : StickFigurePainterTest(kArm) {
    skeleton.color = {0, 0, 1, 1};
    skeleton.UpdateWorldTransform();
  }
  bool Filled(Vector2 screen) { return PixelAtScreen(screen).r == 0; }
  bool Empty(Vector2 screen) { return PixelAtScreen(screen).r == 255; }
};

TEST_F(StickFigurePainterArmTest, ALimbIsAsThickAsItsBoneAndThickensWithTheZoom) {
  // The upper arm runs along y = 1 from x = 0 to 0.9; half its thickness is 0.15 units.
  struct Case {
    float halfHeight;  // of the view: 1.5 gives 66.7 pixels a unit, 0.75 twice that
    std::string name;
  };
  for (const Case& c : {Case{1.5f, "wide view"}, Case{0.75f, "zoomed in"}}) {
    Clear();
    context->SetView(CameraView({0.3f, 1}, c.halfHeight, 200, 200));
    StickFigurePainter::Paint(*context, skeleton, figure->transform());
    const float half = 0.15f * context->view().PixelsPerUnit();
    const Vector2 middle = context->view().WorldToScreen({0.3f, 1});
    EXPECT_TRUE(Filled(middle)) << c.name;
    EXPECT_TRUE(Filled({middle.x, middle.y - half + 1.5f})) << c.name << ": just inside the upper edge";
    EXPECT_TRUE(Filled({middle.x, middle.y + half - 1.5f})) << c.name;
    EXPECT_TRUE(Empty({middle.x, middle.y - half - 1.5f})) << c.name << ": just outside";
    EXPECT_TRUE(Empty({middle.x, middle.y + half + 1.5f})) << c.name;
  }
}

TEST_F(StickFigurePainterArmTest, RoundEndsCloseTheJointAndCapTheLimbs) {
  StickFigurePainter::Paint(*context, skeleton, figure->transform());
  const float ppu = context->view().PixelsPerUnit();
  const Vector2 elbow = context->view().WorldToScreen({0.9f, 1});
  // Below and right of the elbow: outside both limbs' straight parts, inside the joint's round cover.
  const float d = 0.08f * ppu;
  EXPECT_TRUE(Filled({elbow.x + d, elbow.y + d})) << "a gap at the outer side of the joint";
  // The far ends are round: filled on the limb's axis past its end, empty at the corners.
  const Vector2 shoulder = context->view().WorldToScreen({0, 1});
  EXPECT_TRUE(Filled({shoulder.x - 0.1f * ppu, shoulder.y}));
  EXPECT_TRUE(Empty({shoulder.x - 0.13f * ppu, shoulder.y - 0.13f * ppu}));
  // A bone that gives no thickness is drawn at the default one.
  const Vector2 leg = context->view().WorldToScreen({-0.5f, 0.6f});
  EXPECT_TRUE(Filled(leg));
  EXPECT_TRUE(Empty({leg.x + 0.06f * ppu, leg.y})) << "0.08 thick, 0.04 to each side";
}

TEST_F(StickFigurePainterTest, TheHeadIsFilledToItsRim) {
  skeleton.color = {0, 0, 1, 1};
  skeleton.UpdateWorldTransform();
  StickFigurePainter::Paint(*context, skeleton, figure->transform());
  // The head is a circle of diameter 0.4 centred at (0, 1.2).
  for (Vector2 p : {Vector2{0, 1.2f}, Vector2{0.12f, 1.32f}, Vector2{-0.17f, 1.2f}, Vector2{0, 1.38f}})
    EXPECT_EQ(PixelAt(p).b, 255) << p.x << ", " << p.y;
  EXPECT_EQ(PixelAt({0.16f, 1.36f}).r, 255) << "outside the rim, diagonally";
  EXPECT_EQ(PixelAt({0, 1.44f}).r, 255);
}

}  // namespace
