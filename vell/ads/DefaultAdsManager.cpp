/*
 * Gives out ad objects that exist from construction on and fills them once the networks have
 * started. The constructor parses the configuration and builds an empty front per format;
 * Initialize then awaits the configuration's own start, builds each format's ad and puts it into
 * its front. All of this lives in one shared State, which the running initialisation holds too.
 */
#include "vell/ads/DefaultAdsManager.h"

#include <exception>
#include <functional>

#include "engine/core/Log.h"
#include "vell/ads/MediationManager.h"
#include "vell/ads/config/AdsConfigUtils.h"
#include "vell/ads/AdChain.h"
#include "vell/ads/model/Capper.h"
#include "vell/ads/model/NoAdException.h"
#include "vell/core/Runtime/Services/NullAnalyticsManager.h"

namespace Vell {

namespace {
// These two lists decide which formats get a front, and the getters look formats up with at(),
// which throws for one that is missing. Their order is also the order of attaching.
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
  // Parsing comes before the watchdog line, which reads the parsed configuration. If it throws,
  // the watchdog setting is left as it was.
  state.config = Internal::AdsConfig::Parse(configJson);
  // The configuration gives seconds and the watchdog takes milliseconds: 30 becomes 30000.
  MediationManager::Instance().SetShowWatchdogMs(state.config->ShowWatchdogSeconds() * 1000.0);
  for (AdFormat format : kBannerFormats) state.bannerAds[format] = Internal::AdChain::MakeBannerFront();
  for (AdFormat format : kFullScreenFormats) {
    // Every full-screen format gets the same display capper, so the limit between displays applies
    // across formats and not to each alone.
    auto front = Internal::AdChain::MakeFullScreenFront(state.displayCapper, state.analyticsManager, format);
    auto lazy = front.lazy;
    state.lazyAds[format] = lazy;
    AdEntry entry;
    entry.Ad = std::move(front.outer);
    entry.Initializer = [lazy](std::shared_ptr<IFullScreenAd> ad) { lazy->SetAd(std::move(ad)); };
    state.fullScreenAds[format] = std::move(entry);
  }
}

async::Task<bool> DefaultAdsManager::Initialize() {
  // The task is kept even when it fails, so a later call returns the same failure and does not
  // start a new run.
  if (!_initializer) _initializer = RunInitialize(_state);
  return *_initializer;
}

std::shared_ptr<IAd> DefaultAdsManager::Build(State& state, AdFormat format) {
  try {
    return state.config->CreateAd(format);
  } catch (const NoAdException& e) {
    // Adds the format's name, since the message is logged and handed on. Other exception types
    // pass through unchanged.
    throw NoAdException(std::string("ads configuration: format \"") + AdsConfigUtils::FormatString(format) +
                        "\": " + e.what());
  }
}

std::exception_ptr DefaultAdsManager::AttachAll(State& state) {
  // A format whose instance yields no ad (a unit of a network the list does not start) stays without
  // ads on its own: the formats after it are still attached.
  std::exception_ptr firstError;
  auto attach = [&](AdFormat format, const std::function<void(std::shared_ptr<IAd>)>& use) {
    try {
      // Only NoAdException is held back; anything else leaves AttachAll and the remaining formats
      // are not attached.
      use(Build(state, format));
    } catch (const NoAdException& e) {
      engine::Log::Error(std::string(e.what()) + "; that format shows no ads");
      // If Rectangle and Rewarded both fail, both are logged but Rectangle's error is returned, as
      // banners are attached first.
      if (!firstError) firstError = std::current_exception();
    }
  };
  for (AdFormat format : kBannerFormats) {
    attach(format, [&](std::shared_ptr<IAd> built) {
      // The cast gives null for an ad that is not a banner, and the front then keeps what it had.
      if (auto banner = std::dynamic_pointer_cast<IBannerAd>(std::move(built))) state.bannerAds[format]->SetAd(banner);
    });
  }
  for (AdFormat format : kFullScreenFormats) {
    attach(format, [&](std::shared_ptr<IAd> built) {
      if (auto ad = std::dynamic_pointer_cast<IFullScreenAd>(std::move(built)))
        state.fullScreenAds[format].Initializer(ad);
    });
  }
  return firstError;
}

// The state is taken by value so that the coroutine owns a share of it across the await.
async::Task<bool> DefaultAdsManager::RunInitialize(std::shared_ptr<State> state) {
  co_await state->config->Initialize();
  std::exception_ptr error = AttachAll(*state);
  // Thrown only after every format has had its turn, so a failed task can still leave working ads
  // behind.
  if (error) std::rethrow_exception(error);
  co_return true;
}

}  // namespace Vell
