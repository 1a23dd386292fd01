/*
 * Checks how anchors, pivot, position and size turn into a rectangle in screen pixels at various
 * screen shapes. Layout values are in reference units, and in these cases one unit is the smaller
 * of width / 1280 and height / 720 pixels. The parameterised test covers elements without a
 * parent, and a separate test covers a child placed inside its parent's rectangle. Screen size is
 * global, so both put 1280 × 720 back when they end.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

struct Placement {
  // Used as the name of the generated test, so it must be unique and contain just letters, digits
  // or underscores.
  const char* what;
  int screenW, screenH;
  Vector2 anchorMin, anchorMax, pivot, position, size;
  // In pixels with y down, unlike the layout values above. For the tablet case the scale is 1024 /
  // 1280 = 0.8: the centre is (512, 384 + 50 × 0.8 = 424) and the side 80, so the corner is (472,
  // 384).
  Rect expected;
};

class ScreenLayoutTest : public ::testing::TestWithParam<Placement> {
 protected:
  ~ScreenLayoutTest() override { engine::Screen::SetSize(1280, 720); }
  engine::World world;
};

TEST_P(ScreenLayoutTest, ElementsKeepToTheirAnchorsAndScaleWithTheScreen) {
  const Placement& p = GetParam();
  engine::Screen::SetSize(p.screenW, p.screenH);
  auto* rect = GameObject::Create("Element")->AddComponent<RectTransform>();
  rect->anchorMin = p.anchorMin;
  rect->anchorMax = p.anchorMax;
  rect->pivot = p.pivot;
  rect->position = p.position;
  // Where the anchors are apart, size is added to the span between them: with margins at scale 2,
  // the width is 2560 - 40 × 2 = 2480.
  rect->size = p.size;
  const Rect r = rect->ScreenRect();
  EXPECT_NEAR(r.x, p.expected.x, 1e-3);
  EXPECT_NEAR(r.y, p.expected.y, 1e-3);
  EXPECT_NEAR(r.width, p.expected.width, 1e-3);
  EXPECT_NEAR(r.height, p.expected.height, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenLayoutTest,
    ::testing::Values(
        Placement{
            "Centred", 1280, 720, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {590, 310, 100, 100}},
        Placement{"CentredOnATablet",
                  1024,
                  768,
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {0, 50},
                  {100, 100},
                  {472, 384, 80, 80}},
        Placement{"CornerOfATallPhone", 1560, 720, {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {240, 84}, {1280, 596, 240, 84}},
        Placement{
            "StretchedOverADesktop", 1920, 1080, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1920, 1080}},
        Placement{
            "StretchedWithMargins", 2560, 1440, {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 50}, {40, 20, 2480, 100}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ScreenLayoutNestingTest, AChildIsPlacedInsideItsParent) {
  engine::World world;
  engine::Screen::SetSize(2560, 1440);  // two pixels a reference unit
  GameObject* panel = GameObject::Create("Panel");
  auto* parent = panel->AddComponent<RectTransform>();
  parent->size = {400, 300};
  GameObject* button = GameObject::Create("Button", &panel->transform());
  auto* child = button->AddComponent<RectTransform>();
  // Both anchors sit on the panel's top left corner, which is (880, 420) in pixels. The position
  // adds (20, 40) at two pixels a unit, so the child starts at (900, 460).
  child->anchorMin = child->anchorMax = {0, 0};
  child->pivot = {0, 0};
  child->position = {10, 20};
  child->size = {50, 25};
  const Rect r = child->ScreenRect();
  EXPECT_FLOAT_EQ(r.x, 1280 - 400 + 20);
  EXPECT_FLOAT_EQ(r.y, 720 - 300 + 40);
  EXPECT_FLOAT_EQ(r.width, 100);
  EXPECT_FLOAT_EQ(r.height, 50);
  EXPECT_FLOAT_EQ(engine::CanvasScaler::Factor(), 2);
  engine::Screen::SetSize(1280, 720);
}

}  // namespace
