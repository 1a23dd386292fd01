#pragma once

#include "engine/core/Object.h"
#include "game/ui/PopupBase.h"

namespace engine {
class GameObject;
}

namespace Grimwick::UI {

// The coin shop. It brings the top bar with it when the bar is not already up, and takes it away
// again on closing; in a level it offers no free pack.
class PopupShop : public PopupBase<PopupShop> {
 public:
  engine::Ref<engine::GameObject> freePack;
  bool controlPopupTop = false;

  // Template fields: "freePack" (an object), and PopupBase's.
  void ReadFields(engine::FieldReader& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Grimwick::UI
