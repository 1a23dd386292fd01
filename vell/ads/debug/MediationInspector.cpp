/*
 * Flattens the live ad chains of a DefaultAdsManager into a list of units, describes them as text
 * lines, and loads or shows one by its index. Refresh rebuilds the list when the number of
 * attached formats changes; Walk peels off the wrappers, descends into multi ads and adds a unit
 * with a load observer for each ad left. Load and show results arrive later and are written back
 * by index, so the order of the list matters, and an index held by a caller is meaningful until
 * the next rebuild.
 */
#include "vell/ads/debug/MediationInspector.h"

#include <cstdio>

#include "vell/ads/DefaultAdsManager.h"
#include "vell/ads/banner/GuardedBannerAd.h"
#include "vell/ads/banner/MultiBannerAd.h"
#include "vell/ads/banner/UnityBannerAd.h"
#include "vell/ads/config/AdsConfigUtils.h"
#include "vell/ads/config/INetworkConfig.h"
#include "vell/ads/fullscreen/GenericAd.h"
#include "vell/ads/fullscreen/GuardedFullScreenAd.h"
#include "vell/ads/fullscreen/LazyFullScreenAd.h"
#include "vell/ads/fullscreen/MultiFullScreenAd.h"
#include "vell/ads/model/AnalyticsUtils.h"
#include "vell/ads/model/IAdUnitInfo.h"
#include "vell/core/Utils.h"

namespace Vell::Internal {

namespace {
const char* YesNo(bool value) { return value ? "yes" : "no"; }

std::string Seconds(double ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", ms / 1000.0);
  return text;
}

// Waits for the show, then stores its result. The weak pointer is checked before `units` is
// touched, because the list goes away with the inspector, and the index is checked against the
// current size, because a rebuild may have changed the list during the wait.
async::Task<void> RecordShow(std::weak_ptr<int> alive, std::vector<MediationInspector::Unit>* units, std::size_t index,
                             async::Task<AdResult> show) {
  auto result = co_await show;
  if (alive.lock() && index < units->size()) (*units)[index].lastShow = AnalyticsUtils::ParseAdResult(result);
}

const char* StartUpName(INetworkConfig::StartUp state) {
  switch (state) {
    case INetworkConfig::StartUp::Starting:
      return "starting";
    case INetworkConfig::StartUp::Started:
      return "started";
    case INetworkConfig::StartUp::Failed:
      return "failed";
    default:
      // NotStarted ends up here. A NullNetworkConfig keeps that state, since its Initialize does
      // not go through Tracked.
      return "waiting";
  }
}
}  // namespace

MediationInspector::MediationInspector(std::shared_ptr<DefaultAdsManager> manager, ShowFunction show)
    : _manager(std::move(manager)), _show(std::move(show)) {
  Refresh();
}

// The observers' callbacks capture this, so their handle is cleared while _units still exists.
MediationInspector::~MediationInspector() { _handle.Clear(); }

void MediationInspector::Refresh() {
  std::size_t attached = 0;
  for (const auto& [format, lazy] : _manager->BannerEntries()) attached += lazy->Ad() ? 1 : 0;
  for (const auto& [format, lazy] : _manager->LazyFullScreenAds()) attached += lazy->Ad() ? 1 : 0;
  // AdsTestSuite calls this on each update, so an unchanged count returns early; an empty list is
  // walked again each time. A rebuild makes the units anew, which resets their last load, last
  // show and banner toggle.
  if (attached == _attached && !_units.empty()) return;
  _attached = attached;
  // The callbacks index into _units, so the handle is cleared before the list is emptied.
  _handle.Clear();
  _units.clear();
  for (const auto& [format, lazy] : _manager->BannerEntries()) {
    if (lazy->Ad()) Walk(lazy->Ad(), format, 0);
  }
  for (const auto& [format, lazy] : _manager->LazyFullScreenAds()) {
    if (lazy->Ad()) Walk(lazy->Ad(), format, 0);
  }
}

// Wrappers keep the depth and a multi ad's items go one deeper: a GenericAd around a multi ad of
// two plain units gives two units at depth 1, while a lone unit stays at 0.
void MediationInspector::Walk(const std::shared_ptr<IAd>& ad, AdFormat format, int depth) {
  if (auto generic = std::dynamic_pointer_cast<GenericAd>(ad)) return Walk(generic->Inner(), format, depth);
  if (auto unity = std::dynamic_pointer_cast<UnityBannerAd>(ad)) return Walk(unity->Inner(), format, depth);
  if (auto multi = std::dynamic_pointer_cast<MultiFullScreenAd>(ad)) {
    for (const auto& item : multi->Items()) Walk(item, format, depth + 1);
    return;
  }
  if (auto multi = std::dynamic_pointer_cast<MultiBannerAd>(ad)) {
    for (const auto& item : multi->Items()) Walk(item, format, depth + 1);
    return;
  }
  Unit unit;
  unit.format = format;
  unit.depth = depth;
  unit.ad = ad;
  // The unit's network and id belong to the ad inside the guard. The pointer is borrowed, and
  // unit.ad keeps the guard it came from. It stays null for an ad without a guard or without
  // IAdUnitInfo, and the line then reads "[null]".
  if (auto guarded = std::dynamic_pointer_cast<GuardedFullScreenAd>(ad)) {
    unit.info = dynamic_cast<const IAdUnitInfo*>(guarded->Inner().get());
  } else if (auto banner = std::dynamic_pointer_cast<GuardedBannerAd>(ad)) {
    unit.info = dynamic_cast<const IAdUnitInfo*>(banner->Inner().get());
  }
  // This is the position the unit takes in the push_back below. The callback keeps the index, not
  // a reference, because a growing vector moves its elements.
  std::size_t index = _units.size();
  AdObserver observer;
  observer.OnLoadResult = [this, index](const AdLoadResult& result) {
    _units[index].lastLoad = result.Result
                                 ? std::string("filled")
                                 : "error " + std::to_string(result.ErrorCode) + " " + result.ErrorMessage.value_or("");
  };
  _handle.Bind<AdObserver>(*ad).AddObserver(std::move(observer));
  _units.push_back(std::move(unit));
}

std::string MediationInspector::DescribeUnit(const Unit& unit, double nowMs, bool countdowns) const {
  // Two spaces at depth 0, four at depth 1. AdsTestSuite::Draw takes a leading space as the sign
  // of a unit line and gives it buttons, so the indent must never be empty.
  std::string line(static_cast<std::size_t>(2 + 2 * unit.depth), ' ');
  if (unit.info) {
    line += "[" + unit.info->UnitNetwork() + "] " + unit.info->UnitId();
  } else {
    line += "[null]";
  }
  line += "  loaded=" + std::string(YesNo(unit.ad->IsLoaded()));
  if (auto guarded = std::dynamic_pointer_cast<GuardedFullScreenAd>(unit.ad)) {
    line += std::string(" loading=") + YesNo(guarded->IsLoading()) + " showing=" + YesNo(guarded->IsDisplaying());
  }
  line += "  last load=" + unit.lastLoad + "  last show=" + unit.lastShow;
  // With 12500 allowed and 10000 now this adds "next load in 2.5 s". The log asks for lines
  // without it, as a running countdown would make the line differ again and again.
  if (countdowns && unit.info && unit.info->NextLoadAllowedMs() > nowMs) {
    line += "  next load in " + Seconds(unit.info->NextLoadAllowedMs() - nowMs);
  }
  return line;
}

std::string MediationInspector::DescribeFormat(AdFormat format) const {
  std::string line = std::string(AdsConfigUtils::FormatString(format)) + ":";
  auto lazy = _manager->LazyFullScreenAds().find(format);
  // A format with no full-screen entry, such as a banner's, gets just its name and a colon.
  if (lazy == _manager->LazyFullScreenAds().end()) return line;
  // Before an ad is attached the cast gives null, and the interval is left out.
  if (auto generic = std::dynamic_pointer_cast<GenericAd>(lazy->second->Ad())) {
    line += std::string(" interval ") + (generic->FormatCapper().IsCapped() ? "capped" : "free");
  }
  const LazyFullScreenAd& entry = *lazy->second;
  line += "  last result=";
  line += entry.HasResult() ? AnalyticsUtils::ParseAdResult(entry.LastResult()) : std::string("-");
  if (*entry.LastRefusal() != '\0') line += std::string(" (refused: ") + entry.LastRefusal() + ")";
  return line;
}

std::vector<std::string> MediationInspector::Describe(double nowMs, bool countdowns) const {
  std::vector<std::string> lines;
  lines.push_back(std::string("display capper: ") + (_manager->DisplayCapper().IsCapped() ? "capped" : "free"));
  std::string networks = "networks:";
  for (const auto& network : _manager->Config().Networks().Networks()) {
    networks += std::string(" ") + AdsConfigUtils::NetworkString(network->Network()) + " " +
                StartUpName(network->StartUpState());
  }
  lines.push_back(networks);
  AdFormat current = AdFormat::Null;
  for (const Unit& unit : _units) {
    // Refresh adds the units of one format in a row, so a change of format is enough to begin a
    // new heading.
    if (unit.format != current) {
      current = unit.format;
      lines.push_back(DescribeFormat(current));
    }
    lines.push_back(DescribeUnit(unit, nowMs, countdowns));
  }
  // A format asked for before anything is attached still shows why it was refused.
  for (const auto& [format, lazy] : _manager->LazyFullScreenAds()) {
    if (!lazy->Ad() && lazy->HasResult()) lines.push_back(DescribeFormat(format));
  }
  if (_units.empty()) lines.emplace_back("no format attached yet");
  return lines;
}

void MediationInspector::LoadUnit(std::size_t index) {
  if (index >= _units.size()) return;
  Utils::NoAwait(_units[index].ad->Load());
}

void MediationInspector::ShowUnit(std::size_t index) {
  if (index >= _units.size()) return;
  Unit& unit = _units[index];
  if (auto banner = std::dynamic_pointer_cast<IBannerAd>(unit.ad)) {
    // The toggle follows what was last asked for here, not what the banner reports.
    unit.bannerShown = !unit.bannerShown;
    banner->SetIsVisible(unit.bannerShown);
    unit.lastShow = unit.bannerShown ? "visible" : "hidden";
    return;
  }
  if (auto fullScreen = std::dynamic_pointer_cast<IFullScreenAd>(unit.ad)) {
    // Set before the show starts, so that the result RecordShow stores replaces it and not the
    // other way round.
    unit.lastShow = "showing";
    std::weak_ptr<int> alive = _alive;
    // A show function given to the constructor runs in place of the unit's own Show.
    auto show = _show ? _show(fullScreen) : fullScreen->Show();
    Utils::NoAwait([alive, units = &_units, index, show] { return RecordShow(alive, units, index, show); });
  }
}

}  // namespace Vell::Internal
