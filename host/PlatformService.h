#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "host/HostOptions.h"
#include "wire/TestConnectionRequest.h"

namespace host {

class MessageRouter;

// The device facts and the network check the library asks for: version name and code, density, view
// size, and a connection test that answers within the caller's time-out.
class PlatformService {
 public:
  explicit PlatformService(const HostOptions& options);

  void Install(MessageRouter& router);

  void SetOnline(bool online) { _online.store(online); }
  bool Online() const { return _online.load(); }

  std::string VersionName() const;
  const std::string& VersionCode() const { return _options.versionCode; }
  float Density() const;
  int ViewWidth() const;
  int ViewHeight() const;

 private:
  HostOptions _options;
  std::atomic<bool> _online;
  // Main thread only, as the requests are.
  std::string _lastProbeText;
  wire::TestConnectionRequest _lastProbe;
};

}  // namespace host
