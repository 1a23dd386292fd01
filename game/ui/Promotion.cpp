/*
 * Hooks the Button found on its own object to a handler that opens the promotion address from the
 * build settings; without a Button nothing is hooked up.
 */
#include "game/ui/Promotion.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/BuildSettings.h"

namespace Grimwick::UI {

void Promotion::Awake() {
  if (engine::Button* button = gameObject()->GetComponent<engine::Button>())
    button->AddListener(engine::Callback::Bind(this, &Promotion::OnButtonPromotionPressed));
}

void Promotion::OnButtonPromotionPressed() { engine::Application::OpenURL(BuildSettings::promotionUrl); }

}  // namespace Grimwick::UI
