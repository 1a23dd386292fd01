/*
 * Saves a rendered frame as a PNG, reads it back, and checks that a failed save reports its path
 * and leaves no file behind.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/render/Screenshot.h"

namespace {

namespace fs = std::filesystem;

TEST(ScreenshotTest, TheFrameIsWrittenAsAPngInOneStepOrNotAtAll) {
  const fs::path dir = fs::temp_directory_path() / ("grimwick-shot-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The software renderer draws into this memory surface, so the test needs no window.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  SDL_SetRenderDrawColor(renderer, 200, 10, 20, 255);
  SDL_RenderClear(renderer);

  std::string error;
  ASSERT_TRUE(engine::Screenshot::Save(renderer, (dir / "shot.png").string(), error)) << error;
  SDL_Surface* back = IMG_Load((dir / "shot.png").string().c_str());
  ASSERT_NE(back, nullptr) << IMG_GetError();
  EXPECT_EQ(back->w, 64);
  EXPECT_EQ(back->h, 48);
  SDL_FreeSurface(back);

  // The "missing" folder does not exist and Save must not create it, as the listing below
  // confirms.
  EXPECT_FALSE(engine::Screenshot::Save(renderer, (dir / "missing" / "shot.png").string(), error));
  EXPECT_NE(error.find("missing/shot.png: cannot be written"), std::string::npos) << error;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"shot.png"}) << "no temporary is left behind";

  // The renderer draws into target, so it is destroyed before the surface is freed.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  fs::remove_all(dir);
}

}  // namespace
