#include "game/ui/SceneHome.h"

#include "engine/audio/AudioClip.h"
#include "engine/templates/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/ManagerSound.h"
#include "game/core/ManagerData.h"
#include "game/level/LevelSound.h"
#include "game/ui/PopupRateUs.h"
#include "game/ui/PopupShop.h"
#include "game/ui/PopupTop.h"
#include "game/ui/PopupWeapon.h"

namespace Grimwick::UI {

void SceneHome::ReadFields(engine::FieldReader& fields) {
  UiBase::ReadFields(fields);
  // A missing or broken file plays silence (with a warning); contentcheck reports it.
  audioClip = Controller::LevelSound::Read(fields, "audioClip");
  fields.ReadComponent("txtLevel", txtLevel);
  fields.ReadComponent("btnShop", btnShop);
  fields.ReadComponent("btnCampaign", btnCampaign);
}

void SceneHome::Awake() {
  UiBase::Awake();
  Bind(btnShop, engine::Callback::Bind(this, &SceneHome::BtnShopPressed));
  Bind(btnCampaign, engine::Callback::Bind(this, &SceneHome::BtnCampaignPressed));
}

void SceneHome::OnEnable() {
  UiBase::OnEnable();
  if (audioClip) {
    mgSound->StopMusic();
    mgSound->PlayMusic(audioClip, true);
  }
  // The balance stays in sight where coins are spent: on Home and over the popups opened from it.
  PopupTop::GetInstance()->Show(nullptr);
  if (mgData->session >= kFirstRatingSession && mgData->session <= kLastRatingSession && !mgData->isRated &&
      !mgData->showRateus) {
    PopupRateUs::GetInstance()->Show(nullptr);
  }
  if (engine::Text* level = txtLevel.Get()) level->text = "LEVEL " + std::to_string(mgData->currentLevel);
}

void SceneHome::BtnShopPressed() {
  mgSound->PlayAudioButtonPressed();
  PopupShop::GetInstance()->Show(nullptr);
}

void SceneHome::BtnCampaignPressed() {
  mgSound->PlayAudioButtonPressed();
  PopupWeapon::GetInstance()->Show(nullptr);
}

}  // namespace Grimwick::UI
