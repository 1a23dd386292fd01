/*
 * Carries ad requests from the screens to the ads manager and brings the outcome back through
 * callbacks and analytics. Initialize builds the manager once, from the given text or the shipped
 * file, and until it succeeds the screens' requests are answered on the spot. A full-screen
 * request takes the shared screen token, stops game time and starts a coroutine that awaits the
 * show, gives the token back, then reports and calls back. The token lets overlapping requests
 * agree on when time may run again. Banner and rectangle calls only place and switch their units
 * and never touch the token.
 */
#include "game/services/ManagerAdmob.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <utility>

#include "async/Task.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "game/core/NoAwait.h"
#include "game/core/ServiceLocator.h"
#include "game/services/ManagerFirebaseAnalytics.h"
#include "game/ui/ManagerUi.h"
#include "game/ui/PopupConfirm.h"
#include "game/weapons/Content.h"
#include "vell/ads/DefaultAdsManager.h"
#include "vell/ads/MediationManager.h"
#include "vell/ads/model/IAdsManager.h"
#include "vell/core/Platform.h"

namespace Grimwick::Manager {

namespace {

constexpr const char* kShippedConfig = "Data/ads_config_android";
// Two texts on purpose: callers and log filters tell the full-screen and banner paths apart by them.
constexpr const char* kNotInitialized = "manager ad: chưa được khởi tạo.";
constexpr const char* kNotInitializedWide = "manager ad:  chưa được khởi tạo.";

std::string ResultName(Vell::AdResult result) {
  return std::string(Name(ManagerFirebaseAnalytics::ConvertAdResult(result)));
}

using ScreenToken = std::shared_ptr<const char>;

// After a full-screen ad the game runs again, unless a popup is open or another full-screen request still
// runs (an interstitial under a rewarded request that came back capped).
void ReleaseScreen(ScreenToken& token) {
  // The caller must own just this one copy. With two requests running, the first to end leaves the
  // other's reference, so the weak pointer is still alive and time stays held; after the second it
  // has expired and the refresh gets false.
  std::weak_ptr<const char> shared = token;
  token.reset();
  ManagerUi::RefreshTimeScale(!shared.expired());
}

// The network and unit that were on screen for this request, if one was.
void TrackImpression(std::uint64_t before, UI::UiName uiName, ad_format format) {
  const auto& impression = Vell::MediationManager::Instance().LastImpression();
  // The serial was read before the show, so an equal one means no new impression was recorded, as
  // with a request that ended without an ad on screen.
  if (impression.serial == before) return;
  ManagerFirebaseAnalytics::TrackAdImpression(uiName, format, impression.network, impression.adId);
}

std::uint64_t ImpressionsSoFar() { return Vell::MediationManager::Instance().LastImpression().serial; }

void ShowNoAdPopup() {
  try {
    UI::PopupConfirm* popup = UI::PopupConfirm::GetInstance();
    if (popup) popup->Show(Content::noAd, nullptr, nullptr, [] {});
  } catch (const std::exception& error) {
    // No scene to open it in (a headless run without screens): the player is told nothing more than
    // the log says, but the request itself has been answered.
    engine::Log::Error(std::string("manager ad: cannot open the no-ad popup: ") + error.what());
  }
}

void Run(const std::function<void()>& callback) {
  if (callback) callback();
}

// The arguments are taken by value because the coroutine may resume long after ShowInterstitial
// has returned; references could dangle by then.
async::Task<void> RunInterstitial(std::shared_ptr<Vell::IFullScreenAd> ad, ScreenToken token, UI::UiName uiName,
                                  std::function<void()> callbackAdsClosed) {
  const std::uint64_t before = ImpressionsSoFar();
  Vell::AdResult result = co_await ad->Show();
  // Released before the callback runs, so a callback that asks IsShowingFullScreen no longer finds
  // this request counted.
  ReleaseScreen(token);
  TrackImpression(before, uiName, ad_format::interstitial);
  Run(callbackAdsClosed);
  ManagerFirebaseAnalytics::TrackAd(uiName, ad_format::interstitial, ResultName(result));
}

async::Task<void> RunVideoReward(std::shared_ptr<Vell::IFullScreenAd> ad, ScreenToken token, UI::UiName uiName,
                                 std::function<void()> callbackClaimRewards, std::function<void()> callbackError) {
  const std::uint64_t before = ImpressionsSoFar();
  Vell::AdResult result = co_await ad->Show();
  ReleaseScreen(token);
  TrackImpression(before, uiName, ad_format::rewarded);
  // Every other result, whatever its cause, takes the error path, so no reward is given for an
  // unfinished ad.
  if (result == Vell::AdResult::Completed) {
    Run(callbackClaimRewards);
    ManagerFirebaseAnalytics::TrackConversionAd(ad_format::rewarded);
  } else {
    Run(callbackError);
    ShowNoAdPopup();
  }
  ManagerFirebaseAnalytics::TrackAd(uiName, ad_format::rewarded, ResultName(result));
}

std::optional<std::string>& Pending() {
  // The optional tells "no text waiting" from "an empty text waiting", which Initialize takes as a
  // request for the shipped file.
  static std::optional<std::string> text;
  return text;
}

}  // namespace

ManagerAdmob::ManagerAdmob() {
  if (auto& pending = Pending()) {
    std::string text = std::move(*pending);
    // Moving the string out leaves the optional filled, so it is cleared here; otherwise a facade
    // made later would apply it again.
    pending.reset();
    Initialize(text);
  }
}

ManagerAdmob::~ManagerAdmob() = default;

void ManagerAdmob::InitializeWhenRegistered(const std::string& adsText) {
  if (ServiceLocator::ServiceAvailable<ManagerAdmob>()) {
    ServiceLocator::GetService<ManagerAdmob>()->Initialize(adsText);
  } else if (!Pending()) {
    // The first text waiting stays and later ones are dropped, in line with Initialize, where the
    // first success wins.
    Pending() = adsText;
  }
}

void ManagerAdmob::ForgetPending() { Pending().reset(); }

void ManagerAdmob::Initialize(const std::string& adsText) {
  if (initialized) return;
  std::string text = adsText;
  if (text.empty() && !engine::Resources::LoadText(kShippedConfig, text)) {
    engine::Log::Error(std::string("manager ad: missing ") + kShippedConfig);
    return;
  }
  std::shared_ptr<Vell::DefaultAdsManager> manager;
  try {
    manager = std::make_shared<Vell::DefaultAdsManager>(text);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("manager ad: bad ads configuration: ") + error.what());
  }
  // A stored remote value that no longer parses must not cost the session its ads: the shipped file
  // stands in for it.
  std::string shipped;
  // With an empty adsText the shipped file is what has just failed to parse, so it is not tried
  // twice.
  if (!manager && !adsText.empty() && engine::Resources::LoadText(kShippedConfig, shipped)) {
    engine::Log::Warning(std::string("manager ad: starting from the shipped ") + kShippedConfig + " instead");
    try {
      manager = std::make_shared<Vell::DefaultAdsManager>(shipped);
    } catch (const std::exception& error) {
      engine::Log::Error(std::string("manager ad: bad shipped ads configuration: ") + error.what());
    }
  }
  if (!manager) return;
  NoAwait(manager->Initialize());
  adsManager = manager;
  // Set without waiting for the start-up task, so it says that a manager exists, not that an ad
  // has loaded. It stays false after a failure, which lets a later call try again.
  initialized = true;
}

void ManagerAdmob::ShowInterstitial(UI::UiName uiName, std::function<void()> callbackAdsClosed) {
  // Comes before everything else, so a held interstitial leaves no analytics and does not touch
  // game time.
  if (interstitialsHeld) {
    Run(callbackAdsClosed);
    return;
  }
  if (!initialized) {
    engine::Log::Info(kNotInitialized);
    ManagerFirebaseAnalytics::TrackAd(uiName, ad_format::interstitial,
                                      std::string(Name(ad_result::ad_not_initialized)));
    Run(callbackAdsClosed);
    return;
  }
  ScreenToken token = TakeScreen();
  ManagerUi::RefreshTimeScale(true);
  ManagerFirebaseAnalytics::TrackAd(uiName, ad_format::interstitial, std::string(Name(ad_result::ad_start)));
  ManagerFirebaseAnalytics::TrackConversionAd(ad_format::interstitial);
  NoAwait(RunInterstitial(adsManager->InterstitialAd(), std::move(token), uiName, std::move(callbackAdsClosed)));
}

void ManagerAdmob::ShowVideoReward(UI::UiName uiName, std::function<void()> callbackClaimRewards,
                                   std::function<void()> callbackError) {
  // Reported ahead of the check, so a rewarded request before initialisation leaves two events,
  // ad_start and ad_not_initialized; an interstitial leaves only the second.
  ManagerFirebaseAnalytics::TrackAd(uiName, ad_format::rewarded, std::string(Name(ad_result::ad_start)));
  if (!initialized) {
    engine::Log::Info(kNotInitializedWide);
    ManagerFirebaseAnalytics::TrackAd(uiName, ad_format::rewarded, std::string(Name(ad_result::ad_not_initialized)));
    Run(callbackError);
    ShowNoAdPopup();
    return;
  }
  ScreenToken token = TakeScreen();
  ManagerUi::RefreshTimeScale(true);
  NoAwait(RunVideoReward(adsManager->RewardedAd(), std::move(token), uiName, std::move(callbackClaimRewards),
                         std::move(callbackError)));
}

async::Task<Vell::AdResult> ManagerAdmob::ShowHoldingTime(std::shared_ptr<Vell::IFullScreenAd> ad) {
  ScreenToken token = TakeScreen();
  ManagerUi::RefreshTimeScale(true);
  Vell::AdResult result = co_await ad->Show();
  ReleaseScreen(token);
  co_return result;
}

// Joins the token of a request already running or makes a new one. The member is only a weak
// reference, so the facade itself never keeps the token alive; the stored character means nothing,
// only its ownership does.
std::shared_ptr<const char> ManagerAdmob::TakeScreen() {
  std::shared_ptr<const char> token = _onScreen.lock();
  if (!token) {
    token = std::make_shared<const char>('\0');
    _onScreen = token;
  }
  return token;
}

void ManagerAdmob::ShowBanner() {
  if (!initialized) {
    engine::Log::Info(kNotInitialized);
    return;
  }
  auto [width, height] = Vell::Platform::GetViewSize();
  (void)height;
  auto banner = adsManager->BannerAd();
  banner->SetAnchor({0.5f, 0.0f});
  // A view 1080 wide gives x = 540, the middle of the view.
  banner->SetPosition({static_cast<float>(width) * 0.5f, 0.0f});
  banner->SetIsVisible(true);
  engine::Log::Info("manager ad: Show banner Ad");
}

void ManagerAdmob::HideBanner() {
  if (!initialized) {
    engine::Log::Info(kNotInitializedWide);
    return;
  }
  adsManager->BannerAd()->SetIsVisible(false);
  engine::Log::Info("manager ad: Hide banner Ad");
}

void ManagerAdmob::ShowRectangleAd() {
  if (!initialized) {
    engine::Log::Info(kNotInitializedWide);
    return;
  }
  // Laid out again at every show, so a changed view size is picked up.
  ConfigRectangleAdAd();
  adsManager->RectangleAd()->SetIsVisible(true);
  engine::Log::Info("manager ad: Show rectangle Ad");
}

void ManagerAdmob::HideRectangleAd() {
  if (!initialized) {
    engine::Log::Info(kNotInitializedWide);
    return;
  }
  adsManager->RectangleAd()->SetIsVisible(false);
  engine::Log::Info("manager ad:  Hide rectangle Ad");
}

void ManagerAdmob::ConfigRectangleAdAd() {
  auto [width, height] = Vell::Platform::GetViewSize();
  auto rectangle = adsManager->RectangleAd();
  rectangle->SetAnchor({0.5f, 0.5f});
  // On a 1920 by 1080 view this is (480, 540): a quarter of the width and half of the height.
  rectangle->SetPosition({static_cast<float>(width) * 0.25f, static_cast<float>(height) * 0.5f});
  rectangle->SetSize(GetRectBannerSize());
}

bool ManagerAdmob::RewardedReady() const { return initialized && adsManager && adsManager->RewardedAd()->IsLoaded(); }

Vell::Vector2 ManagerAdmob::GetRectBannerSize() {
  // At a density of 2 the size comes to 600 by 500.
  return {Vell::Platform::GetDensity() * 300.0f, Vell::Platform::GetDensity() * 250.0f};
}

}  // namespace Grimwick::Manager
