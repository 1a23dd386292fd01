#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/templates/SceneLoader.h"
#include "game/bot/ButtonPresser.h"
#include "game/services/ManagerAdmob.h"
#include "game/ui/PopupWeapon.h"
#include "game/weapons/ManagerWeapon.h"
#include "game/weapons/WeaponName.h"
#include "tests/game/ui/UiTestSupport.h"

namespace {

using Grimwick::WeaponName;
using Grimwick::Bot::ButtonPresser;
using Grimwick::UI::PopupWeapon;

// The weapon popup over Home: a grid of six weapon cards, each with a select button and an offer
// button, between a close button in a corner and the play button below.
class ButtonPresserTest : public uitest::UiTest, public ::testing::WithParamInterface<ButtonPresser::Way> {
 protected:
  ButtonPresserTest() {
    weapons.Initialize();
    Grimwick::ServiceLocator::AddService(&weapons);
    Grimwick::ServiceLocator::AddService(&ads);
    engine::InstallTemplateSceneLoader(world);
    engine::SceneManager::LoadScene("Home");
    Frames(1);
    PopupWeapon::GetInstance()->Show(nullptr);
    Frames(1);
  }

  // Feeds the presser frame by frame, as the bot does; the frames it took, or -1 if it never pressed.
  int PressWithin(ButtonPresser& presser, const std::string& name, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      presser.Release(input());
      const bool pressed = presser.Press(input(), name);
      Frames(1);
      if (pressed) {
        Frames(2);  // a key pressed and let go in one frame is seen over two
        return frame;
      }
    }
    return -1;
  }

  Grimwick::Manager::ManagerWeapon weapons;
  Grimwick::Manager::ManagerAdmob ads;  // uninitialised: answers every request at once
};

TEST_P(ButtonPresserTest, ReachesAndPressesEveryCardOfTheGridWhereverTheFocusStands) {
  ButtonPresser presser(GetParam());
  // Round the grid out of order, so the focus sets out each time from another corner.
  for (const char* weapon : {"axe", "pistol", "mechete", "kick_and_punch", "pipe", "machinegun"}) {
    ASSERT_GT(PressWithin(presser, std::string("Select_") + weapon, 120), 0) << weapon;
    WeaponName expected;
    ASSERT_TRUE(Grimwick::TryParseWeaponName(weapon, expected));
    EXPECT_EQ(PopupWeapon::GetInstance()->curWeapon, expected) << weapon;
  }
}

TEST_P(ButtonPresserTest, ButtonsUnderAnOpenPopupAreOutOfReach) {
  EXPECT_EQ(ButtonPresser::Find("BtnCampaign"), nullptr) << "under the weapon popup's backdrop";
  EXPECT_EQ(ButtonPresser::Find("NoSuchButton"), nullptr);
  ButtonPresser presser(GetParam());
  EXPECT_EQ(PressWithin(presser, "BtnCampaign", 30), -1);
  ASSERT_GT(PressWithin(presser, "BtnCloseWeapon", 120), 0);
  EXPECT_FALSE(PopupWeapon::IsShowing());
  EXPECT_NE(ButtonPresser::Find("BtnCampaign"), nullptr) << "Home again within reach";
}

INSTANTIATE_TEST_SUITE_P(EveryWay, ButtonPresserTest,
                         ::testing::Values(ButtonPresser::Way::Mouse, ButtonPresser::Way::Keyboard,
                                           ButtonPresser::Way::Gamepad),
                         [](const auto& info) {
                           switch (info.param) {
                             case ButtonPresser::Way::Mouse:
                               return "Mouse";
                             case ButtonPresser::Way::Keyboard:
                               return "Keyboard";
                             case ButtonPresser::Way::Gamepad:
                               break;
                           }
                           return "Gamepad";
                         });

}  // namespace
