#pragma once

#include <string>

#include "game/services/RemoteConfigClient.h"

namespace Grimwick::Manager {

// Fetches the remote configuration and hands its "ads_config" value, once, to the ads facade. The
// shipped "Data/ads_config_android" is the remote default.
class ManagerFirebaseRemote {
 public:
  ManagerFirebaseRemote();

  const std::string& defaultRemoteConfig() const { return _defaultRemoteConfig; }
  void Initialize();

 private:
  void SetDefault();
  void FetchDataAsync();

  std::string _defaultRemoteConfig;
  RemoteConfigClient _client;
};

}  // namespace Grimwick::Manager
