#pragma once

#include "engine/core/Object.h"
#include "game/ui/PopupBase.h"

namespace engine {
class Button;
}

namespace Grimwick::UI {

// Offered by a broken medic kit: 200 health, up to the maximum, for a watched rewarded ad.
class PopupHeal : public PopupBase<PopupHeal> {
 public:
  static constexpr float kHealAmount = 200;

  PopupHeal() {
    uiCategory = UiCategory::Popup;
    uiName = UiName::popup_heal;
  }

  engine::Ref<engine::Button> btnHealUp;

  // Template fields: "btnHealUp" (Button) and PopupBase's.
  void ReadFields(engine::FieldReader& fields);

  void OnBtnHealUpPressed();
  void Claim();

 protected:
  void Awake() override;
};

}  // namespace Grimwick::UI
