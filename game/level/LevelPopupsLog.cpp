/*
 * Tells a level's outcome through the log, where flags keep victory, game over and defeat to one
 * line each until Reset. Victory and game over also save the progress.
 */
#include "game/level/LevelPopupsLog.h"

#include "game/core/DebugSimple.h"
#include "game/core/ManagerData.h"
#include "game/core/ServiceLocator.h"
#include "game/services/ManagerFirebaseAnalytics.h"

namespace Grimwick::Controller {

namespace {

// Falls back to a plain "level" when no data service is registered, so the log line is still
// written.
std::string LevelText() {
  auto* dataService = ServiceLocator::TryGet<Manager::ManagerData>();
  if (!dataService) return "level";
  return "level " + std::to_string(dataService->currentLevel);
}

void Save() {
  if (auto* data = ServiceLocator::TryGet<Manager::ManagerData>()) {
    data->Save();
  }
}

}  // namespace

void LevelPopupsLog::ShowVictory() {
  if (victoryShown) return;
  victoryShown = true;
  // currentLevel has already moved on to the next level.
  DebugSimple::Log("level won, next " + LevelText());
  Save();
}

void LevelPopupsLog::ShowGameOver() {
  if (gameOverShown) return;
  gameOverShown = true;
  DebugSimple::Log("game over at " + LevelText());
  Manager::ManagerFirebaseAnalytics::TrackPlay(Manager::level_result::level_fail);
  Save();
}

void LevelPopupsLog::ShowDefeat() {
  if (defeatShown) return;
  defeatShown = true;
  DebugSimple::Log("player down at " + LevelText() + ", revive offered");
}

void LevelPopupsLog::ShowHeal() { DebugSimple::Log("heal offered"); }

void LevelPopupsLog::ShowNotification(const std::string& text) {
  // Drops only a repeat of the latest text: A, A, B, A is logged as A, B, A.
  if (text == _lastNotification) return;
  _lastNotification = text;
  DebugSimple::Log(text);
}

// Assigning a fresh object clears the three flags and the last notification together.
void LevelPopupsLog::Reset() { *this = LevelPopupsLog(); }

}  // namespace Grimwick::Controller
