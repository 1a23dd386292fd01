/*
 * Lays out and draws text without a window, then judges the result by the text's own counters and
 * by the pixels left on the surface. MakeText puts a text object into the fixture's world, Draw
 * steps that world and renders it, and LitOutside reads the surface afterwards, so Draw has to
 * come before any check. A layout count still at zero after drawing is taken to mean that no font
 * could be used, and the test is skipped.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/LitPixels.h"

namespace {

using namespace engine;

// Texts drawn through the real renderer into a 1280 × 720 software surface (no display needed), white
// on black, so what lands outside a text's rectangle can be counted pixel by pixel.
class TextTest : public ::testing::Test {
 protected:
  TextTest() {
    Screen::SetSize(1280, 720);
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    sdl = SDL_CreateSoftwareRenderer(surface);
    renderer = std::make_unique<Renderer>(sdl);
  }
  // The order matters: the Renderer was built on the SDL renderer, which in turn draws into the
  // surface, so they are released from the top down.
  ~TextTest() override {
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  Text* MakeText(const std::string& value, Vector2 size, float fontSize) {
    GameObject* object = GameObject::Create("Text");
    object->AddComponent<RectTransform>()->size = size;
    auto* text = object->AddComponent<Text>();
    text->text = value;
    text->fontSize = fontSize;
    return text;
  }
  // The surface is cleared to opaque black before every render, so after several frames LitOutside
  // sees the last one and no leftovers of earlier text.
  void Draw(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      world.Frame(1.0 / 60.0);
      SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
      SDL_RenderClear(sdl);
      renderer->Render(world);
    }
  }
  // Lit pixels outside `r` (widened by a pixel for the edge's rounding).
  int LitOutside(const Rect& r) const {
    // For a rectangle at x 370 that is 540 wide, columns 369 to 911 count as inside.
    return testsupport::LitPixels(surface, [&r](int x, int y) {
      return !(x >= r.x - 1 && x <= r.x + r.width + 1 && y >= r.y - 1 && y <= r.y + r.height + 1);
    });
  }

  World world;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<Renderer> renderer;
};

const char* const kSentence = "Not enough coin. Do you wanna buy more?";

TEST_F(TextTest, ALongLineBreaksAtSpacesToFitItsWidthAndIsLaidOutOncePerChange) {
  Text* text = MakeText(kSentence, {540, 90}, 30);
  Draw(10);
  if (text->layouts() == 0) GTEST_SKIP() << "no font here";
  EXPECT_EQ(text->lineCount(), 2u);
  EXPECT_FALSE(text->overflowed());
  EXPECT_EQ(text->layouts(), 1u) << "not per frame";
  EXPECT_EQ(LitOutside(text->ScreenRect()), 0);
  // One change of text followed by three frames may add one layout, taking the count from 1 to 2.
  text->text = "OK";
  Draw(3);
  EXPECT_EQ(text->layouts(), 2u);
  EXPECT_EQ(text->lineCount(), 1u);
}

TEST_F(TextTest, BestFitShrinksDownToItsMinimumAndWhatStillDoesNotFitIsCut) {
  Text* fitted = MakeText(kSentence, {300, 60}, 30);
  fitted->bestFit = true;
  fitted->minFontSize = 12;
  Draw(2);
  if (fitted->layouts() == 0) GTEST_SKIP() << "no font here";
  EXPECT_FALSE(fitted->overflowed());
  EXPECT_LT(fitted->drawnPixels(), 30);
  EXPECT_GE(fitted->drawnPixels(), 12);
  EXPECT_EQ(LitOutside(fitted->ScreenRect()), 0);

  // LitOutside scans the whole surface, so the first text must be hidden or its pixels would count
  // against the second text's smaller box.
  fitted->gameObject()->SetActive(false);
  Text* cut = MakeText("Unbreakablewordthatisfartoowideforitsbox and more words below it", {200, 40}, 30);
  Draw(2);
  EXPECT_TRUE(cut->overflowed()) << "no best fit asked: it stays at its size";
  EXPECT_EQ(cut->drawnPixels(), 30);
  EXPECT_EQ(LitOutside(cut->ScreenRect()), 0) << "cut at the rectangle's edges";
}

}  // namespace
