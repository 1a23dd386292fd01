// A shipped level drawn in software the fast way (still layer, opaque fills unblended, pictures copied
// in parts) and the plain way (every drawable afresh, one blended call each) must give the same pixels
// in every frame, while the camera pans and the skylines slide at their own shares of its movement.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/templates/SceneLoader.h"
#include "game/LevelSandbox.h"
#include "game/characters/ControllerPlayer.h"
#include "game/core/ManagerData.h"
#include "game/core/ServiceLocator.h"
#include "game/level/ControllerLevel.h"
#include "tests/support/ServicesReset.h"

namespace {

struct Case {
  int level;
  int width;
  int height;
  int frames;
};

std::string Name(const ::testing::TestParamInfo<Case>& info) {
  return "Level" + std::to_string(info.param.level) + "_" + std::to_string(info.param.width) + "x" +
         std::to_string(info.param.height);
}

struct Target {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<engine::Renderer> renderer;
  ~Target() {
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
};

// Where the two pictures first differ, or empty.
std::string FirstDifference(const SDL_Surface* a, const SDL_Surface* b) {
  const std::size_t row = static_cast<std::size_t>(a->w) * 4;
  for (int y = 0; y < a->h; ++y) {
    const auto* pa = static_cast<const Uint8*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch;
    const auto* pb = static_cast<const Uint8*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch;
    if (std::memcmp(pa, pb, row) == 0) continue;
    int count = 0;
    int first = -1;
    for (int x = 0; x < a->w; ++x) {
      if (std::memcmp(pa + x * 4, pb + x * 4, 4) != 0) {
        ++count;
        if (first < 0) first = x;
      }
    }
    std::ostringstream out;
    Uint32 va = 0;
    Uint32 vb = 0;
    std::memcpy(&va, pa + first * 4, 4);
    std::memcpy(&vb, pb + first * 4, 4);
    out << "row " << y << ": " << count << " pixels, the first at x " << first << std::hex << " (0x" << va << " against 0x"
        << vb << ")";
    return out.str();
  }
  return {};
}

class LevelDrawingTest : public ::testing::TestWithParam<Case> {};

TEST_P(LevelDrawingTest, TheFastWayDrawsThePixelsThePlainWayDraws) {
  const Case c = GetParam();
  engine::Log::SetConsoleEcho(false);
  Target fast;
  Target plain;
  for (Target* t : {&fast, &plain}) {
    t->surface = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(t->surface, nullptr);
    t->sdl = SDL_CreateSoftwareRenderer(t->surface);
    ASSERT_NE(t->sdl, nullptr);
    t->renderer = std::make_unique<engine::Renderer>(t->sdl, t->surface->format->format);
  }
  plain.renderer->SetLayerCaching(false);
  plain.renderer->SetBlendSkipping(false);
  engine::Screen::SetSize(c.width, c.height);
  {
    GrimwickTest::ServicesReset services;
    engine::Resources::SetContentRoot(GRIMWICK_CONTENT_DIR);
    Grimwick::Manager::ManagerData data;  // outlives the level, which looks it up on the way out
    engine::World world;
    engine::InstallTemplateSceneLoader(world);
    Grimwick::LevelSandbox::PrepareServices();
    Grimwick::ServiceLocator::AddService(&data);
    Grimwick::Controller::ControllerLevel::seedFromClock = false;
    data.currentLevel = c.level;
    world.LoadSceneNow("GamePlay");
    int compared = 0;
    for (int frame = 0; frame < c.frames; ++frame) {
      // Walking on, so the camera pans and the skylines slide under it.
      if (frame == 30) {
        auto* player = Grimwick::ServiceLocator::GetService<Grimwick::Controller::ControllerPlayer>();
        ASSERT_NE(player, nullptr);
        player->MoveRight();
      }
      world.Frame(1.0 / 60.0);
      fast.renderer->Render(world);
      // The plain renderer keeps nothing between frames, so it need not draw every one.
      if (frame % 3 != 0) continue;
      plain.renderer->Render(world);
      const std::string difference = FirstDifference(fast.surface, plain.surface);
      ASSERT_EQ(difference, "") << "frame " << frame;
      ++compared;
    }
    EXPECT_GT(compared, 0);
    fast.renderer.reset();
    plain.renderer.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(PanningLevels, LevelDrawingTest,
                         ::testing::Values(Case{5, 1280, 720, 240}, Case{8, 1280, 720, 240}, Case{1, 1280, 720, 150},
                                           Case{5, 2340, 1080, 150}, Case{8, 2340, 1080, 150}),
                         Name);

}  // namespace
