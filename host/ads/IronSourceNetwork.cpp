/*
 * Simulates the iron_source network on top of the load, show and timing code of SandboxAdNetwork.
 * Install binds fixed tags to handlers that call StartLoad or StartShow on one of two
 * application-wide units. Once the base class has an outcome it calls back into the Send
 * overrides, which choose the tag by the kind of unit. Rewarded ads run in a loop: initialising
 * starts a load, a failed load is tried again later, and a close or a failed show starts the next
 * one.
 */
#include "host/ads/IronSourceNetwork.h"

#include <cmath>

#include "engine/json/JsonRecord.h"
#include "host/MessageRouter.h"
#include "wire/AdErrorResponse.h"
#include "wire/AdUnitTags.h"
#include "wire/IronSourceTags.h"

namespace host {

using Tags = wire::IronSourceTags;

IronSourceNetwork::IronSourceNetwork(SandboxHost& host) : SandboxAdNetwork(host, "iron_source") {}

// The unit is made on first mention, even by a mere "has" query, and later calls get the same
// object, so its flags and counters carry over.
std::shared_ptr<SandboxAdUnit> IronSourceNetwork::Interstitial() {
  if (auto unit = FindUnit(kInterstitialUnit)) return unit;
  return AddUnit("interstitial", kInterstitialUnit, false);
}

std::shared_ptr<SandboxAdUnit> IronSourceNetwork::Rewarded() {
  if (auto unit = FindUnit(kRewardedUnit)) return unit;
  return AddUnit("rewarded", kRewardedUnit, true);
}

// With the default 300 ms latency, an unfilled load is tried again 2300 ms after it began: 300 for
// the answer, then 2000 of waiting. A call during a running load only adds to loadRequests,
// because StartLoad then drops the callback.
void IronSourceNetwork::LoadRewarded() {
  StartLoad(Rewarded(), [this](bool filled) {
    if (!filled) Later(kRewardedRetryMs, [this] { LoadRewarded(); });
  });
}

void IronSourceNetwork::Install(MessageRouter& router) {
  router.SetAsync(Tags::kInitialize, [this](const std::string&, AsyncReply reply) {
    Initialize(std::move(reply));
    // The network keeps a rewarded ad ready on its own.
    LoadRewarded();
  });
  InstallBannerTags(router, Tags::kCreateBannerAd, Tags::kGetBannerAdSize, Tags::kBannerPrefix);
  router.SetSync(Tags::kHasInterstitialAd,
                 [this](const std::string&) { return std::string(Interstitial()->loaded ? "true" : "false"); });
  router.SetSync(Tags::kLoadInterstitialAd, [this](const std::string&) {
    StartLoad(Interstitial());
    return std::string();
  });
  router.SetSync(Tags::kShowInterstitialAd, [this](const std::string&) {
    StartShow(Interstitial());
    return std::string();
  });
  router.SetSync(Tags::kHasRewardedAd,
                 [this](const std::string&) { return std::string(Rewarded()->loaded ? "true" : "false"); });
  router.SetSync(Tags::kShowRewardedAd, [this](const std::string&) {
    StartShow(Rewarded());
    return std::string();
  });
}

// Replaces the base sizes: here value 1 is 320 x 90 and value 2 is 300 x 250. At density 1.5 value
// 1 gives 480 x 135 pixels. Other values get 320 x 50.
std::pair<std::int32_t, std::int32_t> IronSourceNetwork::BannerSize(std::int32_t sizeValue) const {
  double density = DensityScale();
  auto px = [density](double units) { return static_cast<std::int32_t>(std::lround(units * density)); };
  switch (sizeValue) {
    case 1:
      return {px(320), px(90)};
    case 2:
      return {px(300), px(250)};
    default:
      return {px(320), px(50)};
  }
}

void IronSourceNetwork::SendLoaded(SandboxAdUnit& unit) {
  if (unit.IsBanner()) {
    Send(&unit, wire::AdUnitTags::Make(Tags::kBannerPrefix, wire::AdUnitTags::kOnLoaded, unit.adId), "");
  } else {
    Send(&unit, unit.rewarded ? Tags::kOnRewardedAdLoaded : Tags::kOnInterstitialAdLoaded, "");
  }
}

void IronSourceNetwork::SendFailedToLoad(SandboxAdUnit& unit, std::int32_t code, const std::string& message) {
  std::string error = engine::ToJson(wire::AdErrorResponse{code, message});
  if (unit.IsBanner()) {
    Send(&unit, wire::AdUnitTags::Make(Tags::kBannerPrefix, wire::AdUnitTags::kOnFailedToLoad, unit.adId), error);
  } else if (!unit.rewarded) {
    Send(&unit, Tags::kOnInterstitialAdFailedToLoad, error);
  }
  // Rewarded load failures stay inside the network, which tries again by itself.
}

void IronSourceNetwork::SendFailedToShow(SandboxAdUnit& unit, std::int32_t code, const std::string& message) {
  Send(&unit, unit.rewarded ? Tags::kOnRewardedAdFailedToShow : Tags::kOnInterstitialAdFailedToShow,
       engine::ToJson(wire::AdErrorResponse{code, message}));
  // A show that failed by the roll has used up the ad, so a new one must be loaded.
  if (unit.rewarded) LoadRewarded();
}

void IronSourceNetwork::SendClicked(SandboxAdUnit& unit) {
  if (unit.IsBanner()) {
    Send(&unit, wire::AdUnitTags::Make(Tags::kBannerPrefix, wire::AdUnitTags::kOnClicked, unit.adId), "");
  } else {
    Send(&unit, unit.rewarded ? Tags::kOnRewardedAdClicked : Tags::kOnInterstitialAdClicked, "");
  }
}

void IronSourceNetwork::SendClosed(SandboxAdUnit& unit, bool watched) {
  if (unit.rewarded) {
    Send(&unit, Tags::kOnRewardedAdClosed, watched ? "true" : "false");
    // StartShow has already cleared `loaded`, so the "has" query answers "false" until this load
    // fills.
    LoadRewarded();
  } else {
    Send(&unit, Tags::kOnInterstitialAdClosed, "");
  }
}

}  // namespace host
