/*
 * Shows a small caption on a button for as long as a registered ads service has no rewarded ad
 * ready. AddTo attaches the component once per button, Awake builds the hidden caption object, and
 * UpdateNew polls the service and switches it on a change.
 */
#include "game/ui/RewardedAdCaption.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/ManagerAdmob.h"
#include "game/ui/ScreenAds.h"

namespace Grimwick::UI {

RewardedAdCaption::RewardedAdCaption() : MyMonoBehavior(kUpdate) {}

RewardedAdCaption* RewardedAdCaption::AddTo(engine::GameObject* button) {
  if (!button) return nullptr;
  if (auto* existing = button->GetComponent<RewardedAdCaption>()) return existing;
  return button->AddComponent<RewardedAdCaption>();
}

void RewardedAdCaption::Awake() {
  // A line along the button's lower edge, inside it, so nothing around the button moves.
  engine::GameObject* caption = engine::GameObject::Create(kObjectName, &gameObject()->transform());
  auto* rect = caption->AddComponent<engine::RectTransform>();
  // Anchored to both sides with width 0, the line spans the whole button; it is 15 high and ends 3
  // above the lower edge.
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 1};
  rect->position = {0, -3};
  rect->size = {0, 15};
  auto* text = caption->AddComponent<engine::Text>();
  text->text = kText;
  text->fontSize = 13;
  // Taps on the caption have to reach the button beneath.
  text->raycastTarget = false;
  text->color = engine::Color{1, 1, 1, 0.9f};
  caption->SetActive(false);
  _caption = caption;
}

bool RewardedAdCaption::Showing() const {
  engine::GameObject* caption = _caption.Get();
  return caption && caption->activeSelf();
}

void RewardedAdCaption::UpdateNew() {
  engine::GameObject* caption = _caption.Get();
  if (!caption) return;
  const Manager::ManagerAdmob* ads = ScreenAds::Registered();
  const bool show = ads && !ads->RewardedReady();
  if (caption->activeSelf() != show) caption->SetActive(show);
}

}  // namespace Grimwick::UI
