/*
 * Keeps the shared list of enabled buttons that EventSystem searches, and turns an accepted press
 * into listener calls. The graphic's tint is derived from interactable and _pressed, so the
 * setters finish in ApplyLook.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/templates/FieldReader.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
// Holds raw pointers, so a button must leave in OnDisable before it is freed.
std::vector<Button*>& LiveButtons() {
  static std::vector<Button*> buttons;
  return buttons;
}
}  // namespace

const std::vector<Button*>& Button::Live() { return LiveButtons(); }

void Button::ReadFields(FieldReader& fields) {
  fields.Read("interactable", interactable);
  fields.Read("navigable", navigable);
  fields.Read("confirmOnFocus", confirmOnFocus);
  fields.ReadComponent("targetGraphic", targetGraphic);
  fields.Read("normalColor", normalColor);
  fields.Read("pressedColor", pressedColor);
  fields.Read("disabledColor", disabledColor);
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Button::OnEnable() {
  // Appending matters: named taps search this list backwards, so the latest enabled button wins.
  LiveButtons().push_back(this);
  EventSystem::Ensure();
  _pressed = false;
  ApplyLook();
}

void Button::OnDisable() {
  auto& live = LiveButtons();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  _pressed = false;
  ApplyLook();
}

void Button::AddListener(const Callback& listener) { _listeners.push_back(listener); }

void Button::RemoveListener(const Callback& listener) {
  // Drops every equal entry, so a listener added twice goes completely.
  _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), listener), _listeners.end());
}

void Button::RemoveAllListeners() { _listeners.clear(); }

bool Button::Press() {
  if (!interactable || !IsActiveAndEnabled()) return false;
  // Counts even when there are no listeners.
  ++_presses;
  // A listener may close the screen that holds this button, or destroy it: run from a copy.
  const std::vector<Callback> listeners = _listeners;
  for (const Callback& listener : listeners) {
    // Checked right before each call, because an earlier listener may have destroyed this one's
    // owner.
    if (!listener || !listener.OwnerAlive()) continue;
    World::Guard([&] { listener(); });
  }
  // No member is touched after the loop, since a listener may have destroyed this button.
  return true;
}

void Button::SetInteractable(bool value) {
  interactable = value;
  ApplyLook();
}

void Button::SetPressedLook(bool pressed) {
  if (_pressed == pressed) return;
  _pressed = pressed;
  ApplyLook();
}

void Button::ApplyLook() {
  Graphic* graphic = targetGraphic.Get();
  if (!graphic) return;
  // Disabled wins over pressed: a held button that stops being interactable shows disabledColor.
  graphic->tint = !interactable ? disabledColor : (_pressed ? pressedColor : normalColor);
}

Rect Button::ScreenRect() const {
  if (const Graphic* graphic = targetGraphic.Get()) return graphic->ScreenRect();
  return CanvasScaler::ScreenRect();
}

}  // namespace engine
