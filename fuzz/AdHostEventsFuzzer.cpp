// Every message the ad plugins hear from the host: the per-unit events of AdMob and Facebook Audience
// Network ads and banners, IronSource's and Unity Ads' plugin-wide events, with any text, in any order,
// around loads and shows that the input starts. Nothing may crash, and every show must end once the host
// has closed whatever is on screen.
//
// The input is a list of records split by 0x1E; a record's first byte says what it does:
//   i, r   show the interstitial, the rewarded ad        l   load both
//   b      toggle the banner's visibility                f   run a frame (the host answers)
//   e      an event: the next byte picks the tag, the rest is its message
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "vell/ads/DefaultAdsManager.h"
#include "vell/core/Utils.h"
#include "wire/AdUnitTags.h"
#include "wire/IronSourceTags.h"
#include "wire/UnityAdsTags.h"

namespace {

constexpr const char* kConfig = R"({"networks": [{"network": "ad_mob"}, {"network": "facebook_ads"},
    {"network": "iron_source", "app_id": "k"}, {"network": "unity_ads", "app_id": "g", "time_out": 1}],
  "ads": [{"format": "banner", "instance": [{"network": "ad_mob", "id": "b"}, {"network": "unity_ads", "id": "ub"}]},
    {"format": "interstitial", "instance": [{"network": "iron_source"}, {"network": "ad_mob", "id": "i"},
                                            {"network": "unity_ads", "id": "ui"}]},
    {"format": "rewarded", "instance": [{"network": "facebook_ads", "id": "r"}, {"network": "iron_source"},
                                        {"network": "unity_ads", "id": "ur"}]}]})";

std::vector<std::string> Tags() {
  std::vector<std::string> tags;
  const std::pair<const char*, const char*> units[] = {
      {"AdMobBannerAd", "b"}, {"UnityBannerAd", "ub"}, {"AdMobInterstitialAd", "i"}, {"FacebookRewardedAd", "r"}};
  for (auto [prefix, id] : units) {
    for (const char* infix :
         {wire::AdUnitTags::kOnLoaded, wire::AdUnitTags::kOnFailedToLoad, wire::AdUnitTags::kOnFailedToShow,
          wire::AdUnitTags::kOnClicked, wire::AdUnitTags::kOnClosed}) {
      tags.push_back(wire::AdUnitTags::Make(prefix, infix, id));
    }
  }
  using I = wire::IronSourceTags;
  for (const char* tag :
       {I::kOnInterstitialAdLoaded, I::kOnInterstitialAdFailedToLoad, I::kOnInterstitialAdFailedToShow,
        I::kOnInterstitialAdClicked, I::kOnInterstitialAdClosed, I::kOnRewardedAdLoaded, I::kOnRewardedAdFailedToShow,
        I::kOnRewardedAdClicked, I::kOnRewardedAdClosed, wire::UnityAdsTags::kOnLoaded,
        wire::UnityAdsTags::kOnFailedToShow, wire::UnityAdsTags::kOnClosed}) {
    tags.emplace_back(tag);
  }
  return tags;
}

struct Harness : fuzzsupport::SandboxLibrary {
  std::unique_ptr<Vell::DefaultAdsManager> manager;
  std::vector<std::string> tags = Tags();
  bool bannerVisible = false;

  Harness() : SandboxLibrary(fuzzsupport::AdNetworks(R"({"load_latency_ms": 0, "close_after_ms": 2000})")) {
    manager = std::make_unique<Vell::DefaultAdsManager>(kConfig);
    Vell::Utils::NoAwait(manager->Initialize());
    Run(3, 1.0);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Harness& h = fuzzsupport::Instance<Harness>();
  std::vector<async::Task<Vell::AdResult>> shows;
  fuzzsupport::ForEachRecord(data, size, [&](std::string_view record) {
    switch (record[0]) {
      case 'i':
        shows.push_back(h.manager->InterstitialAd()->Show());
        break;
      case 'r':
        shows.push_back(h.manager->RewardedAd()->Show());
        break;
      case 'l':
        Vell::Utils::NoAwait(h.manager->InterstitialAd()->Load());
        Vell::Utils::NoAwait(h.manager->RewardedAd()->Load());
        break;
      case 'b':
        h.bannerVisible = !h.bannerVisible;
        h.manager->BannerAd()->SetIsVisible(h.bannerVisible);
        break;
      case 'f':
        h.Run(1, 0.05);
        break;
      case 'e':
        if (record.size() >= 2) {
          const std::string& tag = h.tags[static_cast<unsigned char>(record[1]) % h.tags.size()];
          h.host->SendEventNow(tag, std::string(record.substr(2)));
        }
        break;
      default:
        break;
    }
  });
  // Whatever is on screen closes, and every show ends: a show may still be waiting for its connection
  // test, and the host closes an ad 2 s after it went up.
  auto ended = [&shows] {
    for (const auto& show : shows) {
      if (!show.IsCompleted()) return false;
    }
    return true;
  };
  for (int i = 0; i < 60 && !ended(); ++i) h.Run(1, 0.5);
  for (const auto& show : shows) {
    if (!show.IsCompleted()) {
      std::fprintf(stderr, "a show never ended\n");
      std::abort();
    }
  }
  h.Run(1, 31);  // the next input starts with the load throttles passed
  return 0;
}
