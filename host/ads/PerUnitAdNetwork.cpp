/*
 * Serves a network whose units each get message tags of their own, built from the table handed to
 * the constructor. Install registers the start-up, the banner calls and a create call for each
 * full-screen kind the table names; a create call adds the unit and, the first time, its own tags.
 * The base class then runs the loads and shows and calls the senders here, which turn each outcome
 * into an event tagged with prefix, infix and unit id.
 */
#include "host/ads/PerUnitAdNetwork.h"

#include "engine/json/JsonRecord.h"
#include "host/MessageRouter.h"
#include "wire/AdErrorResponse.h"
#include "wire/AdUnitTags.h"

namespace host {

// _tags is kept as a reference, so the table must outlive the network.
PerUnitAdNetwork::PerUnitAdNetwork(SandboxHost& host, std::string network, const wire::PerUnitNetworkTags& tags)
    : SandboxAdNetwork(host, std::move(network)), _tags(tags) {}

void PerUnitAdNetwork::Install(MessageRouter& router) {
  router.SetAsync(_tags.initialize, [this](const std::string&, AsyncReply reply) { Initialize(std::move(reply)); });
  InstallBannerTags(router, _tags.createBannerAd, _tags.getBannerAdSize, _tags.bannerPrefix);
  InstallKind(router, _tags.createAppOpenAd, _tags.appOpenPrefix, "app_open", false);
  InstallKind(router, _tags.createInterstitialAd, _tags.interstitialPrefix, "interstitial", false);
  InstallKind(router, _tags.createRewardedInterstitialAd, _tags.rewardedInterstitialPrefix, "rewarded_interstitial",
              true);
  InstallKind(router, _tags.createRewardedAd, _tags.rewardedPrefix, "rewarded", true);
}

void PerUnitAdNetwork::InstallKind(MessageRouter& router, const char* createTag, const char* prefix, const char* kind,
                                   bool rewarded) {
  // An empty create tag marks a kind the network does not have, so nothing is registered for it.
  if (*createTag == '\0') return;
  router.SetSync(createTag, [this, &router, prefix, kind, rewarded](const std::string& adId) -> std::string {
    // Asked before AddUnit, which returns an existing unit as readily as a new one; a repeated
    // create answers "true" without installing the tags again.
    bool existed = FindUnit(adId) != nullptr;
    auto unit = AddUnit(kind, adId, rewarded);
    // The id already belongs to a unit of another kind, perhaps a banner.
    if (!unit) return "false";
    if (!existed) InstallUnitTags(router, prefix, unit);
    return "true";
  });
}

const char* PerUnitAdNetwork::PrefixOf(const SandboxAdUnit& unit) const {
  if (unit.kind == "banner") return _tags.bannerPrefix;
  if (unit.kind == "app_open") return _tags.appOpenPrefix;
  if (unit.kind == "interstitial") return _tags.interstitialPrefix;
  if (unit.kind == "rewarded_interstitial") return _tags.rewardedInterstitialPrefix;
  return _tags.rewardedPrefix;
}

const std::string& PerUnitAdNetwork::EventTag(const SandboxAdUnit& unit, const char* infix) {
  _eventTag.assign(PrefixOf(unit)).append(infix).append(unit.adId);
  return _eventTag;
}

void PerUnitAdNetwork::SendLoaded(SandboxAdUnit& unit) {
  Send(&unit, EventTag(unit, wire::AdUnitTags::kOnLoaded), "");
}

void PerUnitAdNetwork::SendFailedToLoad(SandboxAdUnit& unit, std::int32_t code, const std::string& message) {
  Send(&unit, EventTag(unit, wire::AdUnitTags::kOnFailedToLoad),
       engine::ToJson(wire::AdErrorResponse{code, message}));
}

void PerUnitAdNetwork::SendFailedToShow(SandboxAdUnit& unit, std::int32_t code, const std::string& message) {
  Send(&unit, EventTag(unit, wire::AdUnitTags::kOnFailedToShow),
       engine::ToJson(wire::AdErrorResponse{code, message}));
}

void PerUnitAdNetwork::SendClicked(SandboxAdUnit& unit) {
  Send(&unit, EventTag(unit, wire::AdUnitTags::kOnClicked), "");
}

// StartShow counts a reward as delivered only if _eventsSent grew during this call, so the event
// has to go through Send before it returns.
void PerUnitAdNetwork::SendClosed(SandboxAdUnit& unit, bool watched) {
  // Rewarded kinds say whether the reward was earned; the others send nothing.
  std::string message = unit.rewarded ? (watched ? "true" : "false") : "";
  Send(&unit, EventTag(unit, wire::AdUnitTags::kOnClosed), message);
}

}  // namespace host
