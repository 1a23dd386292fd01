#include "game/ui/PopupDefeat.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/templates/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/ManagerSound.h"
#include "game/core/ManagerData.h"
#include "game/level/ControllerLevel.h"
#include "game/level/LevelSound.h"
#include "game/services/ManagerFirebaseAnalytics.h"
#include "game/ui/ManagerUi.h"
#include "game/ui/PopupConfirm.h"
#include "game/ui/PopupGameOver.h"
#include "game/ui/PopupShop.h"
#include "game/ui/PopupTop.h"
#include "game/ui/RewardedAdCaption.h"
#include "game/ui/ScreenAds.h"
#include "game/weapons/Content.h"

namespace Grimwick::UI {

using Manager::ManagerFirebaseAnalytics;

void PopupDefeat::ReadFields(engine::FieldReader& fields) {
  PopupBase::ReadFields(fields);
  fields.ReadComponent("progressBar", progressBar);
  fields.Read("baseDuration", baseDuration);
  // The bar divides by it and a countdown that never runs would hold the player forever.
  if (!std::isfinite(baseDuration) || baseDuration <= 0) fields.Fail("baseDuration", "must be above 0");
  fields.ReadComponent("txtCost", txtCost);
  fields.ReadObject("btnReviveByCoin", btnReviveByCoin);
  fields.ReadComponent("btnReviveByAd", btnReviveByAd);
  // A missing or broken file plays silence (with a warning); contentcheck reports it.
  audioClip = Controller::LevelSound::Read(fields, "audioClip");
}

void PopupDefeat::Awake() {
  PopupBase::Awake();
  engine::GameObject* coinButton = btnReviveByCoin.Get();
  Bind(engine::Ref<engine::Button>(coinButton ? coinButton->GetComponent<engine::Button>() : nullptr),
       engine::Callback::Bind(this, &PopupDefeat::OnBtnReviveByCoin));
  Bind(btnReviveByAd, engine::Callback::Bind(this, &PopupDefeat::OnBtnReviveByRewardedAd));
  if (engine::Button* button = btnReviveByAd.Get()) RewardedAdCaption::AddTo(button->gameObject());
}

void PopupDefeat::OnEnable() {
  PopupBase::OnEnable();
  duration = baseDuration;
  if (audioClip) mgSound->PlayAudio(audioClip, false);
  // Both grow at every opening, however the last one ended, so a revive by ad also raises the next
  // price. The first fall gives cost 500 and death 1, the second 1000 and 2; at the third, death 3
  // is above kCoinRevives and UpdateUi hides the coin button.
  cost += kCostStep;
  death += 1;
  UpdateUi();
  // At the first opening sizeX is still 0 and this does nothing; at later ones it refills the bar.
  SetBarWidth();
  // A tap can come in the frame it opens, before its first frame has run.
  FetchLevel();
  PopupTop::GetInstance()->Show(nullptr);
}

void PopupDefeat::OnDisable() {
  PopupBase::OnDisable();
  // Closed with its scene, the bar may already be gone: none is made just to be hidden.
  if (PopupTop::IsShowing()) PopupTop::GetInstance()->Hide();
}

// Takes the bar's width from the template as the full width. It has to be read before the bar is
// ever shrunk, which holds because SetBarWidth writes nothing while sizeX is 0.
void PopupDefeat::Start() {
  if (engine::RectTransform* bar = progressBar.Get()) sizeX = bar->size.x;
  SetBarWidth();
  FetchLevel();
}

void PopupDefeat::FetchLevel() {
  if (!controllerLevel) controllerLevel = ServiceLocator::TryGet<Controller::ControllerLevel>();
}

void PopupDefeat::UpdateUi() {
  if (engine::GameObject* button = btnReviveByCoin.Get()) button->SetActive(death <= kCoinRevives);
  if (engine::Text* text = txtCost.Get()) text->text = std::to_string(cost);
}

void PopupDefeat::UpdateNew() { Timer(); }

void PopupDefeat::Timer() {
  if (duration > 0) {
    // Real time, as the game's clock stands still while a popup is open; not while an ad is on screen.
    duration -= Manager::ManagerUi::PopupDeltaTime();
    SetBarWidth();
  } else {
    TimeOut();
  }
}

void PopupDefeat::SetBarWidth() {
  engine::RectTransform* bar = progressBar.Get();
  if (!bar || sizeX <= 0) return;
  bar->size.x = sizeX * std::fmax(duration, 0.0f) / baseDuration;
}

void PopupDefeat::TimeOut() {
  Hide();
  PopupGameOver::GetInstance()->Show(nullptr);
}

void PopupDefeat::OnBtnReviveByCoin() {
  mgSound->PlayAudioButtonPressed();
  // An exact balance is enough: 500 coins pay a cost of 500 and leave 0. Saving comes before the
  // revive, so the payment is already handed to storage when play goes on.
  if (mgData->coin < cost) {
    ShowConfirmOutOfCoin();
  } else {
    const std::int32_t paid = cost;
    mgData->coin -= paid;
    mgData->Save();
    if (controllerLevel) controllerLevel->OnRevive();
    Hide();
    // The same id goes into both reports, which pairs the coins spent with the one revive gained.
    const double id = ManagerFirebaseAnalytics::GetId();
    ManagerFirebaseAnalytics::TrackSoftCurrencySink(Manager::category::dialog_defeat, id,
                                                    Manager::sink_type::sink_coins, paid,
                                                    Manager::reason::revive_by_hard_currency);
    ManagerFirebaseAnalytics::TrackSoftCurrencySource(Manager::category::dialog_defeat, id,
                                                      Manager::source_type::source_revive, 1,
                                                      Manager::reason::revive_by_hard_currency);
  }
  ManagerFirebaseAnalytics::TrackClick(uiName, "button_revive_by_coin");
}

void PopupDefeat::ShowConfirmOutOfCoin() {
  PopupConfirm::GetInstance()->Show(
      Content::noCoin, [] { PopupShop::GetInstance()->Show(nullptr); }, nullptr, nullptr);
}

void PopupDefeat::OnBtnReviveByRewardedAd() {
  mgSound->PlayAudioButtonPressed();
  // The claim comes when the ad is over; the popup may be gone by then (its scene replaced).
  engine::Ref<PopupDefeat> self(this);
  ScreenAds::ShowVideoReward(mgAd, this, uiName, [self] {
    if (PopupDefeat* popup = self.Get()) popup->ClaimRevive();
  });
  ManagerFirebaseAnalytics::TrackClick(uiName, "button_revive_by_ad");
}

void PopupDefeat::ClaimRevive() {
  if (controllerLevel) controllerLevel->OnRevive();
  Hide();
  const double id = ManagerFirebaseAnalytics::GetId();
  ManagerFirebaseAnalytics::TrackSoftCurrencySink(
      Manager::category::dialog_defeat, id, Manager::sink_type::sink_rewarded_ad, 1, Manager::reason::revive_by_ads);
  ManagerFirebaseAnalytics::TrackSoftCurrencySource(
      Manager::category::dialog_defeat, id, Manager::source_type::source_revive, 1, Manager::reason::revive_by_ads);
}

}  // namespace Grimwick::UI
