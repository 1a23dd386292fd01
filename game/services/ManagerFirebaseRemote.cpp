/*
 * Loads the shipped ads text on construction, registers it as the default, then fetches once and
 * passes the resulting "ads_config" to ManagerAdmob.
 */
#include "game/services/ManagerFirebaseRemote.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/core/NoAwait.h"
#include "game/services/ManagerAdmob.h"

namespace Grimwick::Manager {

namespace {

// Takes the client by value: the copy shares the state and keeps it alive in the coroutine while
// the fetch runs.
async::Task<void> FetchThenStartAds(RemoteConfigClient client) {
  try {
    co_await client.FetchAsync(0);
  } catch (const std::exception& error) {
    // Offline or a bad answer: ads still start, from the default or an earlier launch's values.
    engine::Log::Warning(error.what());
  }
  NoAwait(client.ActivateAsync());
  // Activation has only been started, so this still reads the previously active value or the
  // default, not the one just fetched.
  ManagerAdmob::InitializeWhenRegistered(client.GetString("ads_config"));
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
