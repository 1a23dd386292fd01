/*
 * Listens for health changes on the enemy's CharacterState and compares each new value with the
 * last one to tell a loss from a gain. UpdateNew then disables the bar after its fade.
 */
#include "game/enemies/EnemyHealthBar.h"

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/templates/FieldReader.h"
#include "game/characters/CharacterState.h"
#include "game/combat/HealthBar.h"

namespace Grimwick::Controller {

void EnemyHealthBar::ReadFields(engine::FieldReader& fields) { fields.ReadComponent("bar", bar); }

void EnemyHealthBar::Start() {
  if (!bar) bar = gameObject()->GetComponentInChildren<BehaviorItems::HealthBar>(true);
  _state = gameObject()->GetComponent<BehaviorBase::CharacterState>();
  BehaviorBase::CharacterState* state = _state.Get();
  if (!state) return;
  // Without this starting value _last would be 0, and a first hit down to 80 would not count as a
  // loss.
  _last = state->Health();
  state->AddChangeHealthAction(engine::Callback::Bind(this, &EnemyHealthBar::OnHealthChanged));
}

void EnemyHealthBar::OnDestroy() {
  if (BehaviorBase::CharacterState* state = _state.Get()) {
    state->RemoveChangeHealthAction(engine::Callback::Bind(this, &EnemyHealthBar::OnHealthChanged));
  }
}

void EnemyHealthBar::OnHealthChanged() {
  BehaviorBase::CharacterState* state = _state.Get();
  if (!state) return;
  const float health = state->Health();
  BehaviorItems::HealthBar* b = bar.Get();
  if (b) {
    // 30 of 120 gives 0.25; a maxHealth of 0 gives 0 instead of a division by zero.
    const float fraction = state->maxHealth > 0 ? health / state->maxHealth : 0;
    if (health < _last) {
      b->Show(fraction);
    } else if (b->IsEnabled()) {
      // A gain updates a bar already on show but does not bring one up.
      b->SetFraction(fraction);
    }
  }
  _last = health;
}

void EnemyHealthBar::UpdateNew() {
  BehaviorItems::HealthBar* b = bar.Get();
  if (b && b->IsEnabled() && b->Faded()) b->SetEnabled(false);
}

}  // namespace Grimwick::Controller
