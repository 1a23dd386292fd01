/*
 * Runs placements that load and show through the same calls, with the placement id as the message,
 * and reports on them through shared event tags. A placement needs no create call: the first load,
 * show or readiness question that names an id makes the unit. The base class then runs it and
 * calls the senders here, which choose between a shared tag for a placement and a per-unit tag for
 * a banner.
 */
#include "host/ads/UnityAdsNetwork.h"

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "host/MessageRouter.h"
#include "wire/AdErrorResponse.h"
#include "wire/AdUnitTags.h"
#include "wire/UnityAdsTags.h"

namespace host {

using UnityTags = wire::UnityAdsTags;

// The name is the key to this network's settings and also goes into its random seed.
UnityAdsNetwork::UnityAdsNetwork(SandboxHost& host) : SandboxAdNetwork(host, "unity_ads") {}

std::shared_ptr<SandboxAdUnit> UnityAdsNetwork::Placement(const std::string& adId) {
  // An id that names a banner gives null, so each caller has to check.
  if (auto unit = FindUnit(adId)) return unit->IsBanner() ? nullptr : unit;
  // A placement may be an interstitial or a rewarded one; the close says whether it was watched and
  // the library reads that as its kind requires.
  return AddUnit("placement", adId, true);
}

void UnityAdsNetwork::Install(MessageRouter& router) {
  router.SetAsync(UnityTags::kInitialize, [this](const std::string& message, AsyncReply reply) {
    auto request = engine::FromJson<wire::UnityAdsInitializeRequest>(message);
    // Only the length of the game id is logged, not the id itself.
    engine::Log::Info(std::string("sandbox host: unity_ads game id of ") + std::to_string(request.gameId.size()) +
                      " characters, test mode " + (request.testModeEnabled ? "on" : "off"));
    Initialize(std::move(reply));
  });
  InstallBannerTags(router, UnityTags::kCreateBannerAd, UnityTags::kGetBannerAdSize, UnityTags::kBannerPrefix);
  router.SetSync(UnityTags::kHasRewardedAd, [this](const std::string& adId) {
    auto unit = Placement(adId);
    return std::string(unit && unit->loaded ? "true" : "false");
  });
  router.SetAsync(UnityTags::kLoadRewardedAd, [this](const std::string& adId, AsyncReply reply) {
    auto unit = Placement(adId);
    if (!unit) {
      reply.Send("false");
      return;
    }
    // StartLoad does not call `done` while a load is under way, so the reply is sent here or it
    // would never come. The request is counted here too, because StartLoad is not reached. A unit
    // still loading answers "false" for now.
    if (unit->loaded || unit->loading) {
      reply.Send(unit->loaded ? "true" : "false");
      ++unit->loadRequests;
      return;
    }
    StartLoad(unit, [reply](bool filled) { reply.Send(filled ? "true" : "false"); });
  });
  router.SetSync(UnityTags::kShowRewardedAd, [this](const std::string& adId) {
    if (auto unit = Placement(adId)) StartShow(unit);
    return std::string();
  });
}

void UnityAdsNetwork::SendLoaded(SandboxAdUnit& unit) {
  if (unit.IsBanner()) {
    Send(&unit, wire::AdUnitTags::Make(UnityTags::kBannerPrefix, wire::AdUnitTags::kOnLoaded, unit.adId), "");
  } else {
    Send(&unit, UnityTags::kOnLoaded, unit.adId);
  }
}

// For a placement, `done` has already answered the load call with "false" by the time this runs.
void UnityAdsNetwork::SendFailedToLoad(SandboxAdUnit& unit, std::int32_t code, const std::string& message) {
  // Placements report no load failure: readiness is asked for again.
  if (!unit.IsBanner()) return;
  Send(&unit, wire::AdUnitTags::Make(UnityTags::kBannerPrefix, wire::AdUnitTags::kOnFailedToLoad, unit.adId),
       engine::ToJson(wire::AdErrorResponse{code, message}));
}

// Banners get no show tag, so only placements come here; the error code is not passed on.
void UnityAdsNetwork::SendFailedToShow(SandboxAdUnit& unit, std::int32_t, const std::string& message) {
  Send(&unit, UnityTags::kOnFailedToShow, engine::ToJson(wire::UnityAdsOnFailedToShowResponse{unit.adId, message}));
}

// A click on a placement sends nothing.
void UnityAdsNetwork::SendClicked(SandboxAdUnit& unit) {
  if (unit.IsBanner()) {
    Send(&unit, wire::AdUnitTags::Make(UnityTags::kBannerPrefix, wire::AdUnitTags::kOnClicked, unit.adId), "");
  }
}

void UnityAdsNetwork::SendClosed(SandboxAdUnit& unit, bool watched) {
  Send(&unit, UnityTags::kOnClosed, engine::ToJson(wire::UnityAdsOnClosedResponse{unit.adId, watched}));
}

}  // namespace host
