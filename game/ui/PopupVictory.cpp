/*
 * Shows the results of a won level and pays its coins in one of two ways. The claim button pays
 * the coins earned plus kBonus at once; the rewarded button pays them plus kRewardedBonus from the
 * ad's callback. Both go through Claim, which adds to the balance and saves, and then NextLevel,
 * which leaves the scene, before the analytics records are sent.
 */
#include "game/ui/PopupVictory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/core/SceneManager.h"
#include "engine/templates/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/ManagerSound.h"
#include "game/core/ManagerData.h"
#include "game/level/ControllerLevel.h"
#include "game/level/LevelSound.h"
#include "game/services/ManagerFirebaseAnalytics.h"
#include "game/ui/RewardedAdCaption.h"
#include "game/ui/ScreenAds.h"

namespace Grimwick::UI {

using Manager::ManagerFirebaseAnalytics;

void PopupVictory::ReadFields(engine::FieldReader& fields) {
  PopupBase::ReadFields(fields);
  fields.ReadComponent("timeCompleted", timeCompleted);
  fields.ReadComponent("rescued", rescued);
  fields.ReadComponent("eliminated", eliminated);
  fields.ReadComponent("coinsCollected", coinsCollected);
  fields.ReadComponent("txtClaimAmount", txtClaimAmount);
  fields.ReadComponent("txtRewardedAmount", txtRewardedAmount);
  fields.ReadComponent("btnClaim", btnClaim);
  fields.ReadComponent("btnRewarded", btnRewarded);
  // A missing or broken file plays silence (with a warning); contentcheck reports it.
  audioClip = Controller::LevelSound::Read(fields, "audioClip");
}

void PopupVictory::Awake() {
  PopupBase::Awake();
  Bind(btnClaim, engine::Callback::Bind(this, &PopupVictory::OnBtnClaimPressed));
  Bind(btnRewarded, engine::Callback::Bind(this, &PopupVictory::OnBtnRewardedPressed));
  if (engine::Button* button = btnRewarded.Get()) RewardedAdCaption::AddTo(button->gameObject());
}

void PopupVictory::OnEnable() {
  PopupBase::OnEnable();
  if (audioClip) mgSound->PlayAudio(audioClip, false);
  ScreenAds::ShowInterstitial(mgAd, uiName, nullptr);
}

void PopupVictory::Start() { ConfigText(); }

// Minutes wrap at the hour: 3725.9 seconds is floored to 3725, its 62 minutes become 2, and the
// result is "02:05".
std::string PopupVictory::FormatTime(float seconds) {
  // A clock that never ran (or a broken one) shows as zero rather than as garbage.
  const double total = std::isfinite(seconds) && seconds > 0 ? std::floor(static_cast<double>(seconds)) : 0.0;
  // A float can hold values far beyond long long, and converting one of those is undefined, so the
  // total is capped first.
  const long long whole = static_cast<long long>(std::fmin(total, 1e15));
  // Both parts stay within 0 to 59, so five characters and the terminator fit.
  char text[8];
  std::snprintf(text, sizeof text, "%02lld:%02lld", (whole / 60) % 60, whole % 60);
  return text;
}

void PopupVictory::ConfigText() {
  // What the buttons pay, computed as they pay it: the coins picked up plus each one's bonus.
  if (engine::Text* t = coinsCollected.Get()) t->text = std::to_string(mgData->coinEarn);
  // Summed in 64 bits, so the label cannot show a wrapped number.
  if (engine::Text* t = txtClaimAmount.Get()) t->text = "+" + std::to_string(std::int64_t{mgData->coinEarn} + kBonus);
  if (engine::Text* t = txtRewardedAmount.Get())
    t->text = "+" + std::to_string(std::int64_t{mgData->coinEarn} + kRewardedBonus);
  const auto* level = ServiceLocator::TryGet<Controller::ControllerLevel>();
  // Without a registered level the coin texts are already filled, and the time, rescued and
  // eliminated texts keep what the template gave them.
  if (!level) return;
  if (engine::Text* t = timeCompleted.Get()) t->text = FormatTime(level->timeCompleted());
  if (engine::Text* t = rescued.Get()) t->text = std::to_string(level->rescued());
  if (engine::Text* t = eliminated.Get()) t->text = std::to_string(level->eliminated());
}

// The amount is worked out once, so the coins paid and the coins reported to analytics are the
// same figure. The last call still reads uiName, so this relies on LoadScene not destroying the
// popup before it returns.
void PopupVictory::OnBtnClaimPressed() {
  const std::int32_t amount = mgData->coinEarn + kBonus;
  mgSound->PlayAudioButtonPressed();
  Claim(amount);
  NextLevel();
  const double id = ManagerFirebaseAnalytics::GetId();
  ManagerFirebaseAnalytics::TrackSoftCurrencySink(Manager::category::dialog_victory, id, Manager::sink_type::sink_free,
                                                  1, Manager::reason::complete_level);
  ManagerFirebaseAnalytics::TrackSoftCurrencySource(Manager::category::dialog_victory, id,
                                                    Manager::source_type::source_coins, amount,
                                                    Manager::reason::complete_level);
  ManagerFirebaseAnalytics::TrackClick(uiName, "button_next_level");
}

// The press itself pays nothing and leaves the scene alone; both wait for the ad's callback, and
// neither happens if the popup is gone by then.
void PopupVictory::OnBtnRewardedPressed() {
  mgSound->PlayAudioButtonPressed();
  // The claim comes when the ad is over; the popup may be gone by then (its scene replaced).
  engine::Ref<PopupVictory> self(this);
  ScreenAds::ShowVideoReward(mgAd, this, uiName, [self] {
    if (PopupVictory* popup = self.Get()) popup->ClaimRewarded();
  });
  ManagerFirebaseAnalytics::TrackClick(uiName, "button_rewarded_and_next_level");
}

void PopupVictory::Claim(std::int32_t amount) {
  // Saturates: a balance near the top of the range (an edited save) must not wrap round to a debt.
  const std::int64_t sum = static_cast<std::int64_t>(mgData->coin) + amount;
  // A balance of 2147483000 plus 1000 gives 2147484000, which is stored as 2147483647. Only the
  // upper end is clamped, so the amount is expected to be zero or more.
  mgData->coin = static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
  mgData->Save();
}

// Leads to the home scene by way of the loading screen. The destination is set in gameFlow before
// the load, and callers run Claim first so that the coins are saved before the scene is left.
void PopupVictory::NextLevel() {
  mgData->gameFlow = GameFlow::SceneHome;
  engine::SceneManager::LoadScene("Loading");
}

// Runs from the ad's callback; the click sound and the click record belong to the press and are
// not repeated here.
void PopupVictory::ClaimRewarded() {
  const std::int32_t amount = mgData->coinEarn + kRewardedBonus;
  Claim(amount);
  NextLevel();
  // One id is shared by both records, pairing the one ad watched with the coins it paid.
  const double id = ManagerFirebaseAnalytics::GetId();
  ManagerFirebaseAnalytics::TrackSoftCurrencySink(Manager::category::dialog_victory, id,
                                                  Manager::sink_type::sink_rewarded_ad, 1,
                                                  Manager::reason::complete_level_x5_soft_currency_by_ads);
  ManagerFirebaseAnalytics::TrackSoftCurrencySource(Manager::category::dialog_victory, id,
                                                    Manager::source_type::source_coins, amount,
                                                    Manager::reason::complete_level_x5_soft_currency_by_ads);
}

}  // namespace Grimwick::UI
