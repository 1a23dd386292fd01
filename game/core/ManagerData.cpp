#include "game/core/ManagerData.h"

#include "engine/prefs/PlayerPrefs.h"

namespace Grimwick::Manager {

namespace {
// Load and Save share these keys; renaming one makes values already stored read as the default.
constexpr const char* kCoin = "coin";
constexpr const char* kIsRated = "isRated";
constexpr const char* kCurrentLevel = "currentLevel";
constexpr const char* kAdRewardedComplete = "adRewardedComplete";
constexpr const char* kAdInterstitialComplete = "adInterstitialComplete";
constexpr const char* kSession = "session";
}  // namespace

void ManagerData::Initialize() {
  Load();
  session += 1;
}

void ManagerData::PlayLevelForRun(std::int32_t level) {
  if (!_levelForRun) _keptLevel = currentLevel;
  _levelForRun = true;
  currentLevel = level;
}

void ManagerData::Load() {
  using engine::PlayerPrefs;
  coin = PlayerPrefs::GetInt(kCoin, kDefaultCoin);
  // Only an explicit 1 means rated; anything else a damaged or foreign store holds reads as "not yet".
  isRated = PlayerPrefs::GetInt(kIsRated, 0) == 1;
  // Levels count from 1: a 0 or a negative number (a damaged or hand-edited store) would leave the
  // campaign with no level to play.
  currentLevel = PlayerPrefs::GetInt(kCurrentLevel, kDefaultLevel);
  if (currentLevel < kDefaultLevel) currentLevel = kDefaultLevel;
  adRewardedComplete = PlayerPrefs::GetInt(kAdRewardedComplete, 0);
  adInterstitialComplete = PlayerPrefs::GetInt(kAdInterstitialComplete, 0);
  session = PlayerPrefs::GetInt(kSession, 0);
}

void ManagerData::Save() {
  using engine::PlayerPrefs;
  PlayerPrefs::SetInt(kCoin, coin);
  PlayerPrefs::SetInt(kIsRated, isRated ? 1 : 0);
  PlayerPrefs::SetInt(kCurrentLevel, _levelForRun ? _keptLevel : currentLevel);
  PlayerPrefs::SetInt(kAdRewardedComplete, adRewardedComplete);
  PlayerPrefs::SetInt(kAdInterstitialComplete, adInterstitialComplete);
  PlayerPrefs::SetInt(kSession, session);
  PlayerPrefs::Save();
}

}  // namespace Grimwick::Manager
