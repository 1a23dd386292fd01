#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SvgTextureCache.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/ScratchPath.h"

namespace {

namespace fs = std::filesystem;

// Three stripes across a 2:1 picture: red, green (the middle half) and blue, over a white bottom quarter.
constexpr const char* kStripes = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100">)"
                                 R"(<rect x="0" width="50" height="100" fill="#ff0000"/>)"
                                 R"(<rect x="50" width="100" height="100" fill="#00ff00"/>)"
                                 R"(<rect x="150" width="50" height="100" fill="#0000ff"/>)"
                                 R"(<rect y="75" width="200" height="25" fill="#ffffff"/></svg>)";

class ImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "Ui");
    std::ofstream(dir / "Ui" / "Stripes.svg") << kStripes;
    previousRoot = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(dir.string());
    engine::Screen::SetSize(kSide, kSide);
    surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
    pictures = std::make_unique<engine::SvgTextureCache>(renderer);
    context = std::make_unique<engine::RenderContext>(renderer, nullptr);
    context->SetScreenArt(nullptr, pictures.get());
  }
  void TearDown() override {
    pictures.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    engine::Resources::SetContentRoot(previousRoot);
    engine::Screen::SetSize(1280, 720);
    fs::remove_all(dir);
  }

  // An image filling the whole (square) screen.
  engine::Image* FullScreenImage() {
    engine::GameObject* object = engine::GameObject::Create("Picture");
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->size = {0, 0};
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite("Ui/Stripes");
    return image;
  }

  SDL_Color Pixel(int x, int y) {
    SDL_RenderPresent(renderer);
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    const Uint8* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }

  static constexpr int kSide = 100;
  fs::path dir = testsupport::ScratchPath("grimwick-image");
  std::string previousRoot;
  engine::World world;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<engine::SvgTextureCache> pictures;
  std::unique_ptr<engine::RenderContext> context;
};

TEST_F(ImageTest, ACoverPictureKeepsItsProportionsAndShowsItsMiddle) {
  engine::Image* image = FullScreenImage();
  image->cover = true;
  image->DrawGraphic(*context);
  // The square shows the picture's middle half, all green; stretched, the edges would be red and blue.
  for (int x : {3, 50, 96}) {
    const SDL_Color c = Pixel(x, 50);
    EXPECT_GT(c.g, 200) << x;
    EXPECT_LT(c.r, 40) << x;
    EXPECT_LT(c.b, 40) << x;
  }
  const SDL_Color bottom = Pixel(50, 95);
  EXPECT_GT(bottom.r, 200) << "the whole height is shown";
  EXPECT_GT(bottom.b, 200);
}

TEST_F(ImageTest, AStretchedPictureShowsAllOfItAndAPartFilledOneOnlyItsLeftPart) {
  engine::Screen::SetSize(kSide, kSide / 4);  // wider than the picture: its texture is narrower than the rectangle
  engine::Image* image = FullScreenImage();
  image->DrawGraphic(*context);
  EXPECT_GT(Pixel(5, 12).r, 200);
  EXPECT_GT(Pixel(94, 12).b, 200);

  // Half filled: the left half of the picture (red, then green) in the left half of the rectangle; a
  // source cut in rectangle pixels would take the whole narrower texture and end in blue.
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  image->fillAmount = 0.5f;
  image->DrawGraphic(*context);
  EXPECT_GT(Pixel(5, 12).r, 200);
  const SDL_Color end = Pixel(47, 12);
  EXPECT_GT(end.g, 200);
  EXPECT_LT(end.b, 40);
  EXPECT_EQ(Pixel(60, 12).a, 0) << "nothing right of the fill";
}

}  // namespace
