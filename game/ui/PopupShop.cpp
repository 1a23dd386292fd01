/*
 * Ties the shop's opening to the top bar and decides at each opening, from the current game flow,
 * whether the free pack is offered.
 */
#include "game/ui/PopupShop.h"

#include "game/core/ManagerData.h"
#include "game/ui/PopupTop.h"

namespace Grimwick::UI {

void PopupShop::ReadFields(engine::FieldReader& fields) {
  PopupBase::ReadFields(fields);
  fields.ReadObject("freePack", freePack);
}

void PopupShop::OnEnable() {
  PopupBase::OnEnable();
  if (!PopupTop::IsShowing()) {
    PopupTop::GetInstance()->Show(nullptr);
    controlPopupTop = true;
  }
  if (engine::GameObject* pack = freePack.Get()) pack->SetActive(mgData->gameFlow != GameFlow::SceneGamePlay);
}

// The base goes first, so a callback given to Show runs before the bar is hidden.
void PopupShop::OnDisable() {
  PopupBase::OnDisable();
  if (controlPopupTop && PopupTop::IsShowing()) PopupTop::GetInstance()->Hide();
}

}  // namespace Grimwick::UI
