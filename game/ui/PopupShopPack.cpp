/*
 * Runs one shop pack that pays coins for a rewarded ad. ReadFields takes the amount and the
 * analytics reason from the template, Awake wires the button, and Start fills the texts and looks
 * up the managers. A press starts the ad, whose callback pays through ClaimRewarded.
 */
#include "game/ui/PopupShopPack.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/templates/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/ManagerSound.h"
#include "game/core/ManagerData.h"
#include "game/core/ManagerEvents.h"
#include "game/core/MyEventId.h"
#include "game/core/ServiceLocator.h"
#include "game/services/ManagerFirebaseAnalytics.h"
#include "game/ui/RewardedAdCaption.h"
#include "game/ui/ScreenAds.h"

namespace Grimwick::UI {

namespace {
// Correct as long as this reason is the enum's last value and the values run from 0 without gaps;
// one added after it would be rejected by ReadFields.
constexpr int kReasonCount = static_cast<int>(Manager::reason::buy_weapon_by_hard_currency) + 1;
}

void PopupShopPack::ReadFields(engine::FieldReader& fields) {
  fields.Read("packName", packName);
  fields.Read("coinAmount", coinAmount);
  // A negative pack would take coins for watching an ad.
  if (coinAmount < 0) throw engine::TemplateError("PopupShopPack.coinAmount: must be 0 or more");
  // Left out, reasonId keeps its default from the header. Given, it is compared with each reason's
  // name in turn, and an unknown name throws.
  if (fields.Has("reasonId")) {
    std::string name;
    fields.Read("reasonId", name);
    bool known = false;
    for (int i = 0; i < kReasonCount && !known; ++i) {
      const auto candidate = static_cast<Manager::reason>(i);
      if (Manager::Name(candidate) == name) {
        reasonId = candidate;
        known = true;
      }
    }
    if (!known) throw engine::TemplateError("PopupShopPack.reasonId: not a reason: " + name);
  }
  fields.ReadComponent("txtPackName", txtPackName);
  fields.ReadComponent("txtAmount", txtAmount);
  fields.ReadObject("btnBuyRewarded", btnBuyRewarded);
}

void PopupShopPack::Awake() {
  engine::GameObject* button = btnBuyRewarded.Get();
  if (engine::Button* b = button ? button->GetComponent<engine::Button>() : nullptr)
    b->AddListener(engine::Callback::Bind(this, &PopupShopPack::OnBtnRewardedPressed));
  RewardedAdCaption::AddTo(button);
}

// The press and the claim both use the managers found here, so they depend on Start having run.
void PopupShopPack::Start() {
  if (engine::Text* name = txtPackName.Get()) name->text = packName;
  if (engine::Text* amount = txtAmount.Get()) amount->text = std::to_string(coinAmount);
  mgData = ServiceLocator::GetService<Manager::ManagerData>();
  mgSound = ServiceLocator::GetService<Manager::ManagerSound>();
  if (engine::GameObject* button = btnBuyRewarded.Get()) button->SetActive(true);
}

void PopupShopPack::OnBtnRewardedPressed() {
  mgSound->PlayAudioButtonPressed();
  // If the pack is gone when the ad ends, this gives null and nothing is paid.
  engine::Ref<PopupShopPack> self(this);
  ScreenAds::ShowVideoReward(ScreenAds::Registered(), this, UiName::popup_shop, [self] {
    if (PopupShopPack* pack = self.Get()) pack->ClaimRewarded();
  });
  Manager::ManagerFirebaseAnalytics::TrackClick(UiName::popup_shop, "button_rewarded");
}

// The limit is compared before adding, as the sum itself could overflow: for a pack of 100 the
// threshold is 2147483547, so a balance of 2147483600 becomes 2147483647.
void PopupShopPack::ClaimRewarded() {
  // Saturates: a long-played save must not wrap round to a negative balance.
  mgData->coin = mgData->coin > std::numeric_limits<std::int32_t>::max() - coinAmount
                     ? std::numeric_limits<std::int32_t>::max()
                     : mgData->coin + coinAmount;
  // Kept at once: the player watched for it, and a process killed before the next save must not lose it.
  mgData->Save();
  // Sent after the balance has changed, so a listener that reads it gets the new amount.
  ServiceLocator::GetService<Manager::ManagerEvents>()->DispatcherListener(Manager::MyEventId::UpdateCoin);
  using Analytics = Manager::ManagerFirebaseAnalytics;
  const double id = Analytics::GetId();
  Analytics::TrackSoftCurrencySink(Manager::category::dialog_shop, id, Manager::sink_type::sink_rewarded_ad, 1,
                                   reasonId);
  Analytics::TrackSoftCurrencySource(Manager::category::dialog_shop, id, Manager::source_type::source_coins, coinAmount,
                                     reasonId);
}

}  // namespace Grimwick::UI
