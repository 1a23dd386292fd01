#pragma once

#include "game/ui/UiBar.h"

namespace Grimwick::Controller {
class ControllerLevel;
}

namespace Grimwick::UI {

// The time left to free the hostages, as a bar and in seconds, shown while a hostage is locked up; gone
// for good once they are all free.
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
  void ShowBar(bool shown);

  bool _listening = false;
  int _barShown = -1;  // unknown until the first frame
};

}  // namespace Grimwick::UI
