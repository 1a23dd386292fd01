#pragma once

#include <cstdint>

#include "game/core/GameFlow.h"

namespace Grimwick::Manager {

// The player's progress and a few per-run flags. Other code reads and changes the fields directly; the
// persistent ones go to the preference store only through Save, so the in-memory values are the truth
// between saves.
class ManagerData {
 public:
  ManagerData() = default;

  // Persistent (preference store, integer entries).
  std::int32_t coin = 3000;
  bool isRated = false;
  std::int32_t currentLevel = 1;
  std::int32_t adRewardedComplete = 0;
  std::int32_t adInterstitialComplete = 0;
  std::int32_t session = 0;

  // Per run, never stored.
  std::int32_t coinEarn = 0;
  GameFlow gameFlow = GameFlow::SceneHome;
  bool showRateus = false;

  // Plays `level` in this run (a level picked from the command line or a debug menu): `currentLevel`
  // becomes `level`, and Save never writes less than the progress that was saved before, so trying an
  // earlier level loses nothing.
  void PlayLevelForRun(std::int32_t level);

  // Load, then count this start as a session.
  void Initialize();
  void Load();
  // Writes every persistent field and flushes the store to disk.
  void Save();

  static constexpr std::int32_t kDefaultCoin = 3000;
  static constexpr std::int32_t kDefaultLevel = 1;

 private:
  std::int32_t _keptLevel = 0;  // the saved progress a run-only level must not lower
};

}  // namespace Grimwick::Manager
