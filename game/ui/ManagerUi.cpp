#include "game/ui/ManagerUi.h"

#include "engine/core/Time.h"
#include "game/core/ServiceLocator.h"
#include "game/services/ManagerAdmob.h"
#include "game/ui/UiBase.h"

namespace Grimwick::Manager {

using UI::UiBase;
using UI::UiCategory;

namespace {

// A full-screen ad holds game time still on its own: when the last popup goes under it (the scene it was
// asked from replaced on the way home), the loading timer or the level must not run behind the ad.
bool FullScreenAdShowing() {
  return ServiceLocator::ServiceAvailable<ManagerAdmob>() &&
         ServiceLocator::GetService<ManagerAdmob>()->IsShowingFullScreen();
}

}  // namespace

void ManagerUi::Initialize() {
  totalUi[UiCategory::Scene];
  totalUi[UiCategory::Popup];
}

UI::MyStack<engine::Ref<UiBase>>& ManagerUi::StackOf(UiCategory category) { return totalUi[category]; }

void ManagerUi::AddUi(UiBase* ui) {
  auto& stack = StackOf(ui->uiCategory);
  auto& scenes = StackOf(UiCategory::Scene);
  if (ui->uiCategory == UiCategory::Popup && StackOf(UiCategory::Popup).Count() == 0) {
    engine::Time::SetTimeScale(0);
    if (scenes.Count() > 0) {
      if (UiBase* scene = scenes.Peek().Get()) scene->OnDim();
    }
  }
  if (stack.Count() > 0) {
    if (UiBase* top = stack.Peek().Get()) top->OnDim();
  }
  stack.Push(engine::Ref<UiBase>(ui));
  ui->OnWakeUp();
}

void ManagerUi::RemoveUi(UiBase* ui) {
  auto& stack = StackOf(ui->uiCategory);
  if (stack.Count() > 0) {
    ui->OnDim();
    stack.Remove(engine::Ref<UiBase>(ui));
  }
  if (stack.Count() > 0) {
    if (UiBase* top = stack.Peek().Get()) top->OnWakeUp();
  }
  if (ui->uiCategory == UiCategory::Popup && StackOf(UiCategory::Popup).Count() == 0) {
    engine::Time::SetTimeScale(FullScreenAdShowing() ? 0.0f : 1.0f);
    auto& scenes = StackOf(UiCategory::Scene);
    if (scenes.Count() > 0) {
      if (UiBase* scene = scenes.Peek().Get()) scene->OnWakeUp();
    }
  }
}

}  // namespace Grimwick::Manager
