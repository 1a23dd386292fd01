// What the ad networks' side of the native host sends the services library: the per-unit events of
// AdMob and Facebook (loaded, failed with an error record, clicked, closed), IronSource's and Unity Ads'
// events, and the replies to the synchronous questions (is it loaded, banner sizes). The library runs
// an ads manager over every network and format, its ads loading and showing as a game would ask; the
// sandbox networks themselves stay silent (their answers are due only after an hour), so the input
// says everything the library hears.
//
// The input is a list of records split by 0x1E; a record's first byte says what it is:
//   e   an event "tag\x1Fmessage", sent at once from the host's side; a tag "@N" is the callback tag of
//       the N-th asynchronous call still owed an answer (Unity Ads' loads, connection tests)
//   y   the host's reply to the synchronous tag "tag\x1Freply" for the rest of this input
//   l   every ad is asked to load; s: the full-screen ads are asked to show; b: the banners are moved
//   f   one frame passes
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "host/MessageRouter.h"
#include "vell/ads/DefaultAdsManager.h"
#include "vell/ads/fullscreen/LazyFullScreenAd.h"

namespace {

// Every format, every network, and a waterfall.
constexpr const char* kConfig = R"({
  "networks": [{"network": "ad_mob"}, {"network": "facebook_ads"}, {"network": "iron_source", "app_id": "key-1"},
               {"network": "unity_ads", "app_id": "game-1"}],
  "ads": [
    {"format": "banner", "instance": [{"network": "ad_mob", "id": "banner-1"}, {"network": "facebook_ads", "id": "fb-banner-1"},
                                      {"network": "iron_source", "id": "is-banner-1"}, {"network": "unity_ads", "id": "u-banner-1"}]},
    {"format": "rect", "instance": {"network": "ad_mob", "id": "rect-1"}},
    {"format": "app_open", "instance": {"network": "ad_mob", "id": "open-1"}},
    {"format": "interstitial", "interval": 0, "instance": [{"network": "ad_mob", "id": "inter-1"},
        {"network": "facebook_ads", "id": "fb-inter-1"}, {"network": "iron_source", "id": "is-inter-1"}]},
    {"format": "rewarded_interstitial", "instance": {"network": "ad_mob", "id": "rinter-1"}},
    {"format": "rewarded", "instance": [[{"network": "ad_mob", "id": "reward-1"}, {"network": "facebook_ads", "id": "fb-reward-1"}],
        {"network": "iron_source", "id": "is-reward-1"}, {"network": "unity_ads", "id": "u-reward-1"}]}
  ]})";

struct Harness : fuzzsupport::SandboxLibrary {
  std::unique_ptr<Vell::DefaultAdsManager> manager;
  std::vector<std::string> callbackTags;

  Harness() : SandboxLibrary(fuzzsupport::AdNetworks(R"({"load_latency_ms": 3600000, "close_after_ms": 3600000})")) {
    manager = std::make_unique<Vell::DefaultAdsManager>(kConfig);
    auto ready = manager->Initialize();
    for (int i = 0; i < 600 && !ready.IsCompleted(); ++i) Frame();
    if (!ready.IsCompleted() || !ready.Result()) {
      std::fprintf(stderr, "the ads manager did not start\n");
      std::abort();
    }
    // The asynchronous questions whose answers come back under a callback tag: the tag is kept so an
    // input can answer, and the sandbox still gets the call.
    for (const char* tag : {"UnityAdsBridgeLoadRewardedAd", "Platform_testConnection"}) {
      const host::MessageRouter::AsyncHandler* sandbox = host->Router().FindAsync(tag);
      if (!sandbox) continue;
      host->Router().SetAsync(tag, [this, inner = *sandbox](const std::string& message, host::AsyncReply reply) {
        callbackTags.push_back(reply.CallbackTag());
        if (callbackTags.size() > 64) callbackTags.erase(callbackTags.begin());
        inner(message, std::move(reply));
      });
    }
    Load();
  }

  void Frame() { Run(1, 1.0 / 60.0); }
  std::vector<std::shared_ptr<Vell::IFullScreenAd>> FullScreen() const {
    std::vector<std::shared_ptr<Vell::IFullScreenAd>> ads;
    for (const auto& [format, ad] : manager->LazyFullScreenAds()) ads.push_back(ad);
    return ads;
  }
  void Load() {
    for (const auto& ad : FullScreen()) ad->Load();
    manager->BannerAd()->Load();
    manager->RectangleAd()->Load();
  }
  void Show() {
    for (const auto& ad : FullScreen()) ad->Show();
  }
  void MoveBanners() {
    for (const auto& banner : {manager->BannerAd(), manager->RectangleAd()}) {
      banner->SetIsVisible(true);
      banner->SetAnchor({0.5f, 1});
      banner->SetPosition({0.5f, 0});
      banner->SetSize({320, 50});
      banner->IsLoaded();
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Harness& h = fuzzsupport::Instance<Harness>();
  // Replies replaced by this input, with what answered before, put back at the end.
  std::map<std::string, host::MessageRouter::SyncHandler> replaced;
  fuzzsupport::ForEachRecord(data, size, [&](std::string_view record) {
    switch (record[0]) {
      case 'e': {
        auto [tag, message] = fuzzsupport::SplitTag(record.substr(1));
        fuzzsupport::SendEvent(*h.host, tag, message, h.callbackTags);
        break;
      }
      case 'y': {
        auto [tag, reply] = fuzzsupport::SplitTag(record.substr(1));
        const host::MessageRouter::SyncHandler* old = h.host->Router().FindSync(tag);
        if (!old) break;  // only questions the library really asks
        replaced.try_emplace(tag, *old);
        h.host->Router().SetSync(tag, [reply = reply](const std::string&) { return reply; });
        break;
      }
      case 'l':
        h.Load();
        break;
      case 's':
        h.Show();
        break;
      case 'b':
        h.MoveBanners();
        break;
      case 'f':
        h.Frame();
        break;
      default:
        break;
    }
  });
  for (auto& [tag, handler] : replaced) h.host->Router().SetSync(tag, std::move(handler));
  h.Frame();
  return 0;
}
