/*
 * Runs the weapon picker: it draws the chosen weapon, marks its card and leads through an
 * interstitial into the next level. A card tap and an UpdateWeaponDetail event both end in
 * OnSelectWeapon, which reads the weapon manager anew and hands the values to ShowWeaponDetail;
 * curWeapon keeps the choice between events. Awake makes the two listener callbacks, Start
 * registers them and OnDestroy removes them, so they have to stay the same objects in between.
 */
#include "game/ui/PopupWeapon.h"

#include <charconv>
#include <cstddef>

#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/ManagerSound.h"
#include "game/core/ManagerData.h"
#include "game/core/ManagerEvents.h"
#include "game/core/MyEventId.h"
#include "game/services/ManagerFirebaseAnalytics.h"
#include "game/ui/PopupConfirm.h"
#include "game/ui/PopupTop.h"
#include "game/ui/PopupWeaponPack.h"
#include "game/ui/ScreenAds.h"
#include "game/weapons/ManagerWeapon.h"

namespace Grimwick::UI {

namespace {
constexpr const char* kNoMoreLevels = "More levels coming soon.";

// The shortest ordinary decimal that reads back as `value`: 12, 2.5, never an exponent.
std::string Decimal(float value) {
  // In fixed notation the longest floats, the tiny ones with their run of zeros, take about 50
  // characters, so 64 is enough and the error branch is a mere fallback.
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (error != std::errc()) return "0";
  return std::string(buffer, end);
}
}  // namespace

void PopupWeapon::ReadFields(engine::FieldReader& fields) {
  PopupBase::ReadFields(fields);
  fields.ReadComponent("txtWeaponDamage", txtWeaponDamage);
  fields.ReadComponent("txtWeaponHp", txtWeaponHp);
  fields.ReadComponent("imgWeapon", imgWeapon);
  fields.Read("weaponTexture", weaponTexture);
  fields.ReadComponent("btnStartGame", btnStartGame);
  fields.ReadComponent("txtCoin", txtCoin);
}

void PopupWeapon::Awake() {
  PopupBase::Awake();
  Bind(btnStartGame, engine::Callback::Bind(this, &PopupWeapon::OnBtnStartGamePressed));
  _onUpdateWeaponDetail = engine::Callback::Bind(this, &PopupWeapon::UpdateWeaponDetail);
  _onUpdateCoin = engine::Callback::Bind(this, &PopupWeapon::UpdateCoin);
}

void PopupWeapon::Start() {
  // Drawn directly, because events sent before the listeners below are added do not reach this
  // popup. They stay added until OnDestroy, not OnDisable, so a hidden popup still follows
  // changes.
  UpdateWeaponDetail();
  mgEvent->AddListener(Manager::MyEventId::UpdateWeaponDetail, _onUpdateWeaponDetail);
  mgEvent->AddListener(Manager::MyEventId::UpdateCoin, _onUpdateCoin);
}

void PopupWeapon::UpdateCoin() {
  if (engine::Text* coin = txtCoin.Get()) coin->text = std::to_string(mgData->coin);
}

void PopupWeapon::OnEnable() {
  PopupBase::OnEnable();
  // Opened again: its play button answers again, whatever became of an earlier press's ad.
  _startPending = false;
  UpdateCoin();
  // The bar is hidden only if this popup has its own coin text to replace it. _hidTopBar records
  // that the hiding was done here, so OnDisable does not bring up a bar that was already down.
  if (txtCoin && PopupTop::IsShowing()) {
    PopupTop::GetInstance()->Hide();
    _hidTopBar = true;
  }
}

void PopupWeapon::OnDisable() {
  PopupBase::OnDisable();
  // Back as it was (while the bar is still there: a scene going takes it along).
  if (_hidTopBar && ServiceLocator::ServiceAvailable<PopupTop>()) ServiceLocator::GetService<PopupTop>()->Show(nullptr);
  _hidTopBar = false;
}

void PopupWeapon::OnDestroy() {
  PopupBase::OnDestroy();
  // At teardown the event manager may go first. mgEvent is used only while the locator still
  // returns that same object; otherwise the pointer could be dangling.
  if (ServiceLocator::ServiceAvailable<Manager::ManagerEvents>() &&
      ServiceLocator::GetService<Manager::ManagerEvents>() == mgEvent) {
    mgEvent->RemoveListener(Manager::MyEventId::UpdateWeaponDetail, _onUpdateWeaponDetail);
    mgEvent->RemoveListener(Manager::MyEventId::UpdateCoin, _onUpdateCoin);
  }
}

void PopupWeapon::OnSelectWeapon(const std::string& weaponName) {
  WeaponName weapon;
  // An unknown name or a weapon without details returns before anything is drawn, and curWeapon is
  // set only after drawing, so the display and the remembered weapon stay in step.
  if (!TryParseWeaponName(weaponName, weapon)) return;
  auto* weapons = ServiceLocator::GetService<Manager::ManagerWeapon>();
  const WeaponDetail* detail = weapons->GetWeaponDetail(weapon);
  if (!detail) return;
  const auto index = static_cast<std::size_t>(weapon);
  static const std::string kNoPicture;
  ShowWeaponDetail(weapon, weapons->GetMaxDamage(weapon), weapons->GetMaxHp(weapon), detail->hpCurrent,
                   index < weaponTexture.size() ? weaponTexture[index] : kNoPicture);
  curWeapon = weapon;
  // The player sees which card the details belong to.
  _cards.clear();
  gameObject()->GetComponentsInChildren<PopupWeaponPack>(_cards, true);
  for (PopupWeaponPack* card : _cards) card->ShowSelected(card->weaponName == weapon);
}

void PopupWeapon::ShowWeaponDetail(WeaponName weaponName, float damage, float maxHp, float currentHp,
                                   const std::string& sprite) {
  // Bare hands have neither damage nor durability to show, so both lines are hidden, though their
  // text is still written. For a gun with 8 of 30 left the second line reads "Ammo: 8/30"; another
  // weapon at 7.5 of 20 reads "HP: 7.5/20".
  const bool details = weaponName != WeaponName::kick_and_punch;
  engine::Text* damageLine = txtWeaponDamage.Get();
  engine::Text* hpLine = txtWeaponHp.Get();
  if (damageLine) {
    damageLine->gameObject()->SetActive(details);
    damageLine->text = "Damage: " + Decimal(damage);
  }
  if (hpLine) {
    hpLine->gameObject()->SetActive(details);
    hpLine->text = std::string(IsGun(weaponName) ? "Ammo: " : "HP: ") + Decimal(currentHp) + "/" + Decimal(maxHp);
  }
  if (engine::Image* image = imgWeapon.Get()) image->SetSprite(sprite);
}

// Selects the current weapon again to redraw it. OnSelectWeapon sends no event itself, so
// answering the event this way cannot loop.
void PopupWeapon::UpdateWeaponDetail() { OnSelectWeapon(std::string(WeaponNameToString(curWeapon))); }

void PopupWeapon::OnBtnStartGamePressed() {
  if (mgSound) mgSound->PlayAudioButtonPressed();
  if (_startPending) return;
  if (HaveLevel()) {
    _startPending = true;
    // The popup may be gone when the ad ends (its scene replaced): then there is nothing left to start.
    engine::Ref<PopupWeapon> self(this);
    ScreenAds::ShowInterstitial(mgAd, uiName, [self] {
      PopupWeapon* popup = self.Get();
      // OnEnable clears the flag too, so an ad that outlasts a close and reopen starts nothing
      // unless play was pressed again. Clearing it before StartGame lets only the first of two
      // late callbacks through.
      if (!popup || !popup->_startPending) return;
      popup->_startPending = false;
      popup->StartGame();
    });
  } else {
    PopupConfirm::GetInstance()->Show(kNoMoreLevels, nullptr, nullptr, [] {});
  }
}

bool PopupWeapon::HaveLevel() const {
  // A level exists if its template loads: with currentLevel 7 that is "Level/Level_7". The number
  // after the last level gives null, and the player gets the message instead.
  return engine::Template::Load("Level/Level_" + std::to_string(mgData->currentLevel)) != nullptr;
}

void PopupWeapon::StartGame() {
  mgData->gameFlow = GameFlow::SceneGamePlay;
  engine::SceneManager::LoadScene("Loading");
  Manager::ManagerFirebaseAnalytics::TrackPlay(Manager::level_result::level_start);
}

}  // namespace Grimwick::UI
