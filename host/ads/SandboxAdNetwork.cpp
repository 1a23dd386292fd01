/*
 * Simulates the life of an ad unit: a request is counted, its outcome is decided from the
 * settings, partly at random, and the answer follows through Later. Tag handlers on the router
 * lead into StartLoad and StartShow, which change the unit's flags and call the subclass's
 * senders; those come back to Send, where an event may be dropped or doubled. A full-screen ad is
 * handed to the host's AdStage, whose close and click callbacks return here. A unit must be loaded
 * before it can be shown, and a show that gets past that check uses the load up.
 */
#include "host/ads/SandboxAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "async/Runtime.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "host/MessageRouter.h"
#include "host/PlatformService.h"
#include "host/SandboxHost.h"
#include "host/ads/AdStage.h"
#include "wire/AdUnitTags.h"
#include "wire/BannerRecords.h"

namespace host {

namespace {
constexpr std::int32_t kNetworkErrorCode = 2;
constexpr std::int32_t kNotReadyCode = 1;
constexpr std::int32_t kShowErrorCode = 4;
constexpr double kShowFailureLatencyMs = 50;

// An FNV-1a hash of the name, folded into the seed: networks under one seed get different random
// streams, while the same seed and name repeat the same stream.
std::uint32_t SeedOf(std::uint32_t seed, const std::string& network) {
  std::uint32_t hash = 2166136261u;
  for (char c : network) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return seed ^ hash;
}
}  // namespace

// SeedOf reads _network, not the moved-from parameter, so _network must stay declared before
// _random: members are initialised in declaration order.
SandboxAdNetwork::SandboxAdNetwork(SandboxHost& host, std::string network)
    : _host(host), _network(std::move(network)), _random(SeedOf(host.AdSettings().seed, _network)) {}

SandboxAdNetwork::~SandboxAdNetwork() = default;

const AdNetworkSettings& SandboxAdNetwork::Settings() const { return _host.AdSettings().Network(_network); }

std::shared_ptr<SandboxAdUnit> SandboxAdNetwork::FindUnit(const std::string& adId) const {
  for (const auto& unit : _units) {
    if (unit->adId == adId) return unit;
  }
  return nullptr;
}

std::shared_ptr<SandboxAdUnit> SandboxAdNetwork::AddUnit(const std::string& kind, const std::string& adId,
                                                         bool rewarded) {
  // All kinds share one id space: a repeated id gives back the unit it names, or null if that unit
  // is of another kind.
  if (auto existing = FindUnit(adId)) return existing->kind == kind ? existing : nullptr;
  auto unit = std::make_shared<SandboxAdUnit>();
  unit->network = _network;
  unit->kind = kind;
  unit->adId = adId;
  unit->rewarded = rewarded;
  _units.push_back(unit);
  if (unit->IsBanner()) _host.Stage().AddBanner(unit);
  return unit;
}

// Rates at or beyond 0 and 1 answer without drawing, so a unit with the default rates uses up no
// random numbers, and moving a rate off either end shifts the draws that follow.
bool SandboxAdNetwork::Roll(double rate) {
  if (rate <= 0) return false;
  if (rate >= 1) return true;
  return std::uniform_real_distribution<double>(0, 1)(_random) < rate;
}

void SandboxAdNetwork::Send(const SandboxAdUnit* unit, const std::string& tag, const std::string& message) {
  const AdUnitSettings& settings = unit ? Settings().Unit(unit->adId) : Settings().defaults;
  if (Roll(settings.dropEventRate)) {
    engine::Log::Warning("sandbox host: " + _network + ": dropped the event \"" + tag + "\"");
    return;
  }
  int copies = Roll(settings.duplicateEventRate) ? 2 : 1;
  for (int i = 0; i < copies; ++i) {
    _host.PostEvent(tag, message);
    ++_eventsSent;
  }
}

void SandboxAdNetwork::Initialize(AsyncReply reply) {
  ++_initializeRequests;
  const AdNetworkSettings& settings = Settings();
  bool result = settings.initializeResult && !settings.offline;
  Later(settings.initializeLatencyMs, [this, reply, result] {
    _initialized = result;
    engine::Log::Info("sandbox host: " + _network + (result ? " started" : " failed to start"));
    reply.Send(result ? "true" : "false");
  });
}

void SandboxAdNetwork::StartLoad(const std::shared_ptr<SandboxAdUnit>& unit, std::function<void(bool)> done) {
  ++unit->loadRequests;
  if (unit->loading) return;  // one load at a time, as the SDKs do
  const AdUnitSettings& settings = Settings().Unit(unit->adId);
  // Set before Later, which runs the job at once when the latency is zero and so clears the flag
  // again.
  unit->loading = true;
  bool offline = Settings().offline;
  // The outcome is settled now, not when the latency ends; an offline network never fills and
  // draws no number.
  bool fills = !offline && Roll(settings.fillRate);
  Later(settings.loadLatencyMs, [this, unit, fills, offline, code = settings.loadErrorCode, done = std::move(done)] {
    // Cleared before `done` runs, so `done` could start another load. loaded is set only
    // afterwards, so `done` must go by its argument.
    unit->loading = false;
    if (done) done(fills);
    if (fills) {
      unit->loaded = true;
      SendLoaded(*unit);
    } else if (offline) {
      SendFailedToLoad(*unit, kNetworkErrorCode, "Network error.");
    } else {
      SendFailedToLoad(*unit, code, "No fill.");
    }
  });
}

void SandboxAdNetwork::StartShow(const std::shared_ptr<SandboxAdUnit>& unit) {
  ++unit->showRequests;
  const AdUnitSettings& settings = Settings().Unit(unit->adId);
  AdStage& stage = _host.Stage();
  // Another ad on the stage also counts as not ready. The loaded flag is left alone, so a unit
  // refused for that reason can still be shown later.
  if (!unit->loaded || stage.Busy()) {
    Later(kShowFailureLatencyMs, [this, unit] { SendFailedToShow(*unit, kNotReadyCode, "The ad is not ready."); });
    return;
  }
  if (Roll(settings.showFailureRate)) {
    // Unlike the refusal above, a failed start uses up the load, and the unit must load again.
    unit->loaded = false;
    Later(kShowFailureLatencyMs, [this, unit] { SendFailedToShow(*unit, kShowErrorCode, "The ad failed to show."); });
    return;
  }
  unit->loaded = false;
  unit->showing = true;
  AdStage::FullScreen ad;
  ad.unit = unit;
  ad.startedMs = async::Runtime::Main().NowMs();
  ad.rewardAfterMs = settings.rewardAfterMs;
  // The callbacks check this before touching `this`, in case the stage calls them after the
  // network is gone.
  std::weak_ptr<int> alive = _alive;
  ad.close = [this, alive, unit](bool watched) {
    if (!alive.lock()) return;
    // Send raises the count only for events it does not drop, so growth across SendClosed shows
    // that the close event went out. A doubled event still counts as one reward.
    const int sentBefore = _eventsSent;
    SendClosed(*unit, watched);
    if (watched && unit->rewarded && _eventsSent > sentBefore) ++unit->rewardsDelivered;
  };
  ad.click = [this, alive, unit] {
    if (alive.lock()) SendClicked(*unit);
  };
  stage.Begin(std::move(ad));
  // Built in a kept buffer: every show writes this line.
  _showLine.assign("sandbox host: ").append(_network).append(" shows ").append(unit->kind);
  _showLine.append(" \"").append(unit->adId).push_back('"');
  engine::Log::Info(_showLine);
  // Must follow Begin: a closeAfterMs of zero runs the job at once, and it has to find the ad on
  // the stage.
  if (!_host.InteractiveAds()) {
    bool watched = settings.watched;
    Later(settings.closeAfterMs, [this, unit, watched] {
      const AdStage::FullScreen* showing = _host.Stage().Showing();
      // This ad may have been closed meanwhile and another put up, which this timer must not
      // close.
      if (showing && showing->unit == unit) _host.Stage().Close(watched);
    });
  }
}

// The floor keeps a zero or tiny density from shrinking banners to nothing: at 0.1 a 320 x 50
// banner is still 32 x 5 pixels.
double SandboxAdNetwork::DensityScale() const { return std::max(0.1f, _host.Platform().Density()); }

std::pair<std::int32_t, std::int32_t> SandboxAdNetwork::BannerSize(std::int32_t sizeValue) const {
  // The common sizes in layout units: 320 x 50, 320 x 100, full width x 50, 300 x 250.
  double density = DensityScale();
  auto px = [density](double units) { return static_cast<std::int32_t>(std::lround(units * density)); };
  switch (sizeValue) {
    case 1:
      return {px(320), px(100)};
    case 2:
      return {_host.Platform().ViewWidth(), px(50)};
    case 3:
      return {px(300), px(250)};
    default:
      return {px(320), px(50)};
  }
}

void SandboxAdNetwork::InstallBannerTags(MessageRouter& router, const std::string& createTag,
                                         const std::string& sizeTag, const std::string& prefix) {
  router.SetSync(sizeTag, [this](const std::string& message) {
    std::int32_t value = 0;
    try {
      value = std::stoi(message);
    } catch (const std::exception&) {
      engine::Log::Error("sandbox host: " + _network + ": banner size \"" + message + "\" is not a number");
    }
    auto [width, height] = BannerSize(value);
    return engine::ToJson(wire::GetBannerAdSizeResponse{width, height});
  });
  router.SetSync(createTag, [this, &router, prefix](const std::string& message) -> std::string {
    auto request = engine::FromJson<wire::CreateBannerAdRequest>(message);
    bool existed = FindUnit(request.adId) != nullptr;
    auto unit = AddUnit("banner", request.adId, false);
    if (!unit) return "false";
    // A repeated create leaves the banner's size and tags alone, so a size set since through
    // kSetSize is kept.
    if (!existed) {
      auto [width, height] = BannerSize(request.adSize);
      unit->width = width;
      unit->height = height;
      InstallUnitTags(router, prefix, unit);
    }
    return "true";
  });
}

// The handlers share ownership of the unit. Load and show return an empty string at once; how they
// went is told later by events.
void SandboxAdNetwork::InstallUnitTags(MessageRouter& router, const std::string& prefix,
                                       const std::shared_ptr<SandboxAdUnit>& unit) {
  const std::string& id = unit->adId;
  router.SetSync(wire::AdUnitTags::Make(prefix, wire::AdUnitTags::kIsLoaded, id),
                 [unit](const std::string&) { return std::string(unit->loaded ? "true" : "false"); });
  router.SetSync(wire::AdUnitTags::Make(prefix, wire::AdUnitTags::kLoad, id), [this, unit](const std::string&) {
    StartLoad(unit);
    return std::string();
  });
  if (!unit->IsBanner()) {
    router.SetSync(wire::AdUnitTags::Make(prefix, wire::AdUnitTags::kShow, id), [this, unit](const std::string&) {
      StartShow(unit);
      return std::string();
    });
    return;
  }
  router.SetSync(wire::AdUnitTags::Make(prefix, wire::AdUnitTags::kSetVisible, id), [unit](const std::string& m) {
    unit->visible = m == "true";
    return std::string();
  });
  router.SetSync(wire::AdUnitTags::Make(prefix, wire::AdUnitTags::kSetPosition, id), [unit](const std::string& m) {
    auto request = engine::FromJson<wire::SetPositionTopLeftRequest>(m);
    unit->x = request.x;
    unit->y = request.y;
    return std::string();
  });
  router.SetSync(wire::AdUnitTags::Make(prefix, wire::AdUnitTags::kSetSize, id), [unit](const std::string& m) {
    auto request = engine::FromJson<wire::SetSizeRequest>(m);
    unit->width = request.width;
    unit->height = request.height;
    return std::string();
  });
}

}  // namespace host
