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

 private:
  UI::MyStack<engine::Ref<UI::UiBase>>& StackOf(UI::UiCategory category);
};

}  // namespace Grimwick::Manager
