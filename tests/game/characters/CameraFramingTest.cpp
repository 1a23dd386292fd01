/*
 * Plays shipped levels and measures on screen how tall a fighter stands, whether a control
 * overlaps the band the fighters occupy, and how a knock-down moves the camera. Each test copies a
 * level under its own number, plays it, lets the camera settle and only then reads positions. The
 * screen size is shared by the whole process, so the framing test sets it before a level starts
 * and the fixture puts it back at the end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera2D.h"
#include "engine/render/CameraRig2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CameraBehavior.h"
#include "game/characters/CharacterState.h"
#include "game/weapons/ManagerWeapon.h"
#include "tests/game/level/LevelTestSupport.h"

namespace {

using Grimwick::WeaponName;

// The stick figure from its feet to the top of its head, in world units.
constexpr float kFighterHeight = 2.0f;

struct WindowSize {
  const char* name;
  int width;
  int height;
};
// The two differ in shape as well as in size: about 2.17 to 1 against 1.78 to 1.
constexpr WindowSize kSizes[] = {{"phone", 2340, 1080}, {"desktop", 1280, 720}};

// The shipped levels through the real gameplay scene, laid out for a window of the case's size.
class CameraFramingTest : public GrimwickTest::LevelWorldTest {
 protected:
  // The size outlives the fixture, so without this a later test in the same process would start
  // with the last size of the loop.
  ~CameraFramingTest() override { engine::Screen::SetSize(1280, 720); }

  void CopyShippedLevel(int n) const {
    std::ifstream in(std::string(GRIMWICK_CONTENT_DIR) + "/Level/Level_" + std::to_string(n) + ".json");
    std::stringstream text;
    text << in.rdbuf();
    WriteLevel(n, text.str());
  }
  // The rectangle of every control a finger can press or drag, on screen now.
  static std::vector<std::pair<std::string, engine::Rect>> Controls() {
    std::vector<std::pair<std::string, engine::Rect>> controls;
    for (const engine::Button* button : engine::Button::Live()) {
      if (button->IsActiveAndEnabled()) controls.emplace_back(button->gameObject()->name(), button->ScreenRect());
    }
    // The loop gathers only Buttons, so the aim stick is looked up by name and added only while it
    // is active.
    if (engine::GameObject* stick = engine::GameObject::Find("JoystickAim"); stick && stick->activeInHierarchy()) {
      controls.emplace_back("JoystickAim", stick->GetComponent<engine::RectTransform>()->ScreenRect());
    }
    return controls;
  }
};

TEST_F(CameraFramingTest, FightersStandAFifthOfTheViewTallAndNoControlCoversTheirLane) {
  for (WeaponName hand : {WeaponName::kick_and_punch, WeaponName::machinegun}) {
    for (const WindowSize& size : kSizes) {
      for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(std::string(size.name) + " Level_" + std::to_string(n) + " " +
                     std::string(Grimwick::WeaponNameToString(hand)));
        engine::Screen::SetSize(size.width, size.height);
        CopyShippedLevel(n);
        Play(n);
        auto* weapons = Grimwick::ServiceLocator::GetService<Grimwick::Manager::ManagerWeapon>();
        weapons->GetWeaponDetail(hand)->level = 1;
        weapons->GetWeaponDetail(hand)->hpCurrent = weapons->GetMaxHp(hand);
        PlayerState().currentWeapon = hand;
        Seconds(1.5f);  // the screen takes the weapon's layout, the camera settles
        const engine::CameraView view = engine::Camera2D::MainView(size.width, size.height);
        // For example, 72 pixels per unit in a window 720 high make the figure 2 * 72 = 144
        // pixels, a share of 0.2. The limits allow about 122 to 173 pixels there.
        const float share = kFighterHeight * view.PixelsPerUnit() / static_cast<float>(size.height);
        EXPECT_GT(share, 0.17f);
        EXPECT_LT(share, 0.24f);
        const engine::Vector3 feet = PlayerController().transform().position();
        const float ground = view.WorldToScreen({feet.x, feet.y}).y;
        const float head = view.WorldToScreen({feet.x, feet.y + kFighterHeight}).y;
        // Screen y grows downwards, so the feet have the larger value; the lane check below relies
        // on that order.
        ASSERT_GT(ground, head);
        // The lane: from the top of a fighter's head to the ground, across the whole width.
        for (const auto& [name, r] : Controls()) {
          // A control passes if it starts at the ground or lower, or ends at the head or higher,
          // with one pixel of slack. With head 356 and ground 500, one starting at 499 passes and
          // one spanning 400 to 480 fails.
          const bool apart = r.y >= ground - 1 || r.y + r.height <= head + 1;
          EXPECT_TRUE(apart) << name << " spans " << r.y << ".." << r.y + r.height << " over the lane " << head << ".."
                             << ground;
        }
      }
    }
  }
}

TEST_F(CameraFramingTest, AKnockDownShakesTheViewBrieflyAndTheFollowingCarriesOnUnmoved) {
  CopyShippedLevel(1);
  Play(1);
  Seconds(1);
  engine::GameObject* camera = engine::GameObject::Find("Camera");
  ASSERT_NE(camera, nullptr);
  auto* rig = camera->GetComponent<engine::CameraRig2D>();
  ASSERT_NE(rig, nullptr);
  const engine::Vector3 rest = camera->transform().position();
  ASSERT_FALSE(rig->Shaking());
  PlayerState().knockout = true;  // what a knock-down leaves
  Steps(2);
  EXPECT_TRUE(rig->Shaking());
  const engine::Vector3 jolted = camera->transform().position();
  // Both axes are summed, so a jolt along either one counts.
  EXPECT_GT(std::abs(jolted.x - rest.x) + std::abs(jolted.y - rest.y), 0.01f);
  Steps(2);
  // Lowering the flag here makes raising it below a new knock-down, not the same one going on.
  PlayerState().knockout = false;
  Seconds(Grimwick::Controller::CameraBehavior::kKnockDownShakeTime + 0.1f);
  EXPECT_FALSE(rig->Shaking());
  EXPECT_NEAR(camera->transform().position().x, rest.x, 1e-3f) << "back where the following had it";
  EXPECT_NEAR(camera->transform().position().y, rest.y, 1e-3f);
  PlayerState().knockout = true;  // the next knock-down shakes again
  Steps(2);
  EXPECT_TRUE(rig->Shaking());
}

}  // namespace
