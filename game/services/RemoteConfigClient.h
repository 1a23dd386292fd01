#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "async/Task.h"

namespace Grimwick::Manager {

// The local stand-in for the remote-configuration client; copies share one state. The "server" is the file
// remote_config.json in the data folder (an object of string values); without it a fetch fails as if
// offline. A fetch takes kFetchLatencyMs of the run's clock. Activated values are kept in
// remote_config_active.json in the data folder and read at the next launch, so a value read right after
// starting an activation is still the default or what an earlier launch activated.
class RemoteConfigClient {
 public:
  static constexpr double kFetchLatencyMs = 300;
  static constexpr const char* kServerFile = "remote_config.json";
  static constexpr const char* kActiveFile = "remote_config_active.json";

  RemoteConfigClient();

  // Offline (--offline), every fetch fails as it would without a connection, whatever the server holds.
  static void SetOffline(bool offline);
  static bool Offline();

  // The served or stored record: a JSON object of string values, refused whole otherwise (std::runtime_error
  // naming `source`).
  static std::map<std::string, std::string> ParseRecord(const std::string& text, const std::string& source);

  async::Task<void> SetDefaultsAsync(std::map<std::string, std::string> defaults);
  // Fails (as the real client does offline) when the server cannot be reached or answers garbage.
  async::Task<void> FetchAsync(double cacheExpirationSeconds);
  // Makes the last fetched values current and keeps them for later launches.
  async::Task<bool> ActivateAsync();
  std::string GetString(const std::string& key) const;
  // What the last successful fetch brought for `key`, before any activation; none without one.
  std::optional<std::string> FetchedString(const std::string& key) const;

 private:
  struct State {
    std::map<std::string, std::string> defaults, active, fetched;
    bool hasFetched = false;
    bool keepStored = false;  // the stored file exists but could not be read: never written over
  };
  static async::Task<void> Fetch(std::shared_ptr<State> state);
  static async::Task<bool> Activate(std::shared_ptr<State> state);

  std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace Grimwick::Manager
