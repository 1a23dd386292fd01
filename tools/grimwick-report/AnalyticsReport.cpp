/*
 * Sorts analytics events into bounded tables and histograms that the reports read afterwards. Each
 * sink is fed as BeginSink, then AddEvent or AddBadLine per line, then EndSink; AddEvent brings
 * the event's session up to date through SessionOf, then passes the event to the handler for its
 * name. Coins are placed by the time since their session began, so that order matters. Fold moves
 * a session's span into the totals when its sink ends or its place is needed; until then
 * SessionFigures does not include it.
 */
#include "tools/grimwick-report/AnalyticsReport.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tools/grimwick-report/PrintableText.h"

namespace GrimwickTools {

namespace {

// Upper bounds of the buckets, the last one open.
constexpr std::array<double, AnalyticsReport::kCoinBuckets - 1> kCoinMinutes = {1, 2, 5, 10, 20, 40};
// One bound fewer than there are buckets; LengthBucketNames spells out the same bounds, so the two
// change together.
constexpr std::array<double, AnalyticsReport::kLengthBuckets - 1> kLengthMinutes = {1, 5, 15, 30, 60};

// The index of the first bound above the value, or N for the open last bucket. A value equal to a
// bound goes to the next bucket: a length of 5 minutes passes 1 and 5, stops at 15 and gives index
// 2, "5-15 min".
template <std::size_t N>
std::size_t Bucket(const std::array<double, N>& bounds, double value) {
  std::size_t i = 0;
  while (i < N && !(value < bounds[i])) ++i;
  return i;
}

// A missing or unknown result ends as OtherOutcome instead of refusing the event, so a row's
// counts add up to its events.
AnalyticsReport::AdOutcome OutcomeOf(std::string_view result) {
  using R = AnalyticsReport;
  // The game's own names (track_ad) and the services library's (vell_ad).
  if (result == "ad_start") return R::Requested;
  if (result == "ad_done" || result == "completed") return R::Shown;
  if (result == "ad_cancel" || result == "canceled") return R::Cancelled;
  if (result == "ad_error" || result == "failed") return R::Failed;
  if (result == "ad_not_loaded" || result == "not_loaded") return R::NotLoaded;
  if (result == "ad_no_internet" || result == "no_internet") return R::NoInternet;
  if (result == "capped") return R::Capped;
  if (result == "ad_not_initialized" || result == "not_initialized" || result == "not_configured") {
    return R::NotInitialized;
  }
  return R::OtherOutcome;
}

}  // namespace

std::string AnalyticsReport::Flow::AmountText() const {
  return std::to_string(amount) + (saturated ? " (saturated)" : "");
}

// In the order of the AdOutcome enum, whose values index both this list and AdResults::counts.
const std::array<const char*, AnalyticsReport::kAdOutcomes>& AnalyticsReport::AdOutcomeNames() {
  static const std::array<const char*, kAdOutcomes> names = {
      "requested", "shown", "cancelled", "failed", "not loaded", "no internet", "capped", "not initialized", "other"};
  return names;
}

const std::array<const char*, AnalyticsReport::kCoinBuckets>& AnalyticsReport::CoinBucketNames() {
  static const std::array<const char*, kCoinBuckets> names = {"0-1 min",   "1-2 min",   "2-5 min", "5-10 min",
                                                              "10-20 min", "20-40 min", "40+ min"};
  return names;
}

const std::array<const char*, AnalyticsReport::kLengthBuckets>& AnalyticsReport::LengthBucketNames() {
  static const std::array<const char*, kLengthBuckets> names = {"< 1 min",   "1-5 min",   "5-15 min",
                                                                "15-30 min", "30-60 min", "60+ min"};
  return names;
}

const std::array<const char*, AnalyticsReport::kLevelBuckets>& AnalyticsReport::LevelBucketNames() {
  static const std::array<const char*, kLevelBuckets> names = {"0", "1", "2", "3", "4", "5", "6-10", "11+"};
  return names;
}

// Once the sum has hit a limit it stays there, since a later amount of the other sign would give a
// number that looks exact but is not; events are still counted.
void AnalyticsReport::Add(Flow& flow, std::int64_t amount) {
  ++flow.events;
  if (flow.saturated) return;
  if (__builtin_add_overflow(flow.amount, amount, &flow.amount)) {
    flow.amount = amount > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    flow.saturated = true;
  }
}

std::string AnalyticsReport::Label(std::optional<std::string_view> text) {
  if (!text) return "?";
  return PrintableText(*text, kLabelBytes);
}

// Session numbers count only within one sink, so no span is carried over. Spans still open here
// are dropped uncounted, which is why EndSink has to come first.
void AnalyticsReport::BeginSink(const std::string& path) {
  _sinks.push_back(Sink{path, 0, 0, ""});
  _openSessions.clear();
}

void AnalyticsReport::EndSink(const std::string& error) {
  for (const auto& [session, span] : _openSessions) Fold(span);
  _openSessions.clear();
  if (!_sinks.empty()) _sinks.back().error = error;
}

void AnalyticsReport::AddBadLine(std::int64_t line, std::string why) {
  ++_badLines;
  if (!_sinks.empty()) ++_sinks.back().badLines;
  if (_shownBadLines.size() < kShownBadLines) {
    _shownBadLines.push_back(BadLine{_sinks.empty() ? 0 : _sinks.size() - 1, line, std::move(why)});
  }
}

// Finds or opens the event's session and widens its span by the event's time. The pointer holds
// until the next call, which may fold and erase that session. An event without a session gives
// null but still counts in the tables that need none.
AnalyticsReport::Span* AnalyticsReport::SessionOf(const AnalyticsEvent& event) {
  if (!event.session) return nullptr;
  auto it = _openSessions.find(*event.session);
  if (it == _openSessions.end()) {
    // Sessions follow one another in a sink; one that has not been heard of for a while is over.
    if (_openSessions.size() == kOpenSessions) {
      // The map is ordered by session number, so the lowest one goes, not the one silent longest.
      // If it turns up again it opens a new span and is counted a second time.
      Fold(_openSessions.begin()->second);
      _openSessions.erase(_openSessions.begin());
    }
    it = _openSessions.emplace(*event.session, Span{}).first;
  }
  Span& span = it->second;
  if (event.time) {
    if (!span.timed) {
      span.first = span.last = *event.time;
      span.timed = true;
    } else {
      span.first = std::min(span.first, *event.time);
      span.last = std::max(span.last, *event.time);
    }
  }
  return &span;
}

void AnalyticsReport::Fold(const Span& span) {
  ++_sessions.count;
  const std::int64_t starts = span.levelStarts;
  // 0 to 5 starts are their own index, 6 to 10 share index 6, more is 7: a session of 8 starts
  // lands in "6-10".
  _sessions.levels[starts <= 5 ? static_cast<std::size_t>(starts) : starts <= 10 ? 6 : 7] += 1;
  if (!span.timed) return;
  // A clock that jumped by centuries is not a session length to average.
  const double seconds = std::min(span.last - span.first, 1e9);
  ++_sessions.timed;
  _sessions.totalSeconds += seconds;
  _sessions.longestSeconds = std::max(_sessions.longestSeconds, seconds);
  ++_sessions.lengths[Bucket(kLengthMinutes, seconds / 60)];
}

const char* AnalyticsReport::AddEvent(const AnalyticsEvent& event) {
  const std::string& name = event.name;
  // Checked before SessionOf, so a refused event leaves no session behind and AddPlay can use both
  // values unchecked.
  if (name == "track_play" && (!event.Int("level") || !event.Text("level_result"))) {
    return "track_play without its level or result";
  }
  Span* span = SessionOf(event);
  if (name == "track_play") {
    AddPlay(event, span);
  } else if (name == "track_soft_curency") {
    AddCoins(event, span);
  } else if (name == "track_ad") {
    AddAd(event, "ad_format", "ad_result");
  } else if (name == "vell_ad") {
    AddAd(event, "format", "result");
  } else if (name == "ad_impression") {
    AddImpression(event);
  }
  ++_events;
  if (!_sinks.empty()) ++_sinks.back().events;
  return nullptr;
}

void AnalyticsReport::AddPlay(const AnalyticsEvent& event, Span* span) {
  const auto level = event.Int("level");
  const auto result = event.Text("level_result");
  // The row is made before the result is looked at, so an unknown result can still bring up a
  // level of zeros.
  Funnel& f = _funnel[*level];
  if (*result == "level_start") {
    ++f.starts;
    if (span) ++span->levelStarts;
  } else if (*result == "level_completed") {
    ++f.wins;
  } else if (*result == "level_fail") {
    ++f.fails;
  } else if (*result == "level_quit") {
    ++f.quits;
  } else if (*result == "level_revive") {
    ++f.revives;
  }
}

void AnalyticsReport::AddCoins(const AnalyticsEvent& event, Span* span) {
  const std::string reason = Label(event.Text("reason"));
  const std::int64_t value = event.Int("value").value_or(0);
  const auto sink = event.Text("sink_type");
  // An event with both types is counted once, as a sink.
  const auto source = sink ? std::nullopt : event.Text("source_type");
  if (!sink && !source) return;
  Add(_coins[{sink ? "sink" : "source", Label(sink ? sink : source), reason}], value);

  const bool earned = source && *source == "source_coins";
  const bool spent = sink && *sink == "sink_coins";
  if ((!earned && !spent) || !span || !span->timed || !event.time) return;
  // The start is the earliest time read so far. With a first event at 1000 s, coins at 1300 s are
  // 5 minutes in and go to "5-10 min"; an earlier event read later does not move them.
  const double minutes = std::max(0.0, *event.time - span->first) / 60;
  CoinBucket& bucket = _coinTimeline[Bucket(kCoinMinutes, minutes)];
  Add(earned ? bucket.earned : bucket.spent, value);
}

void AnalyticsReport::AddAd(const AnalyticsEvent& event, std::string_view formatName, std::string_view resultName) {
  const auto network = event.Text("network");
  AdResults& results = _ads[{Label(event.Text(formatName)), network ? Label(network) : std::string("-"), event.name}];
  ++results.counts[OutcomeOf(event.Text(resultName).value_or(""))];
}

}  // namespace GrimwickTools

namespace GrimwickTools {

// The plain names win over the ad_ ones; with neither, Label gives "?" and the impression still
// counts.
void AnalyticsReport::AddImpression(const AnalyticsEvent& event) {
  auto network = event.Text("network");
  if (!network) network = event.Text("ad_network");
  auto format = event.Text("format");
  if (!format) format = event.Text("ad_format");
  ++_impressions[{Label(network), Label(format)}];
}

}  // namespace GrimwickTools
