#pragma once

#include "game/ui/UiBar.h"

namespace Grimwick::Controller {
class ControllerLevel;
}

namespace Grimwick::UI {

// The time left to free the hostages; gone for good once they are all free.
class UiTimer : public UiBar {
 public:
  float baseDuration = 0;
  Controller::ControllerLevel* controllerLevel = nullptr;

  void Hide();
  void UpdateNew() override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool _listening = false;
};

}  // namespace Grimwick::UI
