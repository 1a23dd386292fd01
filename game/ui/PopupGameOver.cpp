#include "game/ui/PopupGameOver.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/SceneManager.h"
#include "engine/templates/FieldReader.h"
#include "engine/ui/Button.h"
#include "game/audio/ManagerSound.h"
#include "game/core/ManagerData.h"
#include "game/level/ControllerLevel.h"
#include "game/services/ManagerFirebaseAnalytics.h"
#include "game/ui/ScreenAds.h"

namespace Grimwick::UI {

void PopupGameOver::ReadFields(engine::FieldReader& fields) {
  PopupBase::ReadFields(fields);
  fields.ReadComponent("btnHome", btnHome);
  if (fields.Has("audioClip")) {
    std::string path;
    fields.ReadResourcePath("audioClip", path, {".wav"});
    audioClip = engine::AudioClip::Load(path);
  }
}

void PopupGameOver::Awake() {
  PopupBase::Awake();
  Bind(btnHome, engine::Callback::Bind(this, &PopupGameOver::OnBtnHomePressed));
}

void PopupGameOver::OnEnable() {
  PopupBase::OnEnable();
  if (audioClip) mgSound->PlayAudio(audioClip, false);
  ScreenAds::ShowInterstitial(mgAd, uiName, nullptr);
  Manager::ManagerFirebaseAnalytics::TrackPlay(Manager::level_result::level_fail);
  if (ServiceLocator::ServiceAvailable<Controller::ControllerLevel>()) {
    auto* level = ServiceLocator::GetService<Controller::ControllerLevel>();
    level->failed = true;
    level->TrackUsedBooster();
  }
  // The level is not replayed from here, but what it earned and spent so far must outlive a quit.
  mgData->Save();
}

void PopupGameOver::OnBtnHomePressed() {
  GoHomeThroughLoading();
}

}  // namespace Grimwick::UI
