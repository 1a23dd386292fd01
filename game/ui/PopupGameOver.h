#pragma once

#include "engine/core/Object.h"
#include "game/ui/PopupBase.h"

namespace engine {
class AudioClip;
class Button;
class Text;
}  // namespace engine

namespace Grimwick::UI {

// The lost level: says why it was lost, and leads home, or into the same level again, through the
// loading screen.
class PopupGameOver : public PopupBase<PopupGameOver> {
 public:
  PopupGameOver() {
    uiCategory = UiCategory::Popup;
    uiName = UiName::popup_gameover;
  }

  static constexpr const char* kTimeUpText = "Time ran out with a hostage still locked up.";
  static constexpr const char* kFellText = "You fell, and no revive was taken.";

  const engine::AudioClip* audioClip = nullptr;
  engine::Ref<engine::Button> btnHome;
  engine::Ref<engine::Button> btnRetry;  // optional
  engine::Ref<engine::Text> txtReason;   // optional

  // Template fields: "audioClip", "btnHome", "btnRetry" (Buttons), "txtReason" (Text), and PopupBase's.
  void ReadFields(engine::FieldReader& fields);

  void OnBtnHomePressed();
  // The same level again, through the loading screen and the interstitial, as home is reached.
  void OnBtnRetryPressed();

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace Grimwick::UI
