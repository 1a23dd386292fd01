#include "game/ui/PopupGameOver.h"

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
#include "game/ui/ScreenAds.h"

namespace Grimwick::UI {

void PopupGameOver::ReadFields(engine::FieldReader& fields) {
  PopupBase::ReadFields(fields);
  fields.ReadComponent("btnHome", btnHome);
  fields.ReadComponent("btnRetry", btnRetry);
  fields.ReadComponent("txtReason", txtReason);
  // A missing or broken file plays silence (with a warning); contentcheck reports it.
  audioClip = Controller::LevelSound::Read(fields, "audioClip");
}

void PopupGameOver::Awake() {
  PopupBase::Awake();
  Bind(btnHome, engine::Callback::Bind(this, &PopupGameOver::OnBtnHomePressed));
  Bind(btnRetry, engine::Callback::Bind(this, &PopupGameOver::OnBtnRetryPressed));
}

void PopupGameOver::OnEnable() {
  PopupBase::OnEnable();
  if (audioClip) mgSound->PlayAudio(audioClip, false);
  ScreenAds::ShowInterstitial(mgAd, uiName, nullptr);
  Manager::ManagerFirebaseAnalytics::TrackPlay(Manager::level_result::level_fail);
  if (auto* level = ServiceLocator::TryGet<Controller::ControllerLevel>()) {
    level->failed = true;
    level->TrackUsedBooster();
    if (engine::Text* reason = txtReason.Get()) reason->text = level->gameOver ? kTimeUpText : kFellText;
  }
  // The level is not replayed from here, but what it earned and spent so far must outlive a quit.
  mgData->Save();
}

void PopupGameOver::OnBtnHomePressed() { GoHomeThroughLoading(); }

void PopupGameOver::OnBtnRetryPressed() {
  mgSound->PlayAudioButtonPressed();
  // The level lost is still the current one: the loading screen starts it again.
  mgData->gameFlow = GameFlow::SceneGamePlay;
  engine::SceneManager::LoadScene("Loading");
  Manager::ManagerFirebaseAnalytics::TrackClick(uiName, "button_retry");
  Manager::ManagerFirebaseAnalytics::TrackPlay(Manager::level_result::level_start);
  ScreenAds::ShowInterstitial(mgAd, uiName, nullptr);
}

}  // namespace Grimwick::UI
