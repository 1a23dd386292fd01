#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "tools/grimwick-report/AnalyticsEvent.h"
#include "tools/grimwick-report/BoundedTable.h"

namespace GrimwickTools {

// The sums of any number of analytics sinks, fed one sink at a time and one event at a time: the
// level funnel, where coins came from and went (per reason and over the session), how ads went per
// format and network, ad impressions, and session lengths. Memory depends on the number of distinct
// names and sinks, never on the number of events: every table is bounded, and a sink's sessions are
// folded into the histograms when the sink ends (or when too many are open at once).
class AnalyticsReport {
 public:
  static constexpr std::size_t kMaxRows = 256;     // per table of names (reasons, formats, networks)
  static constexpr std::size_t kMaxLevels = 1000;  // distinct levels in the funnel
  static constexpr std::size_t kLabelBytes = 64;   // a name longer than that is cut
  static constexpr std::size_t kShownBadLines = 20;
  static constexpr std::size_t kOpenSessions = 64;  // per sink

  struct Funnel {
    std::int64_t starts = 0, wins = 0, fails = 0, quits = 0, revives = 0;
  };
  struct Flow {
    std::int64_t events = 0, amount = 0;
    bool saturated = false;  // the amount stopped at the 64-bit limit
    std::string AmountText() const;  // the amount as both reports print it
  };
  enum AdOutcome { Requested, Shown, Cancelled, Failed, NotLoaded, NoInternet, Capped, NotInitialized, OtherOutcome };
  static constexpr std::size_t kAdOutcomes = 9;
  static const std::array<const char*, kAdOutcomes>& AdOutcomeNames();
  struct AdResults {
    std::array<std::int64_t, kAdOutcomes> counts{};
  };
  // Coins earned (source_coins) and spent (sink_coins), by minutes since the session's first event.
  static constexpr std::size_t kCoinBuckets = 7;
  static const std::array<const char*, kCoinBuckets>& CoinBucketNames();
  struct CoinBucket {
    Flow earned, spent;
  };
  static constexpr std::size_t kLengthBuckets = 6;
  static const std::array<const char*, kLengthBuckets>& LengthBucketNames();
  static constexpr std::size_t kLevelBuckets = 8;
  static const std::array<const char*, kLevelBuckets>& LevelBucketNames();
  struct Sessions {
    std::int64_t count = 0;
    std::int64_t timed = 0;  // sessions with a time, the ones the lengths are over
    double totalSeconds = 0, longestSeconds = 0;
    std::array<std::int64_t, kLengthBuckets> lengths{};
    std::array<std::int64_t, kLevelBuckets> levels{};  // level starts per session
  };
  struct BadLine {
    std::size_t sink;  // index into Sinks()
    std::int64_t line;
    std::string why;
  };
  struct Sink {
    std::string path;
    std::int64_t events = 0, badLines = 0;
    std::string error;  // why it could not be read (to the end), empty when it could
  };

  using CoinKey = std::tuple<std::string, std::string, std::string>;  // ("sink"|"source", type, reason)
  // (format, network, event): the game's track_ad and the library's vell_ad may both report one show,
  // so they keep rows of their own rather than count it twice.
  using AdKey = std::tuple<std::string, std::string, std::string>;
  using ImpressionKey = std::pair<std::string, std::string>;          // (network, format)

  // A sink is read between BeginSink and EndSink; its events and bad lines go in between.
  void BeginSink(const std::string& path);
  // Null when the event was taken; otherwise why it cannot be (the caller counts it as a bad line).
  const char* AddEvent(const AnalyticsEvent& event);
  void AddBadLine(std::int64_t line, std::string why);
  // `error`: why the sink could not be read to its end (empty when it could).
  void EndSink(const std::string& error);

  std::int64_t Events() const { return _events; }
  std::int64_t BadLines() const { return _badLines; }
  const std::vector<BadLine>& ShownBadLines() const { return _shownBadLines; }
  const std::vector<Sink>& Sinks() const { return _sinks; }
  const BoundedTable<std::int64_t, Funnel>& Levels() const { return _funnel; }
  const BoundedTable<CoinKey, Flow>& Coins() const { return _coins; }
  const std::array<CoinBucket, kCoinBuckets>& CoinsOverSession() const { return _coinTimeline; }
  const BoundedTable<AdKey, AdResults>& Ads() const { return _ads; }
  const BoundedTable<ImpressionKey, std::int64_t>& Impressions() const { return _impressions; }
  const Sessions& SessionFigures() const { return _sessions; }

 private:
  struct Span {
    double first = 0, last = 0;
    bool timed = false;
    std::int64_t levelStarts = 0;
  };

  static void Add(Flow& flow, std::int64_t amount);
  static std::string Label(std::optional<std::string_view> text);
  void AddPlay(const AnalyticsEvent& event, Span* span);
  void AddCoins(const AnalyticsEvent& event, Span* span);
  void AddAd(const AnalyticsEvent& event, std::string_view formatName, std::string_view resultName);
  void AddImpression(const AnalyticsEvent& event);
  Span* SessionOf(const AnalyticsEvent& event);
  void Fold(const Span& span);

  BoundedTable<std::int64_t, Funnel> _funnel{kMaxLevels};
  BoundedTable<CoinKey, Flow> _coins{kMaxRows};
  std::array<CoinBucket, kCoinBuckets> _coinTimeline{};
  BoundedTable<AdKey, AdResults> _ads{kMaxRows};
  BoundedTable<ImpressionKey, std::int64_t> _impressions{kMaxRows};
  Sessions _sessions;
  std::map<std::int64_t, Span> _openSessions;  // of the sink being read
  std::int64_t _events = 0;
  std::int64_t _badLines = 0;
  std::vector<BadLine> _shownBadLines;
  std::vector<Sink> _sinks;
};

}  // namespace GrimwickTools
