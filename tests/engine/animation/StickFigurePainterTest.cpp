#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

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
const char* kRig = R"({
  "bones": [{"name": "root"}, {"name": "torso", "parent": "root", "angle": 90, "length": 1, "width": 0.2},
            {"name": "head", "parent": "torso", "x": 1, "length": 0.4, "shape": "circle"},
            {"name": "hand", "parent": "torso", "x": 0.5, "angle": -90}],
  "slots": [{"name": "weapon", "bone": "hand", "attachment": "blade"}],
  "skins": {"default": {}, "axe": {"weapon": {"blade": {"length": 0.8, "width": 0.2, "color": "#ff0000"}}}},
  "animations": {}
})";

// Draws into a 200 x 200 software surface looking at (0, 1) with 1.5 units above and below.
class StickFigurePainterTest : public ::testing::Test {
 protected:
  StickFigurePainterTest() : data(SkeletonData::Parse(kRig, "rig.json")), skeleton(data.get()) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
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
  SDL_Color PixelAt(Vector2 world) {
    Vector2 s = context->view().WorldToScreen(world);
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
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  SDL_RenderClear(renderer);
  figure->transform().SetLocalScale({-1, 1, 1});
  StickFigurePainter::Paint(*context, skeleton, figure->transform());
  EXPECT_EQ(PixelAt({-0.5f, 0.5f}).b, 0);
  EXPECT_EQ(PixelAt({0.5f, 0.5f}).b, 255);
}

}  // namespace
