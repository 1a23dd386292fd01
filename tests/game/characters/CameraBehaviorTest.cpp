/*
 * Follows one camera rig from its first step to its destruction, with a player to track and a
 * rectangle to stay in. The player is moved by hand, first inside the bounds and then far outside,
 * and the camera's position is read after the world has stepped. The same run checks that the
 * camera behaviour's event listener lives exactly as long as the camera.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Camera2D.h"
#include "engine/render/CameraRig2D.h"
#include "game/characters/CameraBehavior.h"
#include "game/core/ManagerEvents.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace {

class CameraBehaviorTest : public GrimwickTest::CharacterWorldTest {};

TEST_F(CameraBehaviorTest, TheCameraStartsOnThePlayerFollowsItAndStaysInsideTheLevel) {
  Floor();
  GrimwickTest::Fighter player = Player({3, 0});
  engine::GameObject* camera = engine::GameObject::Create("Camera");
  camera->AddComponent<engine::Camera2D>();
  auto* rig = camera->AddComponent<engine::CameraRig2D>();
  rig->bounded = true;
  // The player stands at (3, 0). Its x lies within -5 to 5 and is taken as it is, while its y is
  // below 2, so the camera is held at 2.
  rig->boundsMin = {-5, 2};
  rig->boundsMax = {5, 6};
  camera->AddComponent<Grimwick::Controller::CameraBehavior>();
  Steps(1);
  ASSERT_EQ(rig->Targets().size(), 1u);
  EXPECT_NEAR(camera->transform().position().x, 3, 0.05f) << "starts on the player";
  EXPECT_NEAR(camera->transform().position().y, 2, 0.05f) << "held inside the bounds";
  auto* events = Grimwick::ServiceLocator::GetService<Grimwick::Manager::ManagerEvents>();
  EXPECT_EQ(events->ListenerCount(Grimwick::Manager::MyEventId::ForceUpdateCameraPosition), 1u);

  player.object->transform().SetPosition({4.5f, 0, 0});
  Seconds(1);
  EXPECT_NEAR(camera->transform().position().x, 4.5f, 0.05f) << "follows";
  player.object->transform().SetPosition({20, 0, 0});
  // The maximum is taken over all 100 steps because a final reading would miss a camera that
  // overshot 5 and swung back.
  float furthest = 0;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    furthest = std::max(furthest, camera->transform().position().x);
  }
  EXPECT_NEAR(furthest, 5, 0.01f);
  EXPECT_LE(furthest, 5.0f) << "never past the level's edge";

  engine::GameObject::DestroyImmediate(camera);
  EXPECT_EQ(events->ListenerCount(Grimwick::Manager::MyEventId::ForceUpdateCameraPosition), 0u);
}

}  // namespace
