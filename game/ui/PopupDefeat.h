#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/ui/PopupBase.h"

namespace engine {
class AudioClip;
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Grimwick::Controller {
class ControllerLevel;
}

namespace Grimwick::UI {

// Offered when the player falls: a revive for coins (500, then 1000, then no more in this level) or for
// a rewarded ad, during a countdown in real time; when it runs out the game over follows.
class PopupDefeat : public PopupBase<PopupDefeat> {
 public:
  static constexpr std::int32_t kCostStep = 500;
  static constexpr std::int32_t kCoinRevives = 2;

  PopupDefeat() {
    uiCategory = UiCategory::Popup;
    uiName = UiName::popup_defeat;
  }

  engine::Ref<engine::RectTransform> progressBar;
  float baseDuration = 3;
  engine::Ref<engine::Text> txtCost;
  engine::Ref<engine::GameObject> btnReviveByCoin;
  engine::Ref<engine::Button> btnReviveByAd;
  const engine::AudioClip* audioClip = nullptr;
  Controller::ControllerLevel* controllerLevel = nullptr;

  std::int32_t cost = 0;
  std::int32_t death = 0;
  float duration = 0;
  float sizeX = 0;

  // Template fields: "progressBar" (RectTransform), "baseDuration" (seconds, above 0), "txtCost",
  // "btnReviveByCoin" (an object with a Button), "btnReviveByAd" (Button), "audioClip", and PopupBase's.
  void ReadFields(engine::FieldReader& fields);

  void UpdateUi();
  void Timer();
  void TimeOut();
  void OnBtnReviveByCoin();
  void ShowConfirmOutOfCoin();
  void OnBtnReviveByRewardedAd();

  void UpdateNew() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void ClaimRevive();
  void FetchLevel();
  void SetBarWidth();
};

}  // namespace Grimwick::UI
