#pragma once

#include "host/ads/SandboxAdNetwork.h"
#include "wire/PerUnitNetworkTags.h"

namespace host {

// A network whose every ad unit has tags of its own: AdMob, and Facebook Audience Network with other
// names and fewer kinds. Units are created by the library's create calls.
class PerUnitAdNetwork : public SandboxAdNetwork {
 public:
  PerUnitAdNetwork(SandboxHost& host, std::string network, const wire::PerUnitNetworkTags& tags);

  void Install(MessageRouter& router) override;

 protected:
  void SendLoaded(SandboxAdUnit& unit) override;
  void SendFailedToLoad(SandboxAdUnit& unit, std::int32_t code, const std::string& message) override;
  void SendFailedToShow(SandboxAdUnit& unit, std::int32_t code, const std::string& message) override;
  void SendClicked(SandboxAdUnit& unit) override;
  void SendClosed(SandboxAdUnit& unit, bool watched) override;

 private:
  void InstallKind(MessageRouter& router, const char* createTag, const char* prefix, const char* kind, bool rewarded);
  const char* PrefixOf(const SandboxAdUnit& unit) const;
  // The unit's event tag, written into a kept buffer (valid until the next call): every load and show
  // sends one. Main thread only, as the senders are.
  const std::string& EventTag(const SandboxAdUnit& unit, const char* infix);

  const wire::PerUnitNetworkTags& _tags;
  std::string _eventTag;
};

}  // namespace host
