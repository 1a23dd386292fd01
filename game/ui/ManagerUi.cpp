/*
 * Keeps the stacks of open screens, tells screens when they are covered or uncovered, and sets the
 * engine's time scale from the result. AddUi and RemoveUi mirror each other, and both recompute
 * the scale when the popup stack becomes occupied or empty; the ads side triggers the same
 * calculation through RefreshTimeScale.
 */
#include "game/ui/ManagerUi.h"

#include "engine/core/Time.h"
#include "game/core/ServiceLocator.h"
#include "game/services/ManagerAdmob.h"
#include "game/ui/UiBase.h"

namespace Grimwick::Manager {

using UI::UiBase;
using UI::UiCategory;

namespace {

bool FullScreenAdShowing() {
  return ServiceLocator::ServiceAvailable<ManagerAdmob>() &&
         ServiceLocator::GetService<ManagerAdmob>()->IsShowingFullScreen();
}

}  // namespace

void ManagerUi::RefreshTimeScale() { RefreshTimeScale(FullScreenAdShowing()); }

void ManagerUi::RefreshTimeScale(bool fullScreenAdOnScreen) {
  // The manager may be missing here; ApplyTimeScale takes null as no popup open.
  ApplyTimeScale(ServiceLocator::TryGet<ManagerUi>(), fullScreenAdOnScreen);
}

void ManagerUi::ApplyTimeScale(const ManagerUi* ui, bool fullScreenAdOnScreen) {
  // A full-screen ad holds game time still on its own: when the last popup goes under it (the scene it
  // was asked from replaced on the way home), the loading timer or the level must not run behind it.
  const bool popupOpen = ui && ui->PopupOpen();
  engine::Time::SetTimeScale(popupOpen || fullScreenAdOnScreen ? 0.0f : 1.0f);
}

float ManagerUi::PopupDeltaTime() { return FullScreenAdShowing() ? 0.0f : engine::Time::unscaledDeltaTime(); }

bool ManagerUi::PopupOpen() const {
  // Looks up without inserting, so a query before Initialize finds no stack and answers false.
  auto it = totalUi.find(UiCategory::Popup);
  return it != totalUi.end() && it->second.Count() > 0;
}

void ManagerUi::Initialize() {
  totalUi[UiCategory::Scene];
  totalUi[UiCategory::Popup];
}

// Creates a missing stack on demand. References to map entries survive later insertions, so AddUi
// can hold one stack while asking for another.
UI::MyStack<engine::Ref<UiBase>>& ManagerUi::StackOf(UiCategory category) { return totalUi[category]; }

void ManagerUi::AddUi(UiBase* ui) {
  auto& stack = StackOf(ui->uiCategory);
  auto& scenes = StackOf(UiCategory::Scene);
  // Decided before the push, while the count is still 0. A second popup dims only the popup below
  // it, since the scene was dimmed by the first.
  const bool firstPopup = ui->uiCategory == UiCategory::Popup && StackOf(UiCategory::Popup).Count() == 0;
  if (firstPopup) {
    if (scenes.Count() > 0) {
      if (UiBase* scene = scenes.Peek().Get()) scene->OnDim();
    }
  }
  if (stack.Count() > 0) {
    if (UiBase* top = stack.Peek().Get()) top->OnDim();
  }
  stack.Push(engine::Ref<UiBase>(ui));
  // Time stops before OnWakeUp, so the popup's own code already sees the stopped clock.
  if (firstPopup) ApplyTimeScale(this, FullScreenAdShowing());
  ui->OnWakeUp();
}

void ManagerUi::RemoveUi(UiBase* ui) {
  auto& stack = StackOf(ui->uiCategory);
  if (stack.Count() > 0) {
    ui->OnDim();
    stack.Remove(engine::Ref<UiBase>(ui));
  }
  if (stack.Count() > 0) {
    // Runs even if the removed screen was not on top, so OnWakeUp must tolerate a repeated call.
    if (UiBase* top = stack.Peek().Get()) top->OnWakeUp();
  }
  if (ui->uiCategory == UiCategory::Popup && StackOf(UiCategory::Popup).Count() == 0) {
    // After the last popup, the scale is updated before the scene wakes; it stays 0 if an ad is
    // still showing.
    ApplyTimeScale(this, FullScreenAdShowing());
    auto& scenes = StackOf(UiCategory::Scene);
    if (scenes.Count() > 0) {
      if (UiBase* scene = scenes.Peek().Get()) scene->OnWakeUp();
    }
  }
}

}  // namespace Grimwick::Manager
