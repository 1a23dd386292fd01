#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Object.h"
#include "game/ui/PopupBase.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Grimwick::UI {

// The coin balance with the shop and settings buttons. It stays over other popups without joining a
// stack, so it dims nothing and is never dimmed.
class PopupTop : public PopupBase<PopupTop> {
 public:
  engine::Ref<engine::Text> txtCoin;
  engine::Ref<engine::GameObject> btnSettings;
  engine::Ref<engine::Button> btnShop;

  // Template fields: "txtCoin", "btnSettings" (an object with a Button), "btnShop", and PopupBase's.
  void ReadFields(engine::FieldReader& fields);

  void UpdateCoin();
  void BtnShopPressed();
  void BtnSettingsPressed();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Callback _onUpdateCoin;
};

}  // namespace Grimwick::UI
