/*
 * Show fills the text, switches the banner on and refills a countdown; UpdateNew runs that down on
 * the popups' clock and switches the banner off when it runs out.
 */
#include "game/ui/Notification.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/templates/FieldReader.h"
#include "engine/ui/Text.h"
#include "game/ui/ManagerUi.h"

namespace Grimwick::UI {

void Notification::ReadFields(engine::FieldReader& fields) {
  fields.ReadComponent("txtNotification", txtNotification);
  fields.ReadObject("banner", banner);
}

engine::GameObject* Notification::Banner() const {
  if (engine::GameObject* b = banner.Get()) return b;
  engine::Text* text = txtNotification.Get();
  return text ? text->gameObject() : nullptr;
}

// A repeated message skips the assignment but still gets the full 2.5 seconds again.
void Notification::Show(const std::string& content) {
  if (engine::Text* text = txtNotification.Get(); text && text->text != content) text->text = content;
  if (engine::GameObject* b = Banner(); b && !b->activeSelf()) b->SetActive(true);
  _left = kShowSeconds;
}

bool Notification::Showing() const {
  engine::GameObject* b = Banner();
  return b && b->activeInHierarchy();
}

void Notification::UpdateNew() {
  // Zero or less means idle, so the switch-off below happens just once per countdown.
  if (_left <= 0) return;
  _left -= Manager::ManagerUi::PopupDeltaTime();
  if (_left <= 0) {
    if (engine::GameObject* b = Banner()) b->SetActive(false);
  }
}

}  // namespace Grimwick::UI
