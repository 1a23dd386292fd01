/*
 * Drives one weapon card: it shows the single offer that fits the weapon's state and carries out
 * the trade behind the pressed button. Each trade button passes a constant Trade to Run, which
 * pays by coins at once or by a rewarded ad later, then redraws through RefeshUi and sends the
 * analytics through Report. weaponDetail is the card's own copy, renewed only in RefeshUi, so
 * between redraws it still holds the state from before a trade. RefeshUi also sends
 * UpdateWeaponDetail, which makes the open popup redraw its details and the selection frames.
 */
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
#include "game/ui/RewardedAdCaption.h"
#include "game/ui/ScreenAds.h"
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

void ShowPackPart(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, int value) {
  if (engine::Text* t = text.Get()) t->text = std::to_string(value);
}

// The trade buttons are held as objects because the card shows and hides them whole, so the Button
// is looked up here. A missing object, or one without a Button, simply gets no listener.
void BindObject(const engine::Ref<engine::GameObject>& object, const engine::Callback& action) {
  engine::GameObject* o = object.Get();
  if (engine::Button* button = o ? o->GetComponent<engine::Button>() : nullptr) button->AddListener(action);
}

}  // namespace

void PopupWeaponPack::ReadFields(engine::FieldReader& fields) {
  fields.ReadEnum("weaponName", weaponName, WeaponNames());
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
  fields.ReadObject("frameSelected", frameSelected);
  // The two backgrounds are read only if the template names them; otherwise the strings keep their
  // default.
  if (fields.Has("imgBackgroundBlue")) fields.ReadResourcePath("imgBackgroundBlue", imgBackgroundBlue, {".svg"});
  if (fields.Has("imgBackgroundGray")) fields.ReadResourcePath("imgBackgroundGray", imgBackgroundGray, {".svg"});
}

void PopupWeaponPack::Awake() {
  BindObject(btnBuy, engine::Callback::Bind(this, &PopupWeaponPack::OnBtnBuy));
  BindObject(btnUpgrade, engine::Callback::Bind(this, &PopupWeaponPack::OnBtnUpgrade));
  BindObject(btnUpgradeRewarded, engine::Callback::Bind(this, &PopupWeaponPack::OnBtnUpgradeRewarded));
  BindObject(btnRefill, engine::Callback::Bind(this, &PopupWeaponPack::OnBtnRefill));
  BindObject(btnRefillRewarded, engine::Callback::Bind(this, &PopupWeaponPack::OnBtnRefillRewarded));
  // Only the two buttons paid by an ad get the loading caption; coin trades do not depend on an
  // ad.
  RewardedAdCaption::AddTo(btnUpgradeRewarded.Get());
  RewardedAdCaption::AddTo(btnRefillRewarded.Get());
  if (engine::Button* select = btnSelect.Get())
    select->AddListener(engine::Callback::Bind(this, &PopupWeaponPack::OnBtnSelect));
}

void PopupWeaponPack::Start() {
  // The services are fetched before RefeshUi, which uses mgWeapon and mgEvent at once. The
  // handlers use all but mgAd without a null check, so those four have to be registered before the
  // card starts.
  mgAd = ScreenAds::Registered();
  mgData = ServiceLocator::GetService<Manager::ManagerData>();
  mgEvent = ServiceLocator::GetService<Manager::ManagerEvents>();
  mgSound = ServiceLocator::GetService<Manager::ManagerSound>();
  mgWeapon = ServiceLocator::GetService<Manager::ManagerWeapon>();
  RefeshUi();
}

void PopupWeaponPack::RefeshUi() {
  // Copies the manager's present state. If the manager has no details for this weapon, the former
  // copy stays and the card is drawn from that.
  if (const WeaponDetail* detail = mgWeapon->GetWeaponDetail(weaponName)) weaponDetail = *detail;
  // Everything is hidden first, so each Show method below only has to turn on its own parts and
  // nothing of the previous offer remains, for example the lock after a purchase.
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
  // Sent last, when the card is already up to date. The popup answers by calling ShowSelected on
  // its cards, not RefeshUi, so the event does not come back here.
  mgEvent->DispatcherListener(Manager::MyEventId::UpdateWeaponDetail);
}

void PopupWeaponPack::HideAll() {
  for (auto* object : {&btnBuy, &btnUpgrade, &btnUpgradeRewarded, &btnRefill, &btnRefillRewarded, &iconLock})
    ShowPackPart(*object, false);
  // Blue is the background of an owned weapon's card; ShowLock changes it to gray afterwards, so
  // HideAll has to run before it.
  if (engine::Image* background = imgBackground.Get()) background->SetSprite(imgBackgroundBlue);
}

void PopupWeaponPack::ShowLock() {
  if (engine::Image* background = imgBackground.Get()) background->SetSprite(imgBackgroundGray);
  ShowPackPart(iconLock, true);
  ShowPackPart(btnBuy, true);
  SetText(txtCostUnlock, weaponDetail.cost);
}

void PopupWeaponPack::ShowRefill() {
  // A refill is offered both ways at once, for coins and for an ad, unlike the upgrade, which
  // shows only one of its two buttons.
  ShowPackPart(btnRefill, true);
  ShowPackPart(btnRefillRewarded, true);
  SetText(txtCostRefill, GetRefillCost());
}

void PopupWeaponPack::ShowUpgrade() {
  // The economy decides how this upgrade is paid, so exactly one button appears. The coin cost is
  // written in either case.
  ShowPackPart(WeaponEconomy::UpgradeNeedsAd(weaponDetail) ? btnUpgradeRewarded : btnUpgrade, true);
  SetText(txtCostUpgrade, weaponDetail.upgradeCost);
}

// Asked of the economy on every call, whereas the buy and upgrade prices come from the card's
// copy.
int PopupWeaponPack::GetRefillCost() const { return WeaponEconomy::RefillPrice(*mgWeapon, weaponName); }

// What one card button trades and how the trade is reported once it went through.
struct PopupWeaponPack::Trade {
  // Null for a trade paid by a rewarded ad, which runs `forReward` once the ad has been watched.
  CoinActionResult (*byCoins)(Manager::ManagerData&, Manager::ManagerWeapon&, WeaponName) = nullptr;
  // Exactly one of the two function pointers is set in each constant below. Run and Report tell a
  // coin trade from an ad trade by whether byCoins is null, so a trade with both would never use
  // this one.
  void (*forReward)(Manager::ManagerWeapon&, WeaponName) = nullptr;
  source_type source = source_type::source_booster;
  reason why = reason::buy_weapon_by_hard_currency;
  booster_result booster = booster_result::booster_buy_by_coin;
  bool countsMissing = false;  // the booster count is the durability filled in rather than 1
  const char* click = "";
};

namespace {

using Trade = PopupWeaponPack::Trade;

// The constants name only the fields they set; the rest keep the defaults above, so forReward is
// null here. They have static storage, which the ad callback in Run relies on, since it holds a
// reference to its trade until the ad ends.
constexpr Trade kBuy{.byCoins = &WeaponEconomy::BuyWithCoins,
                     .source = source_type::source_booster,
                     .why = reason::buy_weapon_by_hard_currency,
                     .booster = booster_result::booster_buy_by_coin,
                     .click = "button_buy_by_coin"};
constexpr Trade kUpgrade{.byCoins = &WeaponEconomy::UpgradeWithCoins,
                         .source = source_type::source_booster,
                         .why = reason::upgrade_by_hard_currency,
                         .booster = booster_result::booster_upgrade_by_coin,
                         .click = "button_upgrade_by_coin"};
// A refill reports how much durability it filled in, hence countsMissing; purchases and upgrades
// count as 1.
constexpr Trade kRefill{.byCoins = &WeaponEconomy::RefillWithCoins,
                        .source = source_type::source_refill,
                        .why = reason::refill_by_hard_currency,
                        .booster = booster_result::booster_refill_by_coin,
                        .countsMissing = true,
                        .click = "button_refill_by_coin"};
constexpr Trade kUpgradeRewarded{.forReward = &WeaponEconomy::UpgradeForReward,
                                 .source = source_type::source_booster,
                                 .why = reason::upgrade_by_ads,
                                 .booster = booster_result::booster_upgrade_by_ads,
                                 .click = "button_upgrade_by_ads"};
constexpr Trade kRefillRewarded{.forReward = &WeaponEconomy::RefillForReward,
                                .source = source_type::source_refill,
                                .why = reason::refill_by_ads,
                                .booster = booster_result::booster_refill_by_ads,
                                .countsMissing = true,
                                .click = "button_refill_by_ads"};

}  // namespace

// The price is passed by value before the trade runs, so the report has the amount from before
// RefeshUi renews the copy, where an upgrade may already show its next cost. It serves the report
// only: the trade function is not given it.
void PopupWeaponPack::OnBtnBuy() { Run(kBuy, weaponDetail.cost); }
void PopupWeaponPack::OnBtnUpgrade() { Run(kUpgrade, weaponDetail.upgradeCost); }
void PopupWeaponPack::OnBtnRefill() { Run(kRefill, GetRefillCost()); }
// A rewarded trade's price is the one ad watched.
void PopupWeaponPack::OnBtnUpgradeRewarded() { Run(kUpgradeRewarded, 1); }
void PopupWeaponPack::OnBtnRefillRewarded() { Run(kRefillRewarded, 1); }

void PopupWeaponPack::Run(const Trade& trade, int price) {
  mgSound->PlayAudioButtonPressed();
  if (trade.byCoins) {
    // Measured before the trade, because RefeshUi renews the copy and the gap would then be gone
    // from the report.
    const int missing = MissingDurability();
    const CoinActionResult result = trade.byCoins(*mgData, *mgWeapon, weaponName);
    // Only Done redraws and reports. Too few coins leads to the shop prompt, and any other result
    // leaves the card as it is.
    if (result == CoinActionResult::NotEnoughCoins) ShowConfirmOutOfCoin();
    if (result == CoinActionResult::Done) {
      RefeshUi();
      // RefeshUi announces only the weapon's change, so the spent coins need their own event. The
      // ad branch spends none and does not send it.
      mgEvent->DispatcherListener(Manager::MyEventId::UpdateCoin);
      Report(trade, price, missing);
    }
  } else {
    // The card may be gone by the time a long ad ends (the scene changed); its weapon is looked up again.
    engine::Ref<PopupWeaponPack> self(this);
    ScreenAds::ShowVideoReward(mgAd, this, UiName::popup_weapon, [self, &trade, price] {
      PopupWeaponPack* card = self.Get();
      if (!card) return;
      // Taken when the ad has ended and just before the reward, so the report reflects the card's
      // state at that moment rather than at the press.
      const int missing = card->MissingDurability();
      trade.forReward(*card->mgWeapon, card->weaponName);
      // Kept at once: the player watched for it, and a process killed before the next save must not lose it.
      card->mgWeapon->Save();
      card->RefeshUi();
      card->Report(trade, price, missing);
    });
  }
  // Outside both branches, so a press that lacked coins or whose ad gave no reward is counted as
  // well.
  Analytics::TrackClick(UiName::popup_weapon, trade.click);
}

void PopupWeaponPack::Report(const Trade& trade, int price, int missing) const {
  // Fetched once so that the sink and source events of one trade share the same id.
  const double id = Analytics::GetId();
  const sink_type sink = trade.byCoins ? sink_type::sink_coins : sink_type::sink_rewarded_ad;
  Analytics::TrackSoftCurrencySink(category::dialog_weapon, id, sink, price, trade.why);
  Analytics::TrackSoftCurrencySource(category::dialog_weapon, id, trade.source, 1, trade.why);
  // A coin refill for 100 that fills in 12 reports sink 100, source 1 and booster count 12. An
  // upgrade by ad reports sink 1, source 1 and booster count 1.
  Analytics::TrackBooster(weaponName, trade.booster, trade.countsMissing ? missing : 1);
}

int PopupWeaponPack::MissingDurability() const {
  // The cast drops the fraction: a maximum of 20 with 7.5 left gives 12, not 12.5. The maximum
  // comes from the manager, the current value from the card's copy.
  return static_cast<int>(mgWeapon->GetMaxHp(weaponName) - weaponDetail.hpCurrent);
}

void PopupWeaponPack::OnBtnSelect() {
  mgSound->PlayAudioButtonPressed();
  // The card does not mark itself. The popup shows the details and then sets the frame on every
  // card, which also clears the previous one.
  if (PopupWeapon::IsShowing()) PopupWeapon::GetInstance()->OnSelectWeapon(std::string(WeaponNameToString(weaponName)));
}

void PopupWeaponPack::ShowSelected(bool selected) { ShowPackPart(frameSelected, selected); }

void PopupWeaponPack::ShowConfirmOutOfCoin() {
  // Confirming opens the shop. The trade is not retried afterwards; the player has to press the
  // button again.
  PopupConfirm::GetInstance()->Show(
      Content::noCoin, [] { PopupShop::GetInstance()->Show(nullptr); }, nullptr, nullptr);
}

}  // namespace Grimwick::UI
