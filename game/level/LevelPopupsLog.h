#pragma once

#include "game/level/ILevelPopups.h"

namespace Grimwick::Controller {

// The stand-in for the end-of-level popups until the screens exist: writes each outcome to the log once
// ("mydebug: level N won" ...), reports the game over to analytics as the game-over popup does, and
// saves the progress as a closing popup would.
class LevelPopupsLog : public ILevelPopups {
 public:
  void ShowVictory() override;
  void ShowGameOver() override;
  void ShowDefeat() override;
  void ShowHeal() override;
  void ShowNotification(const std::string& text) override;

  // Forgets what was shown, for the next level.
  void Reset();

  bool victoryShown = false;
  bool gameOverShown = false;
  bool defeatShown = false;

 private:
  std::string _lastNotification;
};

}  // namespace Grimwick::Controller
