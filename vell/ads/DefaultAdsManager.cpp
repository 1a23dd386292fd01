#include "vell/ads/DefaultAdsManager.h"

#include "vell/ads/MediationManager.h"
#include "vell/ads/config/AdsConfigUtils.h"
#include "vell/ads/fullscreen/AnalyticsFullScreenAd.h"
#include "vell/ads/model/Capper.h"
#include "vell/ads/model/NoAdException.h"
#include "vell/core/Runtime/Services/NullAnalyticsManager.h"

namespace Vell {

namespace {
constexpr AdFormat kBannerFormats[] = {AdFormat::Banner, AdFormat::Rectangle};
constexpr AdFormat kFullScreenFormats[] = {AdFormat::AppOpen, AdFormat::Interstitial, AdFormat::RewardedInterstitial,
                                           AdFormat::Rewarded};
}  // namespace

DefaultAdsManager::DefaultAdsManager(const std::string& configJson)
    : DefaultAdsManager(configJson, std::make_shared<NullAnalyticsManager>()) {}

DefaultAdsManager::DefaultAdsManager(const std::string& configJson,
                                     std::shared_ptr<IAnalyticsManager> analyticsManager) {
  State& state = *_state;
  state.analyticsManager = std::move(analyticsManager);
  state.displayCapper = std::make_shared<Internal::Capper>(kDisplayInterval);
  state.config = Internal::AdsConfig::Parse(configJson);
  MediationManager::Instance().SetShowWatchdogMs(state.config->ShowWatchdogSeconds() * 1000.0);
  for (AdFormat format : kBannerFormats) state.bannerAds[format] = std::make_shared<Internal::LazyBannerAd>();
  for (AdFormat format : kFullScreenFormats) {
    auto lazy = std::make_shared<Internal::LazyFullScreenAd>(state.displayCapper);
    state.lazyAds[format] = lazy;
    AdEntry entry;
    entry.Ad = std::make_shared<Internal::AnalyticsFullScreenAd>(lazy, state.analyticsManager, format);
    entry.Initializer = [lazy](std::shared_ptr<IFullScreenAd> ad) { lazy->SetAd(std::move(ad)); };
    state.fullScreenAds[format] = std::move(entry);
  }
}

async::Task<bool> DefaultAdsManager::Initialize() {
  if (!_initializer) _initializer = RunInitialize(_state);
  return *_initializer;
}

std::shared_ptr<IAd> DefaultAdsManager::Build(State& state, AdFormat format) {
  try {
    return state.config->CreateAd(format);
  } catch (const NoAdException& e) {
    throw NoAdException(std::string("ads configuration: format \"") + AdsConfigUtils::FormatString(format) +
                        "\": " + e.what());
  }
}

async::Task<bool> DefaultAdsManager::RunInitialize(std::shared_ptr<State> state) {
  co_await state->config->Initialize();
  for (AdFormat format : kBannerFormats) {
    auto banner = std::dynamic_pointer_cast<IBannerAd>(Build(*state, format));
    if (banner) state->bannerAds[format]->SetAd(std::move(banner));
  }
  for (AdFormat format : kFullScreenFormats) {
    auto ad = std::dynamic_pointer_cast<IFullScreenAd>(Build(*state, format));
    if (ad) state->fullScreenAds[format].Initializer(std::move(ad));
  }
  co_return true;
}

}  // namespace Vell
