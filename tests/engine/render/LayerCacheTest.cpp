#include "engine/render/LayerCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/BoxSprite.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Spinner.h"
#include "engine/ui/Text.h"
#include "tests/support/ScratchPath.h"

namespace {

namespace fs = std::filesystem;

// Soft edges and see-through parts, so that every blend the layer makes shows in the pixels.
constexpr const char* kPanel = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 60">)"
                               R"(<rect x="4" y="4" width="92" height="52" rx="12" fill="#3366cc" opacity="0.8"/>)"
                               R"(<circle cx="30" cy="30" r="14" fill="#ffcc00"/></svg>)";

// The same screen drawn twice each frame, through a renderer that keeps a layer and through one that
// draws everything afresh: their pixels must be equal in every frame, the first after a change too.
class LayerCacheTest : public ::testing::TestWithParam<Uint32> {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 180;

  void SetUp() override {
    fs::create_directories(dir / "Ui");
    std::ofstream(dir / "Ui" / "Panel.svg") << kPanel;
    previousRoot = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(dir.string());
    engine::Screen::SetSize(kWidth, kHeight);
    for (Target& target : targets) {
      target.surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, GetParam());
      target.sdl = SDL_CreateSoftwareRenderer(target.surface);
      target.renderer = std::make_unique<engine::Renderer>(target.sdl, GetParam());
    }
    targets[1].renderer->SetLayerCaching(false);

    engine::GameObject* camera = engine::GameObject::Create("Camera");
    this->camera = camera->AddComponent<engine::Camera2D>();
    crate = engine::GameObject::Create("Crate")->AddComponent<engine::BoxSprite>();
    crate->SetSprite("Ui/Panel");
    crate->size = {3, 2};
    backdrop = Element("Backdrop", {0, 0}, {1, 1}, {0, 0});
    backdrop->SetSprite("Ui/Panel");
    backdrop->cover = true;
    dim = Element("Dim", {0, 0}, {1, 1}, {0, 0});
    dim->color = {0, 0, 0, 0.55f};
    panel = Element("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {700, 400});
    panel->SetSprite("Ui/Panel");
    engine::GameObject* label = engine::GameObject::Create("Label", &panel->transform());
    auto* rect = label->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->size = {0, 0};
    text = label->AddComponent<engine::Text>();
    text->text = "Paused";
    text->fontSize = 60;
    text->color = {1, 1, 1, 0.9f};
  }
  void TearDown() override {
    for (Target& target : targets) {
      target.renderer.reset();
      SDL_DestroyRenderer(target.sdl);
      SDL_FreeSurface(target.surface);
    }
    engine::Resources::SetContentRoot(previousRoot);
    engine::Screen::SetSize(1280, 720);
    fs::remove_all(dir);
  }

  engine::Image* Element(const std::string& name, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                         engine::Vector2 size) {
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->size = size;
    return object->AddComponent<engine::Image>();
  }

  // Draws a frame through both; true when their pixels are the same.
  ::testing::AssertionResult SamePicture() {
    for (Target& target : targets) {
      target.renderer->Render(world);
      SDL_RenderPresent(target.sdl);
    }
    for (int y = 0; y < kHeight; ++y) {
      const auto* a = static_cast<const Uint8*>(targets[0].surface->pixels) + y * targets[0].surface->pitch;
      const auto* b = static_cast<const Uint8*>(targets[1].surface->pixels) + y * targets[1].surface->pitch;
      for (int x = 0; x < kWidth; ++x) {
        // The colour only: what a layer leaves in a screen's own alpha channel is never seen.
        if (std::memcmp(a + 4 * x, b + 4 * x, 4) != 0 && !SameColour(a + 4 * x, b + 4 * x)) {
          return ::testing::AssertionFailure() << "first difference at " << x << "," << y;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }
  bool SameColour(const Uint8* a, const Uint8* b) const {
    const SDL_PixelFormat* format = targets[0].surface->format;
    Uint32 pa = 0;
    Uint32 pb = 0;
    std::memcpy(&pa, a, 4);
    std::memcpy(&pb, b, 4);
    return (pa & ~format->Amask) == (pb & ~format->Amask);
  }
  std::uint64_t Redraws() const { return targets[0].renderer->layer().redraws(); }

  struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
  };
  fs::path dir = testsupport::ScratchPath("grimwick-layer");
  std::string previousRoot;
  engine::World world;
  Target targets[2];
  engine::Camera2D* camera = nullptr;
  engine::BoxSprite* crate = nullptr;
  engine::Image* backdrop = nullptr;
  engine::Image* dim = nullptr;
  engine::Image* panel = nullptr;
  engine::Text* text = nullptr;
};

TEST_P(LayerCacheTest, AStillScreenIsCopiedFromTheLayerWithTheSamePixels) {
  ASSERT_TRUE(SamePicture());  // nothing known yet: everything drawn afresh
  ASSERT_TRUE(SamePicture());  // all settled: drawn into the layer
  EXPECT_EQ(Redraws(), 1u);
  for (int frame = 0; frame < 5; ++frame) ASSERT_TRUE(SamePicture());
  EXPECT_EQ(Redraws(), 1u) << "a still screen must not draw its layer again";
}

// Every kind of change under the layer shows in the very next frame, and the layer settles again after.
TEST_P(LayerCacheTest, AChangeUnderTheLayerShowsInTheNextFrame) {
  struct Case {
    const char* what;
    std::function<void(LayerCacheTest&)> change;
  };
  const std::vector<Case> cases = {
      {"text", [](LayerCacheTest& t) { t.text->text = "Resume?"; }},
      {"colour under the popup", [](LayerCacheTest& t) { t.backdrop->tint = {0.5f, 1, 1, 1}; }},
      {"see-through dim", [](LayerCacheTest& t) { t.dim->color.a = 0.3f; }},
      {"fill", [](LayerCacheTest& t) { t.panel->fillAmount = 0.5f; }},
      {"moved", [](LayerCacheTest& t) { t.panel->gameObject()->GetComponent<engine::RectTransform>()->position = {40, 10}; }},
      {"picture", [](LayerCacheTest& t) { t.panel->SetSprite(""); }},
      {"hidden", [](LayerCacheTest& t) { t.dim->gameObject()->SetActive(false); }},
      {"shown again", [](LayerCacheTest& t) { t.dim->gameObject()->SetActive(true); }},
      {"world object moved", [](LayerCacheTest& t) { t.crate->transform().SetPosition({1, 0.5f, 0}); }},
      {"camera moved", [](LayerCacheTest& t) { t.camera->transform().SetPosition({-2, 0, 0}); }},
      {"background", [](LayerCacheTest& t) { t.camera->background = {0.5f, 0.2f, 0.1f, 1}; }},
      {"screen size", [](LayerCacheTest&) { engine::Screen::SetSize(kWidth / 2, kHeight); }},
      {"back to full size", [](LayerCacheTest&) { engine::Screen::SetSize(kWidth, kHeight); }},
      {"added in the middle",
       [](LayerCacheTest& t) {
         engine::Image* badge = t.Element("Badge", {0.2f, 0.2f}, {0.2f, 0.2f}, {200, 200});
         badge->color = {0, 1, 0, 0.5f};
         badge->SetSortingLayer("UI", 0);
       }},
  };
  for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(SamePicture());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::uint64_t before = Redraws();
    c.change(*this);
    ASSERT_TRUE(SamePicture());
    ASSERT_TRUE(SamePicture());
    ASSERT_TRUE(SamePicture());
    // Drawn into the layer again, or (one element changed alone) drawn over it where it is.
    EXPECT_TRUE(Redraws() > before || !targets[0].renderer->layer().lifted().empty());
    const std::uint64_t settled = Redraws();
    ASSERT_TRUE(SamePicture());
    EXPECT_EQ(Redraws(), settled) << "the layer settles once the change has";
  }
}

// What cannot say what it draws (a spinner turns with the clock) is drawn afresh every frame, and so
// is all that lies over it; what lies under it (the world) still comes from the layer.
TEST_P(LayerCacheTest, WhatAnimatesOnItsOwnIsDrawnOverTheLayerEveryFrame) {
  engine::GameObject* object = engine::GameObject::Create("Spinner", &panel->transform());
  object->AddComponent<engine::RectTransform>()->size = {120, 120};
  object->AddComponent<engine::Spinner>()->SetSortingLayer("UI", -1);  // under the whole screen
  for (int frame = 0; frame < 4; ++frame) ASSERT_TRUE(SamePicture());
  const std::uint64_t settled = Redraws();
  EXPECT_GE(settled, 1u);
  text->text = "over the spinner";  // drawn after the spinner, so never from the layer
  ASSERT_TRUE(SamePicture());
  EXPECT_EQ(Redraws(), settled);
}

// An object dragged every frame, under another object and the screen's see-through fills and text, is
// drawn over the layer (and what lies over it drawn again there) instead of drawing the layer again:
// the pixels stay those of drawing everything afresh, where it is now and where it was. Under a scaled
// picture (which may sample otherwise when clipped) the layer is drawn again instead, as before.
TEST_P(LayerCacheTest, ADraggedObjectIsDrawnOverTheLayerWithTheSamePixels) {
  backdrop->gameObject()->SetActive(false);
  panel->SetSprite("");
  auto* wall = engine::GameObject::Create("Wall")->AddComponent<engine::BoxSprite>();
  wall->size = {1, 3};
  wall->color = {0.8f, 0.2f, 0.2f, 0.6f};  // see-through, over the crate
  wall->transform().SetPosition({1, 0, 0});
  for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(SamePicture());
  const std::uint64_t settled = Redraws();
  for (int frame = 0; frame < 8; ++frame) {
    SCOPED_TRACE(frame);
    crate->transform().SetPosition({0.3f * static_cast<float>(frame % 4), 0.1f * static_cast<float>(frame + 1), 0});
    ASSERT_TRUE(SamePicture());
    EXPECT_EQ(targets[0].renderer->layer().lifted().size(), 1u);
  }
  EXPECT_LE(Redraws(), settled + 1) << "the layer is drawn once without the dragged object, then kept";
  for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(SamePicture());  // dropped: it keeps still
  EXPECT_LE(Redraws(), settled + 1);

  backdrop->gameObject()->SetActive(true);
  for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(SamePicture());
  for (int frame = 0; frame < 3; ++frame) {
    crate->transform().SetPosition({-0.3f * static_cast<float>(frame), 0, 0});
    ASSERT_TRUE(SamePicture());
    EXPECT_TRUE(targets[0].renderer->layer().lifted().empty());
  }
}

// A window's software renderer draws into the window's own surface: the layer takes the window's
// format, and what it shows is what drawing afresh shows.
TEST(LayerCacheWindowedTest, AWindowsSoftwareRendererShowsTheSamePixelsFromItsLayer) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
  constexpr int kWidth = 320;
  constexpr int kHeight = 180;
  SDL_Window* window = SDL_CreateWindow("layer", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
  SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!sdl) {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    GTEST_SKIP() << "no software renderer on a window: " << SDL_GetError();
  }
  engine::Screen::SetSize(kWidth, kHeight);
  std::vector<Uint32> layered(kWidth * kHeight);
  std::vector<Uint32> fresh(kWidth * kHeight);
  std::uint64_t redraws = 0;
  {
    engine::World world;
    engine::GameObject* object = engine::GameObject::Create("Dim");
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0.1f, 0.1f};
    rect->anchorMax = {0.9f, 0.9f};
    object->AddComponent<engine::Image>()->color = {0.9f, 0.3f, 0.2f, 0.45f};
    engine::GameObject* label = engine::GameObject::Create("Label");
    label->AddComponent<engine::RectTransform>()->size = {900, 300};
    auto* text = label->AddComponent<engine::Text>();
    text->text = "Settings";
    text->fontSize = 90;
    text->color = {1, 1, 1, 0.7f};
    engine::Renderer renderer(sdl);
    for (int frame = 0; frame < 3; ++frame) renderer.Render(world);
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGB888, layered.data(), kWidth * 4);
    redraws = renderer.layer().redraws();
    renderer.SetLayerCaching(false);
    renderer.Render(world);
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGB888, fresh.data(), kWidth * 4);
  }
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  engine::Screen::SetSize(1280, 720);
  EXPECT_EQ(redraws, 1u) << "the third frame came from the layer";
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    ASSERT_EQ(layered[i] & 0xffffff, fresh[i] & 0xffffff) << "at " << i % kWidth << "," << i / kWidth;
  }
}

// A text the still layer shows is not drawn while the layer is copied; it must still be there when the
// layer is drawn again, however long it stood, and go once the layer no longer shows it.
TEST(LayerCacheHoldTest, WhatTheLayerShowsStaysRasterisedUntilReleased) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  {
    engine::TextRenderer text(sdl, 14);
    if (!text.Available()) GTEST_SKIP() << "no font";
    text.BeginHold();
    text.Draw("held", 0, 0, engine::Color::White());
    text.EndHold();
    text.Draw("live", 0, 0, engine::Color::White());
    for (int frame = 0; frame < 500; ++frame) text.EndFrame();
    EXPECT_EQ(text.CachedCount(), 1u) << "the held text stays, the one no longer drawn goes";
    text.ReleaseHold();
    for (int frame = 0; frame < 500; ++frame) text.EndFrame();
    EXPECT_EQ(text.CachedCount(), 0u);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

INSTANTIATE_TEST_SUITE_P(Formats, LayerCacheTest,
                         ::testing::Values(SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888),
                         [](const ::testing::TestParamInfo<Uint32>& info) {
                           return std::string(SDL_GetPixelFormatName(info.param)).substr(16);
                         });

}  // namespace
