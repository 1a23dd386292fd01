#include "game/services/ManagerFirebaseRemote.h"

#include <exception>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/core/NoAwait.h"
#include "game/services/ManagerAdmob.h"
#include "vell/ads/config/AdsConfig.h"

namespace Grimwick::Manager {

namespace {

constexpr const char* kAdsConfigKey = "ads_config";

// Why a served "ads_config" cannot configure ads; none when it can. Empty stands for the shipped file.
std::optional<std::string> AdsConfigProblem(const std::string& text) {
  if (text.empty()) return std::nullopt;
  try {
    Vell::Internal::AdsConfig::Parse(text);
  } catch (const std::exception& error) {
    return std::string(error.what());
  }
  return std::nullopt;
}

async::Task<void> FetchThenStartAds(RemoteConfigClient client) {
  try {
    co_await client.FetchAsync(0);
  } catch (const std::exception& error) {
    // Offline or a bad answer: ads still start, from the default or an earlier launch's values.
    engine::Log::Warning(error.what());
  }
  // Activated values are what every later launch starts from, so one bad server value would turn ads off
  // for good: it is refused here, and the values activated before stay.
  const std::optional<std::string> fetched = client.FetchedString(kAdsConfigKey);
  const std::optional<std::string> problem = fetched ? AdsConfigProblem(*fetched) : std::nullopt;
  if (problem) {
    engine::Log::Error("manager remote: the fetched \"ads_config\" is not activated: " + *problem);
  } else {
    NoAwait(client.ActivateAsync());
  }
  ManagerAdmob::InitializeWhenRegistered(client.GetString(kAdsConfigKey));
}

}  // namespace

ManagerFirebaseRemote::ManagerFirebaseRemote() {
  if (!engine::Resources::LoadText("Data/ads_config_android", _defaultRemoteConfig)) {
    engine::Log::Error("manager remote: missing Data/ads_config_android");
  }
}

void ManagerFirebaseRemote::Initialize() {
  // Defaults go first, so the lookup after the fetch has something to fall back on.
  SetDefault();
  FetchDataAsync();
}

void ManagerFirebaseRemote::SetDefault() { NoAwait(_client.SetDefaultsAsync({{"ads_config", _defaultRemoteConfig}})); }

void ManagerFirebaseRemote::FetchDataAsync() { NoAwait(FetchThenStartAds(_client)); }

}  // namespace Grimwick::Manager
