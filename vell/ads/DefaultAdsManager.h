#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "async/Task.h"
#include "vell/ads/banner/LazyBannerAd.h"
#include "vell/ads/config/AdsConfig.h"
#include "vell/ads/fullscreen/LazyFullScreenAd.h"
#include "vell/ads/model/IAdsManager.h"
#include "vell/ads/model/ICapper.h"
#include "vell/core/Runtime/Services/IAnalyticsManager.h"

namespace Vell {

// Parses the configuration, starts the networks and attaches one stack per format behind stable lazy
// wrappers. Main thread only.
class DefaultAdsManager : public IAdsManager {
 public:
  struct AdEntry {
    std::shared_ptr<IFullScreenAd> Ad;
    std::function<void(std::shared_ptr<IFullScreenAd>)> Initializer;
  };

  static constexpr float kDisplayInterval = 0.1f;

  // A bad configuration text fails here.
  explicit DefaultAdsManager(const std::string& configJson);
  DefaultAdsManager(const std::string& configJson, std::shared_ptr<IAnalyticsManager> analyticsManager);

  // The one initialisation run: later calls return the same task. Completes with true, or with the
  // error of the first format whose instance yields no ad (every other format is still attached).
  async::Task<bool> Initialize();

  std::shared_ptr<IBannerAd> BannerAd() const override { return _state->bannerAds.at(AdFormat::Banner); }
  std::shared_ptr<IBannerAd> RectangleAd() const override { return _state->bannerAds.at(AdFormat::Rectangle); }
  std::shared_ptr<IFullScreenAd> InterstitialAd() const override {
    return _state->fullScreenAds.at(AdFormat::Interstitial).Ad;
  }
  std::shared_ptr<IFullScreenAd> RewardedAd() const override { return _state->fullScreenAds.at(AdFormat::Rewarded).Ad; }

  // For the mediation debugger: every format's outer objects and the shared display capper.
  const Internal::ICapper& DisplayCapper() const { return *_state->displayCapper; }
  const std::map<AdFormat, std::shared_ptr<Internal::LazyBannerAd>>& BannerEntries() const { return _state->bannerAds; }
  const std::map<AdFormat, std::shared_ptr<Internal::LazyFullScreenAd>>& LazyFullScreenAds() const {
    return _state->lazyAds;
  }
  const Internal::AdsConfig& Config() const { return *_state->config; }

 private:
  // Shared with the initialisation run, which may outlive the manager.
  struct State {
    std::shared_ptr<IAnalyticsManager> analyticsManager;
    std::shared_ptr<Internal::ICapper> displayCapper;
    std::unique_ptr<Internal::AdsConfig> config;
    std::map<AdFormat, std::shared_ptr<Internal::LazyBannerAd>> bannerAds;
    std::map<AdFormat, AdEntry> fullScreenAds;
    std::map<AdFormat, std::shared_ptr<Internal::LazyFullScreenAd>> lazyAds;
  };

  static async::Task<bool> RunInitialize(std::shared_ptr<State> state);
  static std::shared_ptr<IAd> Build(State& state, AdFormat format);
  // Every format it can; the error of the first that yields no ad, if any.
  static std::exception_ptr AttachAll(State& state);

  std::optional<async::Task<bool>> _initializer;
  std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace Vell
