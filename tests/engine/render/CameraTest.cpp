/*
 * Checks the arithmetic between world units and screen pixels, and how the main camera is chosen
 * as cameras come and go.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera2D.h"
#include "engine/render/CameraView.h"

namespace {

using namespace engine;

TEST(CameraViewTest, MapsWorldUnitsYUpToScreenPixelsYDown) {
  // A half height of 6 shows 12 units over 720 pixels, which gives 60 pixels a unit.
  CameraView view({2, 1}, 6, 1280, 720);
  EXPECT_FLOAT_EQ(view.PixelsPerUnit(), 60);
  EXPECT_EQ(view.WorldToScreen({2, 1}), (Vector2{640, 360}));
  EXPECT_EQ(view.WorldToScreen({3, 2}), (Vector2{700, 300})) << "up in the world is up on the screen";
  // The top left corner: 640 / 60 units left of the centre and 6 units above it, 1 + 6 = 7.
  EXPECT_EQ(view.WorldToScreen({2 - 640.0f / 60, 7}), (Vector2{0, 0}));
  for (Vector2 p : {Vector2{0, 0}, Vector2{-3.5f, 8}, Vector2{100, -40}}) {
    Vector2 back = view.ScreenToWorld(view.WorldToScreen(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
  }
  EXPECT_TRUE(view.Sees({2 + 10.6f, 1}, 0));
  EXPECT_FALSE(view.Sees({2 + 11, 1}, 0)) << "a 16:9 screen shows 10.67 units each side";
  // The radius widens the test: 10.67 + 0.5 = 11.17 units, so a centre 11 away counts as seen.
  EXPECT_TRUE(view.Sees({2 + 11, 1}, 0.5f));
}

TEST(CameraViewTest, DegenerateSizesStayFinite) {
  // A zero height and screen would otherwise lead to a division by zero.
  CameraView view({0, 0}, 0, 0, 0);
  Vector2 p = view.WorldToScreen({1, 1});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(Camera2DTest, MainCameraIsTheFirstLiveOneAndFollowsItsObject) {
  World world;
  // With no camera in the world, the view falls back to the origin and the default half height.
  CameraView fallback = Camera2D::MainView(1280, 720);
  EXPECT_EQ(Camera2D::Main(), nullptr);
  EXPECT_EQ(fallback.center(), (Vector2{0, 0}));
  EXPECT_FLOAT_EQ(fallback.halfHeight(), Camera2D::kDefaultHalfHeight);

  GameObject* first = GameObject::Create("CameraA");
  auto* a = first->AddComponent<Camera2D>();
  a->halfHeight = 4;
  auto* b = GameObject::Create("CameraB")->AddComponent<Camera2D>();
  EXPECT_EQ(Camera2D::Main(), a);
  first->transform().SetPosition({5, -2, 0});
  EXPECT_EQ(Camera2D::MainView(1280, 720).center(), (Vector2{5, -2}));
  EXPECT_FLOAT_EQ(Camera2D::MainView(1280, 720).halfHeight(), 4);

  // Deactivating the first camera passes the role to the next live one.
  first->SetActive(false);
  EXPECT_EQ(Camera2D::Main(), b);
  GameObject::DestroyImmediate(b->gameObject());
  EXPECT_EQ(Camera2D::Main(), nullptr) << "a destroyed camera leaves no dangling main camera";
}

}  // namespace
