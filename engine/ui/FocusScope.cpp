/*
 * Tracks the enabled scopes and works out which one is on top. Enabling a scope lists it under a
 * fresh number and disabling it takes it off again; the list owns none of them. Top compares
 * canvas orders and numbers anew at each call, so a changed canvas order counts at once.
 */
#include "engine/ui/FocusScope.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
std::vector<FocusScope*>& LiveScopes() {
  static std::vector<FocusScope*> scopes;
  return scopes;
}
std::uint64_t& NextSequence() {
  static std::uint64_t sequence = 0;
  return sequence;
}
int CanvasOrder(const FocusScope* scope) {
  const Canvas* canvas = Canvas::Around(scope->gameObject());
  return canvas ? canvas->sortingOrder : 0;
}
}  // namespace

void FocusScope::ReadFields(FieldReader& fields) {
  fields.ReadComponent("firstSelected", firstSelected);
  fields.ReadComponent("cancelButton", cancelButton);
  fields.ReadComponent("menuButton", menuButton);
}

void FocusScope::OnEnable() {
  // Counted up before use, so 0 is left to scopes never enabled.
  _sequence = ++NextSequence();
  LiveScopes().push_back(this);
}

void FocusScope::OnDisable() {
  auto& live = LiveScopes();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

FocusScope* FocusScope::Top() {
  FocusScope* best = nullptr;
  int bestOrder = 0;
  for (FocusScope* scope : LiveScopes()) {
    const int order = CanvasOrder(scope);
    // Scopes with (order, sequence) of (0, 3), (10, 1) and (10, 2) end with the last: 10 beats 0,
    // then 2 beats 1.
    if (!best || order > bestOrder || (order == bestOrder && scope->_sequence > best->_sequence)) {
      best = scope;
      bestOrder = order;
    }
  }
  return best;
}

FocusScope* FocusScope::Around(const GameObject* object) {
  for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
    if (auto* scope = t->gameObject()->GetComponent<FocusScope>()) return scope;
  }
  return nullptr;
}

}  // namespace engine
