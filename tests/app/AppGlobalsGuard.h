#pragma once

#include <string>

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/AssetCache.h"
#include "engine/resources/Resources.h"
#include "game/services/RemoteConfigClient.h"

namespace apptest {

// What a run of the app changes for the whole process (headless, the data folder, the content folder,
// the loaded preferences, cached assets, offline): saved when this is made, put back when it goes, so the next
// test starts where this one did.
class AppGlobalsGuard {
 public:
  AppGlobalsGuard()
      : savedHeadless(engine::Application::isHeadless()),
        savedDataPath(engine::Application::persistentDataPath()),
        savedContent(engine::Resources::ContentRoot()),
        savedOffline(Grimwick::Manager::RemoteConfigClient::Offline()) {}
  ~AppGlobalsGuard() {
    engine::Application::SetHeadless(savedHeadless);
    engine::Application::SetPersistentDataPath(savedDataPath);
    engine::PlayerPrefs::Load();
    engine::Resources::SetContentRoot(savedContent);
    engine::AssetCache::Clear();
    Grimwick::Manager::RemoteConfigClient::SetOffline(savedOffline);
  }
  AppGlobalsGuard(const AppGlobalsGuard&) = delete;
  AppGlobalsGuard& operator=(const AppGlobalsGuard&) = delete;

  const bool savedHeadless;
  const std::string savedDataPath;
  const std::string savedContent;
  const bool savedOffline;
};

}  // namespace apptest
