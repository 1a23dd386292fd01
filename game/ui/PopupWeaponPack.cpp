#include "game/ui/PopupWeaponPack.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/templates/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/ManagerSound.h"
#include "game/core/ManagerData.h"
#include "game/core/ManagerEvents.h"
#include "game/core/MyEventId.h"
#include "game/core/ServiceLocator.h"
#include "game/services/ManagerAdmob.h"
#include "game/services/ManagerFirebaseAnalytics.h"
#include "game/ui/PopupConfirm.h"
#include "game/ui/PopupShop.h"
#include "game/ui/PopupWeapon.h"
#include "game/weapons/Content.h"
#include "game/weapons/ManagerWeapon.h"
#include "game/weapons/WeaponEconomy.h"

namespace Grimwick::UI {

namespace {

using Analytics = Manager::ManagerFirebaseAnalytics;
using Manager::booster_result;
using Manager::category;
using Manager::reason;
using Manager::sink_type;
using Manager::source_type;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, int value) {
  if (engine::Text* t = text.Get()) t->text = std::to_string(value);
}

void BindObject(const engine::Ref<engine::GameObject>& object, const engine::Callback& action) {
  engine::GameObject* o = object.Get();
  if (engine::Button* button = o ? o->GetComponent<engine::Button>() : nullptr) button->AddListener(action);
}

// One sink and its matching source under one id, as every card action reports its trade.
void TrackTrade(sink_type sink, int sinkValue, source_type source, int sourceValue, reason why) {
  const double id = Analytics::GetId();
  Analytics::TrackSoftCurrencySink(category::dialog_weapon, id, sink, sinkValue, why);
  Analytics::TrackSoftCurrencySource(category::dialog_weapon, id, source, sourceValue, why);
}

}  // namespace

void PopupWeaponPack::ReadFields(engine::FieldReader& fields) {
  fields.ReadEnum("weaponName", weaponName,
                  {{"pistol", WeaponName::pistol},
                   {"machinegun", WeaponName::machinegun},
                   {"kick_and_punch", WeaponName::kick_and_punch},
                   {"pipe", WeaponName::pipe},
                   {"mechete", WeaponName::mechete},
                   {"axe", WeaponName::axe}});
  fields.ReadComponent("txtCostUnlock", txtCostUnlock);
  fields.ReadComponent("txtCostUpgrade", txtCostUpgrade);
  fields.ReadComponent("txtCostRefill", txtCostRefill);
  fields.ReadComponent("imgBackground", imgBackground);
  fields.ReadComponent("imgIcon", imgIcon);
  fields.ReadObject("btnBuy", btnBuy);
  fields.ReadObject("btnUpgrade", btnUpgrade);
  fields.ReadObject("btnUpgradeRewarded", btnUpgradeRewarded);
  fields.ReadObject("btnRefill", btnRefill);
  fields.ReadObject("btnRefillRewarded", btnRefillRewarded);
  fields.ReadObject("iconLock", iconLock);
  fields.ReadComponent("btnSelect", btnSelect);
  if (fields.Has("imgBackgroundBlue")) fields.ReadResourcePath("imgBackgroundBlue", imgBackgroundBlue, {".svg"});
  if (fields.Has("imgBackgroundGray")) fields.ReadResourcePath("imgBackgroundGray", imgBackgroundGray, {".svg"});
}

void PopupWeaponPack::Awake() {
  BindObject(btnBuy, engine::Callback::Bind(this, &PopupWeaponPack::OnBtnBuy));
  BindObject(btnUpgrade, engine::Callback::Bind(this, &PopupWeaponPack::OnBtnUpgrade));
  BindObject(btnUpgradeRewarded, engine::Callback::Bind(this, &PopupWeaponPack::OnBtnUpgradeRewarded));
  BindObject(btnRefill, engine::Callback::Bind(this, &PopupWeaponPack::OnBtnRefill));
  BindObject(btnRefillRewarded, engine::Callback::Bind(this, &PopupWeaponPack::OnBtnRefillRewarded));
  if (engine::Button* select = btnSelect.Get())
    select->AddListener(engine::Callback::Bind(this, &PopupWeaponPack::OnBtnSelect));
}

void PopupWeaponPack::Start() {
  mgAd = ServiceLocator::GetService<Manager::ManagerAdmob>();
  mgData = ServiceLocator::GetService<Manager::ManagerData>();
  mgEvent = ServiceLocator::GetService<Manager::ManagerEvents>();
  mgSound = ServiceLocator::GetService<Manager::ManagerSound>();
  mgWeapon = ServiceLocator::GetService<Manager::ManagerWeapon>();
  RefeshUi();
}

void PopupWeaponPack::RefeshUi() {
  if (const WeaponDetail* detail = mgWeapon->GetWeaponDetail(weaponName)) weaponDetail = *detail;
  HideAll();
  switch (WeaponEconomy::OfferFor(weaponDetail)) {
    case WeaponOffer::Buy:
      ShowLock();
      break;
    case WeaponOffer::Refill:
      ShowRefill();
      break;
    case WeaponOffer::Upgrade:
      ShowUpgrade();
      break;
  }
  mgEvent->DispatcherListener(Manager::MyEventId::UpdateWeaponDetail);
}

void PopupWeaponPack::HideAll() {
  for (auto* object : {&btnBuy, &btnUpgrade, &btnUpgradeRewarded, &btnRefill, &btnRefillRewarded, &iconLock})
    SetShown(*object, false);
  if (engine::Image* background = imgBackground.Get()) background->SetSprite(imgBackgroundBlue);
}

void PopupWeaponPack::ShowLock() {
  if (engine::Image* background = imgBackground.Get()) background->SetSprite(imgBackgroundGray);
  SetShown(iconLock, true);
  SetShown(btnBuy, true);
  SetText(txtCostUnlock, weaponDetail.cost);
}

void PopupWeaponPack::ShowRefill() {
  SetShown(btnRefill, true);
  SetShown(btnRefillRewarded, true);
  SetText(txtCostRefill, GetRefillCost());
}

void PopupWeaponPack::ShowUpgrade() {
  SetShown(WeaponEconomy::UpgradeNeedsAd(weaponDetail) ? btnUpgradeRewarded : btnUpgrade, true);
  SetText(txtCostUpgrade, weaponDetail.upgradeCost);
}

int PopupWeaponPack::GetRefillCost() const { return WeaponEconomy::RefillPrice(*mgWeapon, weaponName); }

bool PopupWeaponPack::Completed(CoinActionResult result) {
  if (result == CoinActionResult::NotEnoughCoins) ShowConfirmOutOfCoin();
  if (result != CoinActionResult::Done) return false;
  RefeshUi();
  mgEvent->DispatcherListener(Manager::MyEventId::UpdateCoin);
  return true;
}

void PopupWeaponPack::OnBtnBuy() {
  mgSound->PlayAudioButtonPressed();
  const int price = weaponDetail.cost;
  if (Completed(WeaponEconomy::BuyWithCoins(*mgData, *mgWeapon, weaponName))) {
    TrackTrade(sink_type::sink_coins, price, source_type::source_booster, 1, reason::buy_weapon_by_hard_currency);
    Analytics::TrackBooster(weaponName, booster_result::booster_buy_by_coin, 1);
  }
  Analytics::TrackClick(UiName::popup_weapon, "button_buy_by_coin");
}

void PopupWeaponPack::OnBtnUpgrade() {
  mgSound->PlayAudioButtonPressed();
  const int price = weaponDetail.upgradeCost;
  if (Completed(WeaponEconomy::UpgradeWithCoins(*mgData, *mgWeapon, weaponName))) {
    TrackTrade(sink_type::sink_coins, price, source_type::source_booster, 1, reason::upgrade_by_hard_currency);
    Analytics::TrackBooster(weaponName, booster_result::booster_upgrade_by_coin, 1);
  }
  Analytics::TrackClick(UiName::popup_weapon, "button_upgrade_by_coin");
}

void PopupWeaponPack::OnBtnRefill() {
  mgSound->PlayAudioButtonPressed();
  const int price = GetRefillCost();
  const int missing = MissingDurability();
  if (Completed(WeaponEconomy::RefillWithCoins(*mgData, *mgWeapon, weaponName))) {
    TrackTrade(sink_type::sink_coins, price, source_type::source_refill, 1, reason::refill_by_hard_currency);
    Analytics::TrackBooster(weaponName, booster_result::booster_refill_by_coin, missing);
  }
  Analytics::TrackClick(UiName::popup_weapon, "button_refill_by_coin");
}

int PopupWeaponPack::MissingDurability() const {
  return static_cast<int>(mgWeapon->GetMaxHp(weaponName) - weaponDetail.hpCurrent);
}

void PopupWeaponPack::OnBtnUpgradeRewarded() {
  mgSound->PlayAudioButtonPressed();
  // The card may be gone by the time a long ad ends (the scene changed); its weapon is looked up again.
  engine::Ref<PopupWeaponPack> self(this);
  mgAd->ShowVideoReward(
      UiName::popup_weapon,
      [self] {
        PopupWeaponPack* card = self.Get();
        if (!card) return;
        WeaponEconomy::UpgradeForReward(*card->mgWeapon, card->weaponName);
        card->RefeshUi();
        TrackTrade(sink_type::sink_rewarded_ad, 1, source_type::source_booster, 1, reason::upgrade_by_ads);
        Analytics::TrackBooster(card->weaponName, booster_result::booster_upgrade_by_ads, 1);
      },
      nullptr);
  Analytics::TrackClick(UiName::popup_weapon, "button_upgrade_by_ads");
}

void PopupWeaponPack::OnBtnRefillRewarded() {
  mgSound->PlayAudioButtonPressed();
  engine::Ref<PopupWeaponPack> self(this);
  mgAd->ShowVideoReward(
      UiName::popup_weapon,
      [self] {
        PopupWeaponPack* card = self.Get();
        if (!card) return;
        const int missing = card->MissingDurability();
        WeaponEconomy::RefillForReward(*card->mgWeapon, card->weaponName);
        card->RefeshUi();
        TrackTrade(sink_type::sink_rewarded_ad, 1, source_type::source_refill, 1, reason::refill_by_ads);
        Analytics::TrackBooster(card->weaponName, booster_result::booster_refill_by_ads, missing);
      },
      nullptr);
  Analytics::TrackClick(UiName::popup_weapon, "button_refill_by_ads");
}

void PopupWeaponPack::OnBtnSelect() {
  mgSound->PlayAudioButtonPressed();
  if (PopupWeapon::IsShowing()) PopupWeapon::GetInstance()->OnSelectWeapon(std::string(WeaponNameToString(weaponName)));
}

void PopupWeaponPack::ShowConfirmOutOfCoin() {
  PopupConfirm::GetInstance()->Show(
      Content::noCoin, [] { PopupShop::GetInstance()->Show(nullptr); }, nullptr, nullptr);
}

}  // namespace Grimwick::UI
