#pragma once

#include <string>

namespace Grimwick::Controller {

// What the level controller asks of the gameplay screen and the end-of-level popups. The screens register
// their implementation in the service locator under this type; without one, LevelPopupsLog stands in, so
// a level's outcome is still told (in the log) and kept (in the saved data).
class ILevelPopups {
 public:
  virtual ~ILevelPopups() = default;
  // Each may be called again while its popup is already showing; that changes nothing.
  virtual void ShowVictory() = 0;
  virtual void ShowGameOver() = 0;
  // The defeat popup that offers the revive.
  virtual void ShowDefeat() = 0;
  virtual void ShowHeal() = 0;
  // A short message on the gameplay screen.
  virtual void ShowNotification(const std::string& text) = 0;
};

}  // namespace Grimwick::Controller
