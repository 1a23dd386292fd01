#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/characters/OnScreenAim.h"
#include "game/level/ILevelPopups.h"
#include "game/ui/UiBase.h"
#include "game/weapons/IWeaponSwitch.h"
#include "game/weapons/WeaponName.h"

namespace engine {
class AudioClip;
class Button;
class GameObject;
class Joystick;
class Text;
}  // namespace engine

namespace Grimwick::BehaviorBase {
class CharacterState;
}
namespace Grimwick::Controller {
class ControllerPlayer;
}
namespace Grimwick::Manager {
class ManagerWeapon;
}

namespace Grimwick::UI {

class Notification;

// The running level's screen: its buttons reach the player controller, the control layout follows the
// kind of weapon in hand, and the level's messages and end-of-level popups show here (it stands for the
// level controller's ILevelPopups while it lives). It answers every request for the next weapon (its
// button, the keyboard's Q through IWeaponSwitch, a weapon worn out through the ChangeWeapon event).
class SceneGamePlay : public UiBase, public Controller::ILevelPopups, public Manager::IWeaponSwitch {
 public:
  static constexpr int kTargetFrameRate = 60;

  SceneGamePlay() { uiName = UiName::scene_game_play; }

  // The aim stick of the gun layout, handed to the player controller.
  engine::Ref<engine::Joystick> joystickAim;
  const engine::AudioClip* audioClip = nullptr;
  engine::Ref<engine::GameObject> btnChangeWeapon;
  std::vector<engine::Ref<engine::GameObject>> ui1, ui2, ui3;
  // The highlight shown on the interact buttons while something can be used.
  std::vector<engine::Ref<engine::GameObject>> btnInteract;
  engine::Ref<engine::Text> txtLevel;
  engine::Ref<engine::GameObject> weaponBar;
  engine::Ref<Notification> notification;
  engine::Ref<engine::GameObject> txtRescued;
  engine::Ref<engine::GameObject> btnUp, btnDown;
  // Held, not tapped: the fighter walks while the pointer stays on an arrow.
  engine::Ref<engine::Button> btnLeft, btnRight;
  engine::Ref<engine::Button> btnJump, btnBunch, btnKick, btnInteractPress, btnMelee, btnPause;

  BehaviorBase::CharacterState* characterState = nullptr;
  Controller::ControllerPlayer* controllerPlayer = nullptr;
  Manager::ManagerWeapon* mgWeapon = nullptr;

  // Template fields: "joystickAim" (the Joystick), "audioClip", "btnChangeWeapon", "ui1", "ui2", "ui3", "btnInteract"
  // (object lists), "txtLevel", "weaponBar", "notification", "txtRescued", "btnUp", "btnDown", the held arrows
  // "btnLeft" and "btnRight", the buttons "btnJump", "btnBunch", "btnKick", "btnInteractPress", "btnMelee", "btnPause",
  // and UiBase's.
  void ReadFields(engine::FieldReader& fields);

  void BtnLeftEnter();
  void BtnLeftExit();
  void BtnRightEnter();
  void BtnRightExit();
  void OnBtnJump();
  void OnBtnBunch();
  void OnBtnKick();
  void OnBtnInteract();
  void OnAttackMeleWeapon();
  void BtnUp();
  void BtnDown();
  void OnBtnPause();
  void OnChangeWeaponPressed();
  void ChangeWeapon() override;
  static WeaponName GetNextWeapon(WeaponName currentWeapon);
  void ConfigUi(WeaponName weaponName);
  void ConfigUi(bool showUi1, bool showUi2, bool showUi3);
  void UpdateBtnChangeWeapon();

  void ShowEffectBtnInteract();
  void HideEffectBtnInteract();
  void ShowBtnUpDown();
  void HideBtnUpDown();
  void ShowRecusedText();

  // ILevelPopups
  void ShowVictory() override;
  void ShowGameOver() override;
  void ShowDefeat() override;
  void ShowHeal() override;
  void ShowNotification(const std::string& content) override;

  void UpdateNew() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Listen(bool on);
  // The layout and the durability bar for the weapon now in hand, when it changed behind the screen's
  // back (a weapon worn out, the keyboard's switch key).
  void Follow();
  void Steer();

  int _steering = 0;
  Controller::OnScreenAim _stickAim;

  WeaponName _shownWeapon = WeaponName::kick_and_punch;
  bool _shown = false;
  bool _listening = false;
};

}  // namespace Grimwick::UI
