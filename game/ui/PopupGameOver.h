#pragma once

#include "engine/core/Object.h"
#include "game/ui/PopupBase.h"

namespace engine {
class AudioClip;
class Button;
}  // namespace engine

namespace Grimwick::UI {

// The lost level: reports the failure and leads home through the loading screen.
class PopupGameOver : public PopupBase<PopupGameOver> {
 public:
  PopupGameOver() {
    uiCategory = UiCategory::Popup;
    uiName = UiName::popup_gameover;
  }

  const engine::AudioClip* audioClip = nullptr;
  engine::Ref<engine::Button> btnHome;

  // Template fields: "audioClip", "btnHome" (Button), and PopupBase's.
  void ReadFields(engine::FieldReader& fields);

  void OnBtnHomePressed();

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace Grimwick::UI
