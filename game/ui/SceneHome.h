#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/ui/UiBase.h"

namespace engine {
class AudioClip;
class Button;
class Text;
}  // namespace engine

namespace Grimwick::UI {

// The home screen: the level to play next, the home music, the shop and the campaign, and the rating
// popup in the player's early sessions.
class SceneHome : public UiBase {
 public:
  static constexpr int kFirstRatingSession = 2;
  static constexpr int kLastRatingSession = 5;

  SceneHome() { uiName = UiName::scene_home; }

  const engine::AudioClip* audioClip = nullptr;
  engine::Ref<engine::Text> txtLevel;
  engine::Ref<engine::Button> btnShop, btnCampaign;

  // Template fields: "audioClip" (a sound's resource path), "txtLevel", "btnShop", "btnCampaign", and
  // UiBase's.
  void ReadFields(engine::FieldReader& fields);

  void BtnShopPressed();
  void BtnCampaignPressed();

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace Grimwick::UI
