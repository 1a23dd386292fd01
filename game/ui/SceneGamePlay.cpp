/*
 * Runs the on-screen controls of a level: it turns buttons and arrows into calls on the player,
 * shows the control group that fits the current weapon and opens the level's popups. Awake binds
 * the buttons and registers the screen for popup requests, OnEnable picks up the player and weapon
 * manager, and Start begins listening to events. After that UpdateNew polls the arrows and the
 * weapon, with _steering and _shownWeapon remembering what was last acted on, so that only changes
 * cause work. OnDestroy takes back the registrations and the aim stick.
 */
#include "game/ui/SceneGamePlay.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/templates/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/audio/ManagerSound.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ControllerPlayer.h"
#include "game/core/ManagerData.h"
#include "game/core/ManagerEvents.h"
#include "game/core/ManagerPool.h"
#include "game/core/ServiceLocator.h"
#include "game/level/LevelSound.h"
#include "game/ui/Notification.h"
#include "game/ui/PopupDefeat.h"
#include "game/ui/PopupGameOver.h"
#include "game/ui/PopupHeal.h"
#include "game/ui/PopupPause.h"
#include "game/ui/PopupVictory.h"
#include "game/weapons/ManagerWeapon.h"
#include "game/weapons/WeaponCycle.h"

namespace Grimwick::UI {

using Manager::MyEventId;

namespace {
// SetActive is called only when the state really differs, so callers may repeat a request freely
// without switching objects again. An empty reference is skipped, which lets a template leave
// parts out.
void ShowOnChange(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}
void ShowOnChange(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown) {
  for (const auto& object : objects) ShowOnChange(object, shown);
}
}  // namespace

void SceneGamePlay::ReadFields(engine::FieldReader& fields) {
  UiBase::ReadFields(fields);
  // A missing or broken file plays silence (with a warning); contentcheck reports it.
  audioClip = Controller::LevelSound::Read(fields, "audioClip");
  fields.ReadComponent("joystickAim", joystickAim);
  fields.ReadObject("btnChangeWeapon", btnChangeWeapon);
  fields.ReadObjectList("ui1", ui1);
  fields.ReadObjectList("ui2", ui2);
  fields.ReadObjectList("ui3", ui3);
  fields.ReadObjectList("btnInteract", btnInteract);
  fields.ReadComponent("txtLevel", txtLevel);
  fields.ReadObject("weaponBar", weaponBar);
  fields.ReadComponent("notification", notification);
  fields.ReadObject("txtRescued", txtRescued);
  fields.ReadObject("btnUp", btnUp);
  fields.ReadObject("btnDown", btnDown);
  fields.ReadComponent("btnLeft", btnLeft);
  fields.ReadComponent("btnRight", btnRight);
  fields.ReadComponent("btnJump", btnJump);
  fields.ReadComponent("btnBunch", btnBunch);
  fields.ReadComponent("btnKick", btnKick);
  fields.ReadComponent("btnInteractPress", btnInteractPress);
  fields.ReadComponent("btnMelee", btnMelee);
  fields.ReadComponent("btnPause", btnPause);
}

void SceneGamePlay::Awake() {
  UiBase::Awake();
  // The left and right arrows are not bound here: walking needs press and release, which Steer
  // works out by polling.
  Bind(btnJump, engine::Callback::Bind(this, &SceneGamePlay::OnBtnJump));
  Bind(btnBunch, engine::Callback::Bind(this, &SceneGamePlay::OnBtnBunch));
  Bind(btnKick, engine::Callback::Bind(this, &SceneGamePlay::OnBtnKick));
  Bind(btnInteractPress, engine::Callback::Bind(this, &SceneGamePlay::OnBtnInteract));
  Bind(btnMelee, engine::Callback::Bind(this, &SceneGamePlay::OnAttackMeleWeapon));
  Bind(btnPause, engine::Callback::Bind(this, &SceneGamePlay::OnBtnPause));
  // These three are held as objects because the screen shows and hides them, so their Button has
  // to be looked up; a missing object gives an empty reference.
  auto buttonOf = [](const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.Get();
    return engine::Ref<engine::Button>(o ? o->GetComponent<engine::Button>() : nullptr);
  };
  Bind(buttonOf(btnChangeWeapon), engine::Callback::Bind(this, &SceneGamePlay::OnChangeWeaponPressed));
  Bind(buttonOf(btnUp), engine::Callback::Bind(this, &SceneGamePlay::BtnUp));
  Bind(buttonOf(btnDown), engine::Callback::Bind(this, &SceneGamePlay::BtnDown));
  // The level asks for its messages and popups from its own Awake on, possibly before this is shown.
  ServiceLocator::AddService<Controller::ILevelPopups>(this);
}

void SceneGamePlay::OnEnable() {
  UiBase::OnEnable();
  // Without a clip of its own the screen leaves whatever music is playing alone.
  if (audioClip) {
    mgSound->StopMusic();
    mgSound->PlayMusic(audioClip, true);
  }
  // With no player registered, the earlier pointers are kept and the button handlers do nothing
  // while controllerPlayer is null.
  if (auto* playerService = ServiceLocator::TryGet<Controller::ControllerPlayer>()) {
    controllerPlayer = playerService;
    // The player's own field may still be unset at this point, so the component on its object
    // serves as the fallback.
    characterState = controllerPlayer->characterState
                         ? controllerPlayer->characterState
                         : controllerPlayer->gameObject()->GetComponent<BehaviorBase::CharacterState>();
    // The stick is attached to the adapter before the player receives its address. The adapter is
    // a member of this screen, which is why OnDestroy has to take it back.
    _stickAim.joystick = joystickAim;
    controllerPlayer->SetJoyStickAim(&_stickAim);
  }
  if (auto* weapon = ServiceLocator::TryGet<Manager::ManagerWeapon>()) mgWeapon = weapon;
  if (engine::Text* level = txtLevel.Get()) level->text = "LEVEL " + std::to_string(mgData->currentLevel);
  if (!ServiceLocator::ServiceAvailable<SceneGamePlay>()) ServiceLocator::AddService<SceneGamePlay>(this);
  if (characterState) {
    // Recording the weapon as it is drawn keeps the first UpdateNew from drawing it again.
    _shownWeapon = characterState->currentWeapon;
    ConfigUi(_shownWeapon);
    ShowOnChange(weaponBar, _shownWeapon != WeaponName::kick_and_punch);
  }
  _shown = true;
}

void SceneGamePlay::Start() {
  Listen(true);
  if (!ServiceLocator::ServiceAvailable<Manager::IWeaponSwitch>())
    ServiceLocator::AddService<Manager::IWeaponSwitch>(this);
  UpdateBtnChangeWeapon();
}

void SceneGamePlay::OnDestroy() {
  // Pooled copies die with this scene; handing them out in the next would give out dead objects.
  if (auto* pool = ServiceLocator::TryGet<Manager::ManagerPool>()) {
    pool->ClearAllPool();
  }
  Listen(false);
  // The player may outlive this screen (it goes with the level); it must not read a stick that is gone.
  if (auto* player = ServiceLocator::TryGet<Controller::ControllerPlayer>()) {
    // Only this screen's own stick is taken away; a player that has been handed another one since
    // keeps it.
    if (player->joystickAim == &_stickAim) player->SetJoyStickAim(nullptr);
  }
  // Another screen may have taken over the registration by now, and its entry must stay.
  if (ServiceLocator::TryGet<SceneGamePlay>() == this) {
    ServiceLocator::RemoveService<SceneGamePlay>(this);
  }
  ServiceLocator::RemoveService<Manager::IWeaponSwitch>(this);
  if (ServiceLocator::TryGet<Controller::ILevelPopups>() == this) {
    ServiceLocator::RemoveService<Controller::ILevelPopups>(this);
  }
}

void SceneGamePlay::Listen(bool on) {
  // The flag makes repeated calls harmless: a second Listen(true) would otherwise register
  // everything twice. Without an event manager it returns with the flag unchanged, so a later call
  // can still succeed.
  if (on == _listening || !mgEvent) return;
  _listening = on;
  // One table serves adding and removing, so a new event goes in here only. The callbacks are
  // bound afresh on each call, which means that removal has to match them by object and method
  // rather than by identity.
  const std::pair<MyEventId, engine::Callback> listeners[] = {
      {MyEventId::ShowEffectBtnInteract, engine::Callback::Bind(this, &SceneGamePlay::ShowEffectBtnInteract)},
      {MyEventId::HideEffectBtnInteract, engine::Callback::Bind(this, &SceneGamePlay::HideEffectBtnInteract)},
      {MyEventId::ChangeWeapon, engine::Callback::Bind(this, &SceneGamePlay::ChangeWeapon)},
      {MyEventId::Rescued, engine::Callback::Bind(this, &SceneGamePlay::ShowRecusedText)},
      {MyEventId::ShowBtnUpDown, engine::Callback::Bind(this, &SceneGamePlay::ShowBtnUpDown)},
      {MyEventId::HideBtnUpDown, engine::Callback::Bind(this, &SceneGamePlay::HideBtnUpDown)},
  };
  for (const auto& [id, callback] : listeners) {
    if (on) {
      mgEvent->AddListener(id, callback);
    } else {
      mgEvent->RemoveListener(id, callback);
    }
  }
}

void SceneGamePlay::BtnLeftEnter() {
  if (controllerPlayer) controllerPlayer->MoveLeft();
}
void SceneGamePlay::BtnLeftExit() {
  if (controllerPlayer) controllerPlayer->StopMove();
}
void SceneGamePlay::BtnRightEnter() {
  if (controllerPlayer) controllerPlayer->MoveRight();
}
void SceneGamePlay::BtnRightExit() {
  if (controllerPlayer) controllerPlayer->StopMove();
}

void SceneGamePlay::Steer() {
  // Any finger (or the pointer) on an arrow walks, except the one that holds the aim stick: a thumb
  // that slides off the stick onto an arrow still aims.
  const engine::Joystick* stick = joystickAim.Get();
  auto held = [stick](const engine::Ref<engine::Button>& button) {
    engine::Button* b = button.Get();
    // A hidden or disabled arrow counts as released, so hiding it under a finger stops the walk on
    // the next update.
    if (!b || !b->IsActiveAndEnabled()) return false;
    const engine::Rect area = b->ScreenRect();
    const engine::Input& input = engine::Input::Current();
    if (input.PointerHeld() && !(stick && stick->HoldsPointer()) && area.Contains(input.PointerPosition())) {
      return true;
    }
    for (const engine::Input::Touch& touch : input.Touches()) {
      // A touch that ended in this update no longer counts, so the release is noticed at once.
      if (!touch.ended && !(stick && stick->HoldsFinger(touch.finger)) && area.Contains(touch.position)) return true;
    }
    return false;
  };
  // Left wins if both arrows are held.
  const int direction = held(btnLeft) ? -1 : (held(btnRight) ? 1 : 0);
  // Only a change calls the player. Sliding from left to right goes from -1 to 1 and calls
  // BtnRightEnter alone, with no stop in between; lifting then goes from 1 to 0 and calls
  // BtnRightExit.
  if (direction == _steering) return;
  const int was = _steering;
  _steering = direction;
  if (direction < 0) {
    BtnLeftEnter();
  } else if (direction > 0) {
    BtnRightEnter();
  } else if (was < 0) {
    BtnLeftExit();
  } else {
    BtnRightExit();
  }
}

void SceneGamePlay::OnBtnJump() {
  if (controllerPlayer) controllerPlayer->OnJump();
}
void SceneGamePlay::OnBtnBunch() {
  if (controllerPlayer) controllerPlayer->OnBunch();
}
void SceneGamePlay::OnBtnKick() {
  if (controllerPlayer) controllerPlayer->OnKick();
}
void SceneGamePlay::OnBtnInteract() {
  if (controllerPlayer) controllerPlayer->OnInteract();
}
void SceneGamePlay::OnAttackMeleWeapon() {
  if (controllerPlayer) controllerPlayer->OnMeleWeponAttack();
}
void SceneGamePlay::BtnUp() {
  if (controllerPlayer) controllerPlayer->MoveUp();
}
void SceneGamePlay::BtnDown() {
  if (controllerPlayer) controllerPlayer->MoveDown();
}

void SceneGamePlay::OnBtnPause() {
  mgSound->PlayAudioButtonPressed();
  PopupPause::GetInstance()->Show(nullptr);
}

void SceneGamePlay::OnChangeWeaponPressed() {
  // The button respects the character's veto. The ChangeWeapon event is bound straight to
  // ChangeWeapon and skips this check.
  if (characterState && characterState->CanChangeWeapon()) ChangeWeapon();
}

WeaponName SceneGamePlay::GetNextWeapon(WeaponName currentWeapon) {
  return Manager::WeaponCycle::Following(currentWeapon);
}

void SceneGamePlay::ChangeWeapon() {
  if (characterState) {
    WeaponName candidate = characterState->currentWeapon;
    // Steps through the cycle until a usable weapon turns up: if the next two cannot be used, the
    // third is taken. The bound ends the search when none is usable, and the character then keeps
    // its weapon.
    for (int i = 0; i < kWeaponNameCount; ++i) {
      candidate = GetNextWeapon(candidate);
      if (!Manager::WeaponCycle::Usable(mgWeapon, candidate)) continue;
      // Set before Follow, which reads it back to choose the controls. Follow also updates
      // _shownWeapon, so UpdateNew does not treat this as another change.
      characterState->currentWeapon = candidate;
      Follow();
      if (controllerPlayer) controllerPlayer->OnChangeWeapon();
      break;
    }
  }
  UpdateBtnChangeWeapon();
}

void SceneGamePlay::Follow() {
  // Callers have to make sure that characterState is not null; it is not checked here.
  _shownWeapon = characterState->currentWeapon;
  ConfigUi(_shownWeapon);
  ShowOnChange(weaponBar, _shownWeapon != WeaponName::kick_and_punch);
}

void SceneGamePlay::ConfigUi(WeaponName weaponName) {
  // Each weapon gets exactly one group: ui1 for bare hands, ui2 for guns, ui3 for the other
  // weapons. A new weapon needs a case here, or the controls of the previous one stay up.
  switch (weaponName) {
    case WeaponName::pipe:
    case WeaponName::mechete:
    case WeaponName::axe:
      ConfigUi(false, false, true);
      break;
    case WeaponName::pistol:
    case WeaponName::machinegun:
      // A thumb still on the stick would fire the gun just taken at once: it has to press again.
      if (engine::Joystick* stick = joystickAim.Get()) stick->Release();
      ConfigUi(false, true, false);
      break;
    case WeaponName::kick_and_punch:
      ConfigUi(true, false, false);
      break;
  }
}

void SceneGamePlay::ConfigUi(bool showUi1, bool showUi2, bool showUi3) {
  ShowOnChange(ui1, showUi1);
  ShowOnChange(ui2, showUi2);
  ShowOnChange(ui3, showUi3);
}

// The button appears only when the manager counts more than one weapon; without a manager it is
// hidden.
void SceneGamePlay::UpdateBtnChangeWeapon() { ShowOnChange(btnChangeWeapon, mgWeapon && mgWeapon->WeaponAmount() > 1); }

void SceneGamePlay::ShowEffectBtnInteract() { ShowOnChange(btnInteract, true); }
void SceneGamePlay::HideEffectBtnInteract() { ShowOnChange(btnInteract, false); }
void SceneGamePlay::ShowBtnUpDown() {
  ShowOnChange(btnUp, true);
  ShowOnChange(btnDown, true);
}
void SceneGamePlay::HideBtnUpDown() {
  ShowOnChange(btnUp, false);
  ShowOnChange(btnDown, false);
}
// No method here hides the text again, so once shown it stays for the life of the screen.
void SceneGamePlay::ShowRecusedText() { ShowOnChange(txtRescued, true); }

void SceneGamePlay::UpdateNew() {
  Steer();
  // Catches a weapon changed elsewhere, directly on the character, without the button or the
  // event. The weapon count may have changed along with it, so the change button is checked too.
  if (characterState && characterState->currentWeapon != _shownWeapon) {
    Follow();
    UpdateBtnChangeWeapon();
  }
}

void SceneGamePlay::ShowVictory() {
  // A repeated request while the popup is up is ignored, so it is not shown a second time.
  if (!PopupVictory::IsShowing()) PopupVictory::GetInstance()->Show(nullptr);
}

void SceneGamePlay::ShowGameOver() {
  if (PopupGameOver::IsShowing()) return;
  // The time ran out while the revive was on offer: the game over replaces it.
  if (PopupDefeat::IsShowing()) PopupDefeat::GetInstance()->Hide();
  PopupGameOver::GetInstance()->Show(nullptr);
}

void SceneGamePlay::ShowDefeat() {
  // The order of precedence is one way: a game over replaces the defeat popup, but a defeat never
  // opens over a game over.
  if (!PopupDefeat::IsShowing() && !PopupGameOver::IsShowing()) PopupDefeat::GetInstance()->Show(nullptr);
}

void SceneGamePlay::ShowHeal() {
  if (!PopupHeal::IsShowing()) PopupHeal::GetInstance()->Show(nullptr);
}

void SceneGamePlay::ShowNotification(const std::string& content) {
  // Without a banner in the template the message is dropped.
  if (Notification* banner = notification.Get()) banner->Show(content);
}

}  // namespace Grimwick::UI
