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
  // becomes `level`, and from then on Save keeps the progress that was saved before, neither lowered
  // by trying an earlier level nor raised by trying (or winning) a later one.
  void PlayLevelForRun(std::int32_t level);

  // Load, then count this start as a session.
  void Initialize();
  void Load();
  // Writes every persistent field and flushes the store to disk.
  void Save();

  static constexpr std::int32_t kDefaultCoin = 3000;
  static constexpr std::int32_t kDefaultLevel = 1;

 private:
  std::int32_t _keptLevel = kDefaultLevel;  // the saved progress while a run-only level plays
  bool _levelForRun = false;
};

}  // namespace Grimwick::Manager
