#pragma once

#include <map>

#include "engine/core/Object.h"
#include "game/ui/MyStack.h"
#include "game/ui/UiCategory.h"

namespace Grimwick::UI {
class UiBase;
}

namespace Grimwick::Manager {

// The open screens, one stack per category. Only the top of each stack is awake; while any popup is
// open the game's time stands still and the scene screen under it is dimmed.
class ManagerUi {
 public:
  std::map<UI::UiCategory, UI::MyStack<engine::Ref<UI::UiBase>>> totalUi;

  // One empty stack per category (start-up).
  void Initialize();
  // Called by a screen when it is shown / hidden; nothing else should call them.
  void AddUi(UI::UiBase* ui);
  void RemoveUi(UI::UiBase* ui);

  // Game time runs (1) exactly when no popup is open and no full-screen ad is on screen; otherwise it
  // stands still (0). Worked out from what is open each time either changes, never counted, so no lost
  // ad event or skipped close can leave the game frozen. Works with either service missing.
  static void RefreshTimeScale();
  // The same, told by the ads facade whether one of its full-screen ads is on screen.
  static void RefreshTimeScale(bool fullScreenAdOnScreen);
  // A popup's real-time countdown step: the frame's real time, or 0 while a full-screen ad is on
  // screen (a phone's app is paused under one), so an offer cannot run out behind the ad.
  static float PopupDeltaTime();

  bool PopupOpen() const;

 private:
  UI::MyStack<engine::Ref<UI::UiBase>>& StackOf(UI::UiCategory category);
  static void ApplyTimeScale(const ManagerUi* ui, bool fullScreenAdOnScreen);
};

}  // namespace Grimwick::Manager
