#include "game/ui/UiTimer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/core/ManagerEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/level/ControllerLevel.h"

namespace Grimwick::UI {

void UiTimer::Start() {
  UiBar::Start();
  if (auto* levelService = ServiceLocator::TryGet<Controller::ControllerLevel>()) {
    controllerLevel = levelService;
    baseDuration = controllerLevel->duration();
  }
  if (auto* events = ServiceLocator::TryGet<Manager::ManagerEvents>()) {
    events->AddListener(Manager::MyEventId::Rescued, engine::Callback::Bind(this, &UiTimer::Hide));
    _listening = true;
  }
}

void UiTimer::OnDestroy() {
  if (auto* eventsService = ServiceLocator::TryGet<Manager::ManagerEvents>(); _listening && eventsService) {
    eventsService->RemoveListener(Manager::MyEventId::Rescued, engine::Callback::Bind(this, &UiTimer::Hide));
  }
}

void UiTimer::Hide() { gameObject()->SetActive(false); }

void UiTimer::UpdateNew() {
  if (!controllerLevel || baseDuration <= 0) return;
  // The clock only matters while someone is locked up: a level without hostages shows none.
  ShowBar(controllerLevel->numOfHostages() - controllerLevel->rescued() > 0);
  const float left = controllerLevel->duration();
  if (left > 0) {
    SetShare(left / baseDuration);
    SetValue(static_cast<int>(std::ceil(left)), " s");
  }
}

void UiTimer::ShowBar(bool shown) {
  if (_barShown == static_cast<int>(shown)) return;
  _barShown = shown ? 1 : 0;
  // The timer keeps running (it has to see the first hostage); only what it draws comes and goes.
  if (auto* back = gameObject()->GetComponent<engine::Image>()) back->SetEnabled(shown);
  for (engine::Transform* child : gameObject()->transform().Children()) child->gameObject()->SetActive(shown);
}

}  // namespace Grimwick::UI
