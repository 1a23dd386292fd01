/*
 * Builds the parameter list for each event and passes it straight to AnalyticsSink during the
 * call, queueing nothing itself. The tracking methods are static and share initCompleted, so one
 * Initialize call opens them for the whole process. Level, session and ad counters are read from
 * ManagerData at the moment of the call, so callers must report before they change that data. The
 * converters near the end turn screens, weapons and ad outcomes into the reported vocabulary, each
 * with a fallback for values it does not list.
 */
#include "game/services/ManagerFirebaseAnalytics.h"

#include <chrono>
#include <ctime>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/ManagerData.h"
#include "game/core/ServiceLocator.h"
#include "game/services/AnalyticsSink.h"

namespace Grimwick::Manager {

namespace {

using Params = std::vector<AnalyticsParameter>;

// The value is copied into an owned string, so a parameter does not depend on the buffer behind
// the view. Int widens its argument to 64 bits, which lets 32-bit levels and amounts pass
// unchanged.
AnalyticsParameter Text(const char* name, std::string_view value) { return {name, std::string(value)}; }
AnalyticsParameter Int(const char* name, std::int64_t value) { return {name, value}; }
AnalyticsParameter Real(const char* name, double value) { return {name, value}; }

// Dereferences the service with no check of its own, so ManagerData must be registered before a
// method that uses this runs; a true initCompleted does not prove that.
ManagerData& Data() { return *ServiceLocator::GetService<ManagerData>(); }

// Plain conversion every time; the numbered one for the first three of each format per install.
void Conversion(event_name plain, event_name numbered, std::int32_t& counter) {
  AnalyticsSink::LogEvent(Name(plain));
  // The counter is a reference into ManagerData, so the increment outlasts this call. It is raised
  // before the name is built, so suffixes start at 1: a counter of 2 becomes 3 and sends the
  // suffix 3, and from then on only the plain event goes out.
  if (counter <= 2) {
    counter += 1;
    AnalyticsSink::LogEvent(std::string(Name(numbered)) + std::to_string(counter));
  }
}

}  // namespace

void ManagerFirebaseAnalytics::Initialize() {
  // The session is set before the flag opens the other methods, so their events follow it. Without
  // ManagerData the session is left unset, yet tracking is still switched on.
  if (ServiceLocator::ServiceAvailable<ManagerData>()) AnalyticsSink::SetSession(Data().session);
  initCompleted = true;
}

void ManagerFirebaseAnalytics::TrackPlay(level_result levelResult) {
  if (!initCompleted) return;
  AnalyticsSink::LogEvent(Name(event_name::track_play),
                          Params{Text("category", Name(category::scene_play)), Int("level", Data().currentLevel),
                                 Text("level_result", Name(levelResult))});
}

void ManagerFirebaseAnalytics::TrackAd(UI::UiName uiName, ad_format adFormat, const std::string& adResult) {
  if (!initCompleted) return;
  // The result arrives as text and is sent unchanged; a caller holding the ad library's
  // enumeration can map it with ConvertAdResult first.
  AnalyticsSink::LogEvent(Name(event_name::track_ad),
                          Params{Text("category", Name(ConvertUiNameToCategory(uiName))),
                                 Text("ad_format", Name(adFormat)), Text("ad_result", adResult)});
}

void ManagerFirebaseAnalytics::TrackAdImpression(UI::UiName uiName, ad_format adFormat, const std::string& network,
                                                 const std::string& unit) {
  if (!initCompleted) return;
  AnalyticsSink::LogEvent(Name(event_name::ad_impression),
                          Params{Text("network", network), Text("ad_format", Name(adFormat)), Text("unit", unit),
                                 Text("placement", Name(ConvertUiNameToCategory(uiName)))});
}

void ManagerFirebaseAnalytics::TrackSoftCurrencySink(category categoryId, double id, sink_type sinkType,
                                                     std::int32_t sinkValue, reason reasonId) {
  if (!initCompleted) return;
  // Sink and source events share one event name. What tells them apart is the parameter, sink_type
  // here and source_type in TrackSoftCurrencySource, so the two keys must stay different.
  AnalyticsSink::LogEvent(Name(event_name::track_soft_curency),
                          Params{Text("category", Name(categoryId)), Real("id", id), Text("sink_type", Name(sinkType)),
                                 Int("value", sinkValue), Text("reason", Name(reasonId))});
}

void ManagerFirebaseAnalytics::TrackSoftCurrencySource(category categoryId, double id, source_type sourceType,
                                                       std::int32_t sourceValue, reason reasonId) {
  if (!initCompleted) return;
  AnalyticsSink::LogEvent(
      Name(event_name::track_soft_curency),
      Params{Text("category", Name(categoryId)), Real("id", id), Text("source_type", Name(sourceType)),
             Int("value", sourceValue), Text("reason", Name(reasonId))});
}

void ManagerFirebaseAnalytics::TrackBooster(WeaponName weaponName, booster_result boosterResult, std::int32_t value) {
  if (!initCompleted) return;
  // Type and name both derive from the same weapon, so the caller cannot send a mismatched pair.
  // The category is fixed to the weapon dialog, wherever the call comes from.
  AnalyticsSink::LogEvent(Name(event_name::track_booster),
                          Params{Text("category", Name(category::dialog_weapon)), Int("level", Data().currentLevel),
                                 Text("booster_type", Name(GetBoosterType(weaponName))),
                                 Text("booster_name", Name(GetBoosterName(weaponName))),
                                 Text("booster_result", Name(boosterResult)), Int("value", value)});
}

void ManagerFirebaseAnalytics::TrackClick(UI::UiName uiName, const std::string& btnName) {
  // Does not look at initCompleted and reads nothing from ManagerData, so this method itself needs
  // neither to be ready.
  AnalyticsSink::LogEvent(Name(event_name::track_click), Params{Text("category", Name(ConvertUiNameToCategory(uiName))),
                                                                Text("button_name", btnName)});
}

void ManagerFirebaseAnalytics::TrackConversionPlayStart() {
  if (!initCompleted) return;
  AnalyticsSink::LogEvent("conversion_play");
}

void ManagerFirebaseAnalytics::TrackConversionPlayComplete() {
  if (!initCompleted) return;
  const std::int32_t level = Data().currentLevel;
  // Only the early levels have a completion event: level 2 sends "conversion_complete_level_2",
  // level 3 sends nothing. The level is the one current at the call, so advancing currentLevel
  // first would report the next level instead.
  if (level <= 2) AnalyticsSink::LogEvent("conversion_complete_level_" + std::to_string(level));
}

ad_result ManagerFirebaseAnalytics::ConvertAdResult(Vell::AdResult adResult) {
  switch (adResult) {
    case Vell::AdResult::Canceled:
      return ad_result::ad_cancel;
    case Vell::AdResult::Completed:
      return ad_result::ad_done;
    case Vell::AdResult::NotInitialized:
    // Several library results share one reported value: a missing configuration counts as not
    // initialized, and a capped ad counts as not loaded, so reports cannot separate them.
    case Vell::AdResult::NotConfigured:
      return ad_result::ad_not_initialized;
    case Vell::AdResult::Capped:
    case Vell::AdResult::NotLoaded:
      return ad_result::ad_not_loaded;
    case Vell::AdResult::NoInternet:
      return ad_result::ad_no_internet;
    default:
      return ad_result::ad_error;
  }
}

void ManagerFirebaseAnalytics::TrackConversionAd(ad_format adFormat) {
  if (!initCompleted) return;
  // Must be a reference: Conversion raises the counter through it, and a copy would restart the
  // numbered events at 1 on every call.
  ManagerData& data = Data();
  switch (adFormat) {
    case ad_format::interstitial:
      Conversion(event_name::conversion_complete_interstitial, event_name::conversion_complete_interstitial_times_,
                 data.adInterstitialComplete);
      break;
    case ad_format::rewarded:
      Conversion(event_name::conversion_complete_rewarded, event_name::conversion_complete_rewarded_times_,
                 data.adRewardedComplete);
      break;
    // Other ad formats have no conversion event, so they send nothing and leave both counters
    // alone.
    default:
      break;
  }
}

void ManagerFirebaseAnalytics::TrackFTUE() {
  // Only the first session reports the starting coins. Nothing here remembers that the pair was
  // sent, so a second call in that session sends it again.
  if (Data().session != 1) return;
  // Taken once and passed to both calls; calling GetId for each would give two different numbers
  // and break the match between the halves.
  const double id = GetId();
  TrackSoftCurrencySink(category::scene_home, id, sink_type::sink_free, 1, reason::FTUE);
  TrackSoftCurrencySource(category::scene_home, id, source_type::source_coins, ManagerData::kDefaultCoin, reason::FTUE);
}

double ManagerFirebaseAnalytics::GetId() {
  using namespace std::chrono;
  const auto now = engine::Time::WallClock();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  // Fills the caller's own struct, where plain localtime would return a buffer shared by the
  // process.
  localtime_r(&seconds, &local);
  // time_t carries whole seconds, so the part lost in the conversion is measured against the
  // original instant and added back below.
  const double fraction = duration<double>(now - system_clock::from_time_t(seconds)).count();
  const double sinceMidnight = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
  // At 10:15:30.25 local time the sum is 36000 + 900 + 30.25 = 36930.25; a random 500 makes the id
  // 37430.25. The time part starts again from zero at midnight.
  return sinceMidnight + engine::Random::Range(100, 999);
}

category ManagerFirebaseAnalytics::ConvertUiNameToCategory(UI::UiName uiName) {
  using UI::UiName;
  // There is no default case, so a compiler with switch warnings can point out a newly added
  // screen that has no category.
  switch (uiName) {
    case UiName::scene_loading:
      return category::scene_loading;
    case UiName::scene_home:
      return category::scene_home;
    case UiName::scene_game_play:
      return category::scene_play;
    case UiName::popup_top:
      return category::dialog_top;
    case UiName::popup_pause:
      return category::dialog_pause;
    case UiName::popup_shop:
      return category::dialog_shop;
    case UiName::popup_settings:
      return category::dialog_settings;
    case UiName::popup_confirm:
      return category::dialog_confirm;
    case UiName::popup_weapon:
      return category::dialog_weapon;
    case UiName::popup_victory:
      return category::dialog_victory;
    case UiName::popup_defeat:
      return category::dialog_defeat;
    case UiName::popup_rate:
      return category::dialog_rate;
    case UiName::popup_gameover:
      return category::dialog_gameover;
    case UiName::popup_heal:
      return category::dialog_heal;
  }
  // Reached only by a value not listed above, which is then reported under the same category as
  // popup_top.
  return category::dialog_top;
}

booster_type ManagerFirebaseAnalytics::GetBoosterType(WeaponName w) {
  // Only the two guns count as ranged. A weapon added to the enumeration is reported as melee
  // until it is named here.
  return w == WeaponName::pistol || w == WeaponName::machinegun ? booster_type::booster_range_wp
                                                                : booster_type::booster_melee_wp;
}

booster_name ManagerFirebaseAnalytics::GetBoosterName(WeaponName w) {
  switch (w) {
    case WeaponName::pistol:
      return booster_name::pistol;
    case WeaponName::machinegun:
      return booster_name::machine_gun;
    case WeaponName::kick_and_punch:
      return booster_name::player_kick_punch;
    case WeaponName::pipe:
      return booster_name::pipe;
    case WeaponName::mechete:
      return booster_name::mechete;
    case WeaponName::axe:
      return booster_name::axe;
  }
  // A value without a case is reported as the bare-handed attack, so a new weapon needs its own
  // case to show up under its own name.
  return booster_name::player_kick_punch;
}

}  // namespace Grimwick::Manager
