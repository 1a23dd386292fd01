/*
 * Turns a finger, the mouse or a scripted drag into a stick offset of length 1 at most, with up
 * positive. `_holder` records which of them has the stick, and the others are ignored until
 * Release frees it. Each Update runs FollowScript and then FollowPointers; both end in Place,
 * which sets the reported input and moves the handle.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/templates/FieldReader.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Joystick::ReadFields(FieldReader& fields) {
  fields.ReadComponent("handle", handle);
  fields.Read("handleRange", handleRange);
  fields.Read("deadZone", deadZone);
}

void Joystick::Awake() {
  // Out-of-range settings would divide by zero or never push.
  if (!std::isfinite(handleRange) || handleRange <= 0) handleRange = 1;
  if (!std::isfinite(deadZone) || deadZone < 0) deadZone = 0;
  // The cap stays below 1, the longest offset Place keeps, so a full push always gets past the
  // dead zone.
  if (deadZone > 0.95f) deadZone = 0.95f;
}

void Joystick::OnDisable() { Release(); }

// Walks from the object up through its parents, passing over disabled sticks, so a touch on the
// handle or another child finds the stick.
Joystick* Joystick::Around(const GameObject* object) {
  for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
    if (Joystick* stick = t->gameObject()->GetComponent<Joystick>(); stick && stick->IsActiveAndEnabled()) {
      return stick;
    }
  }
  return nullptr;
}

bool Joystick::HoldsPointer() const {
  return _holder == Holder::Mouse || (_holder == Holder::Finger && _mirrorsPointer);
}

Vector2 Joystick::Centre() const {
  const auto* rect = gameObject()->GetComponent<RectTransform>();
  const Rect r = rect ? rect->ScreenRect() : CanvasScaler::ScreenRect();
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

float Joystick::ReachPixels() const {
  const auto* rect = gameObject()->GetComponent<RectTransform>();
  const Rect r = rect ? rect->ScreenRect() : CanvasScaler::ScreenRect();
  // A 200 × 100 rectangle with handleRange 1 reaches 50 pixels. The floor of 1 protects the
  // division in Drag.
  return std::max(1.0f, std::min(r.width, r.height) * 0.5f * handleRange);
}

bool Joystick::Takes(Vector2 point) const {
  const Graphic* top = EventSystem::RaycastGraphic(point);
  // A graphic lying over the stick becomes the top one and keeps the touch from it.
  return top && Around(top->gameObject()) == this;
}

void Joystick::Release() {
  _holder = Holder::None;
  _mirrorsPointer = false;
  _input = {};
  if (RectTransform* h = handle.Get()) h->position = {};
}

void Joystick::Place(Vector2 offset) {
  const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
  if (length > 1) offset = {offset.x / length, offset.y / length};
  // Input inside the dead zone is zero, yet the handle still follows. Beyond it nothing is
  // rescaled: with a dead zone of 0.2, a push of 0.3 reports 0.3.
  _input = length <= deadZone ? Vector2{} : offset;
  if (RectTransform* h = handle.Get()) {
    const float toReference = ReachPixels() / CanvasScaler::Factor();
    h->position = {offset.x * toReference, -offset.y * toReference};
  }
}

void Joystick::Drag(Vector2 screenPoint) {
  const Vector2 centre = Centre();
  const float reach = ReachPixels();
  // Screen y grows downwards, so it is flipped. With centre (100, 100) and reach 50, a point at
  // (125, 60) gives (0.5, 0.8).
  Place({(screenPoint.x - centre.x) / reach, (centre.y - screenPoint.y) / reach});
}

void Joystick::FollowScript(Input& input) {
  const std::string& name = gameObject()->name();
  for (const Input::NamedDrag& drag : input.NamedDrags()) {
    if (input.TapName(drag.name) != name) continue;
    if (drag.release) {
      // A scripted release lets go of a scripted hold only, never of a finger's or the mouse's.
      if (_holder == Holder::Script) Release();
      continue;
    }
    // As a finger would: only onto a stick that can be reached, and not out of another finger's hold.
    if (_holder == Holder::None && !Takes(Centre())) continue;
    if (_holder != Holder::None && _holder != Holder::Script) continue;
    _holder = Holder::Script;
    Place(drag.offset);
  }
}

void Joystick::FollowPointers(Input& input) {
  switch (_holder) {
    case Holder::None:
      for (const Input::Touch& touch : input.Touches()) {
        // Only a touch that starts on the stick takes it; one that slides onto it later does not.
        if (!touch.began || !Takes(touch.position)) continue;
        _holder = Holder::Finger;
        _finger = touch.finger;
        _mirrorsPointer = touch.pointer;
        Drag(touch.position);
        return;
      }
      if (input.PointerDown() && Takes(input.PointerPosition())) {
        _holder = Holder::Mouse;
        Drag(input.PointerPosition());
      }
      return;
    case Holder::Mouse:
      // The position is not tested against the stick again, so a drag may leave its rectangle and
      // still steer.
      if (input.PointerHeld()) {
        Drag(input.PointerPosition());
      } else {
        Release();
      }
      return;
    case Holder::Finger:
      for (const Input::Touch& touch : input.Touches()) {
        if (touch.finger != _finger) continue;
        // Leaves the loop for the Release below, which a finger no longer in the list reaches too.
        if (touch.ended) break;
        Drag(touch.position);
        return;
      }
      Release();
      return;
    // Pointers cannot end a scripted hold; it lasts until a named release, a screen cover or
    // OnDisable.
    case Holder::Script:
      return;
  }
}

void Joystick::Update() {
  if (EventSystem::ScreenCovered()) {
    Release();  // the thumb is on the cover now, not on the stick
    return;
  }
  Input& input = Input::Current();
  FollowScript(input);
  FollowPointers(input);
}

}  // namespace engine
