/*
 * Renders a finished AnalyticsReport as one HTML page with its styles and charts inside it. Render
 * writes the head and then calls one function per section, each of which appends to the same
 * stream. A section first gathers its rows into chart groups, whose values stand in the same order
 * as the series that name and colour them, and draws the chart from those; the funnel and ad
 * tables are printed from the same groups. The report is only read, and its last sink must have
 * ended, or the sessions still open are left out of the figures.
 */
#include "tools/grimwick-report/HtmlReport.h"

#include <iomanip>
#include <sstream>

#include "tools/grimwick-report/PrintableText.h"
#include "tools/grimwick-report/SvgChart.h"

namespace GrimwickTools {

namespace {

using Series = SvgChart::Series;
using Group = SvgChart::Group;

// Goes into the page unescaped. The class names are also the ones the sections below write, and
// .chart, .axis, .value and .grid style the charts, so renaming one here means renaming it where
// it is written.
const char* const kStyle = R"(
body{margin:0;background:#f3f4f8;color:#1d2130;font:14px/1.4 "DejaVu Sans",system-ui,sans-serif}
header{background:#1c1f2b;color:#fff;padding:18px 32px;border-bottom:4px solid #ffd54a}
header h1{margin:0;font-size:24px}header p{margin:4px 0 0;color:#c8cbd8}
main{padding:16px 32px;display:grid;grid-template-columns:repeat(auto-fit,minmax(560px,1fr));gap:16px}
section{background:#fff;border-radius:8px;box-shadow:0 1px 3px #0002;padding:12px 16px;overflow-x:auto}
section.wide{grid-column:1/-1}
h2{font-size:17px;margin:4px 0 8px}h3{font-size:14px;margin:12px 0 4px;color:#555b70}
.chart text{font:12px "DejaVu Sans",sans-serif;fill:#1d2130}.chart .axis{fill:#777c90;font-size:11px}
.chart .value{font-size:9px;fill:#454a5e}.chart .grid{stroke:#e3e5ee}
section:not(.wide) .chart{max-width:100%;height:auto}
table{border-collapse:collapse;margin-top:8px;font-size:12px}
th,td{padding:2px 8px;text-align:right;border-bottom:1px solid #eceef4}th{color:#555b70;font-weight:600}
td.name,th.name{text-align:left}.figures{display:flex;gap:24px;margin:4px 0 8px}
.figure b{display:block;font-size:22px}.bad{color:#b8241c}
)";

// The order is that of the values Funnel puts in each group: starts, wins, fails, quits, revives.
// The table headings come from here as well.
const std::vector<Series>& FunnelSeries() {
  static const std::vector<Series> series = {
      {"starts", "#4e79a7"}, {"wins", "#59a14f"}, {"fails", "#e15759"}, {"quits", "#f28e2b"}, {"revives", "#b07aa1"}};
  return series;
}

const std::vector<Series>& AdSeries() {
  static const std::vector<Series> series = [] {
    // One colour per AdOutcome, in the enum's order. The loop runs to kAdOutcomes, so a new
    // outcome needs a colour here too, or the loop reads past the end of this list.
    const char* const colours[] = {"#9aa3b8", "#59a14f", "#edc948", "#e15759", "#f28e2b",
                                   "#76b7b2", "#4e79a7", "#b07aa1", "#bab0ac"};
    std::vector<Series> list;
    for (std::size_t i = 0; i < AnalyticsReport::kAdOutcomes; ++i) {
      list.push_back({AnalyticsReport::AdOutcomeNames()[i], colours[i]});
    }
    return list;
  }();
  return series;
}

// Labels hold names taken from the sinks, so they go through here before they are written into the
// markup.
std::string E(std::string_view text) { return SvgChart::Escape(text); }

void Figure(std::ostream& out, const std::string& value, const std::string& what) {
  out << "<div class=\"figure\"><b>" << E(value) << "</b>" << E(what) << "</div>";
}

void Funnel(std::ostream& out, const AnalyticsReport& report) {
  out << "<section class=\"wide\" id=\"funnel\"><h2>Level funnel</h2>";
  std::vector<Group> groups;
  // Also used for the shared row of a full table, so that its levels look like one more level. The
  // values must keep the order of FunnelSeries, and the win rate below relies on starts being
  // first and wins second.
  const auto add = [&groups](const std::string& label, const AnalyticsReport::Funnel& f) {
    groups.push_back({label, {f.starts, f.wins, f.fails, f.quits, f.revives}});
  };
  // The table is ordered by level number, so level 10 comes after level 9 and not after level 1.
  for (const auto& [level, f] : report.Levels().Rows()) add("Level " + std::to_string(level), f);
  if (report.Levels().Overflowed()) add("other levels", report.Levels().Other());
  if (groups.empty()) {
    out << "<p>No level was played.</p></section>";
    return;
  }
  out << SvgChart::Columns("funnel-chart", FunnelSeries(), groups);
  out << "<table><tr><th class=\"name\">level</th>";
  for (const auto& s : FunnelSeries()) out << "<th>" << s.name << "</th>";
  out << "<th>win rate</th></tr>";
  for (const auto& g : groups) {
    out << "<tr><td class=\"name\">" << E(g.label) << "</td>";
    for (std::int64_t v : g.values) out << "<td>" << v << "</td>";
    out << "<td>";
    // No rate without starts, which would divide by zero. 2 wins out of 3 starts print as 67%.
    // Wins and starts are counted apart, so a sink that lacks some starts can give more than 100%.
    // The number format stays set on the stream, which does no harm as the later sections write
    // only whole numbers and text to it.
    if (g.values[0] > 0) {
      out << std::fixed << std::setprecision(0) << 100.0 * static_cast<double>(g.values[1]) / static_cast<double>(g.values[0])
          << "%";
    }
    out << "</td></tr>";
  }
  out << "</table></section>";
}

void Coins(std::ostream& out, const AnalyticsReport& report) {
  out << "<section class=\"wide\" id=\"coins\"><h2>Coin economy</h2>"
      << "<h3>Coins earned (source_coins) and spent (sink_coins), by minutes into the session</h3>";
  std::vector<Group> timeline;
  // Buckets without coins are kept as zeros, so the time axis has no gaps.
  for (std::size_t i = 0; i < AnalyticsReport::kCoinBuckets; ++i) {
    const auto& bucket = report.CoinsOverSession()[i];
    timeline.push_back({AnalyticsReport::CoinBucketNames()[i], {bucket.earned.amount, bucket.spent.amount}});
  }
  out << SvgChart::Columns("coins-over-session", {{"earned", "#59a14f"}, {"spent", "#e15759"}}, timeline);

  std::vector<Group> sources, sinks;
  // The first part of the key decides the chart. A sum that stopped at the 64-bit limit is drawn
  // at that limit; only the table below marks it as saturated.
  for (const auto& [key, flow] : report.Coins().Rows()) {
    const auto& [side, type, reason] = key;
    if (side == "source") sources.push_back({type + " · " + reason, {flow.amount}});
    if (side == "sink") sinks.push_back({type + " · " + reason, {flow.amount}});
  }
  out << "<h3>Sources per reason (amounts)</h3>"
      << (sources.empty() ? "<p>None.</p>" : SvgChart::StackedRows("coin-sources", {{"amount", "#59a14f"}}, sources));
  out << "<h3>Sinks per reason (amounts)</h3>"
      << (sinks.empty() ? "<p>None.</p>" : SvgChart::StackedRows("coin-sinks", {{"amount", "#e15759"}}, sinks));
  out << "<table><tr><th class=\"name\">side</th><th class=\"name\">type</th><th class=\"name\">reason</th>"
         "<th>events</th><th>amount</th></tr>";
  for (const auto& [key, flow] : report.Coins().Rows()) {
    const auto& [side, type, reason] = key;
    out << "<tr><td class=\"name\">" << E(side) << "</td><td class=\"name\">" << E(type) << "</td><td class=\"name\">"
        << E(reason) << "</td><td>" << flow.events << "</td><td>" << E(flow.AmountText()) << "</td></tr>";
  }
  // Rows that no longer fitted are summed here without regard to side, so they cannot be put in
  // either chart and appear only in the table.
  if (report.Coins().Overflowed()) {
    out << "<tr><td class=\"name\" colspan=\"3\">other</td><td>" << report.Coins().Other().events << "</td><td>"
        << E(report.Coins().Other().AmountText()) << "</td></tr>";
  }
  out << "</table></section>";
}

void Ads(std::ostream& out, const AnalyticsReport& report) {
  out << "<section class=\"wide\" id=\"ads\"><h2>Ad results per format and network</h2>";
  std::vector<Group> rows;
  const auto add = [&rows](const std::string& label, const AnalyticsReport::AdResults& results) {
    // The counts are copied in the enum's order, which is also that of AdSeries, so each number
    // meets its own colour and heading.
    rows.push_back({label, std::vector<std::int64_t>(results.counts.begin(), results.counts.end())});
  };
  for (const auto& [key, results] : report.Ads().Rows()) {
    const auto& [format, network, event] = key;
    // Only rows that are not from track_ad name their event. A vell_ad row with format "banner"
    // and no network reads "banner · - (vell_ad)", which keeps it apart from the track_ad row for
    // the same format.
    add(format + " · " + network + (event == "track_ad" ? "" : " (" + event + ")"), results);
  }
  if (report.Ads().Overflowed()) add("other", report.Ads().Other());
  // Unlike the funnel, this does not return early: impressions are counted from another event and
  // may be there without any ad result.
  if (rows.empty()) {
    out << "<p>No ad was asked for.</p>";
  } else {
    out << SvgChart::StackedRows("ads-chart", AdSeries(), rows);
    out << "<table><tr><th class=\"name\">format · network</th>";
    for (const auto& s : AdSeries()) out << "<th>" << s.name << "</th>";
    out << "</tr>";
    for (const auto& row : rows) {
      out << "<tr><td class=\"name\">" << E(row.label) << "</td>";
      for (std::int64_t v : row.values) out << "<td>" << v << "</td>";
      out << "</tr>";
    }
    out << "</table>";
  }
  out << "<h3>Impressions per network and format</h3>";
  std::vector<Group> impressions;
  // The key is network first and format second, the other way round from the ad rows above.
  for (const auto& [key, count] : report.Impressions().Rows()) impressions.push_back({key.first + " · " + key.second, {count}});
  if (report.Impressions().Overflowed()) impressions.push_back({"other", {report.Impressions().Other()}});
  out << (impressions.empty() ? "<p>None.</p>"
                              : SvgChart::StackedRows("impressions-chart", {{"impressions", "#4e79a7"}}, impressions))
      << "</section>";
}

void Sessions(std::ostream& out, const AnalyticsReport& report) {
  const auto& s = report.SessionFigures();
  out << "<section id=\"sessions\"><h2>Session length</h2><div class=\"figures\">";
  Figure(out, std::to_string(s.count), "sessions");
  // The average is over timed sessions only, so this also guards the division. 3 timed sessions
  // with 900 seconds in all average 300, however many sessions had no time.
  if (s.timed > 0) {
    Figure(out, DurationText(s.totalSeconds / static_cast<double>(s.timed)), "on average");
    Figure(out, DurationText(s.longestSeconds), "longest");
  }
  out << "</div>";
  std::vector<Group> lengths;
  // These columns add up to the timed sessions, while those of the levels chart below add up to
  // all sessions, so the two charts can have different totals.
  for (std::size_t i = 0; i < AnalyticsReport::kLengthBuckets; ++i) {
    lengths.push_back({AnalyticsReport::LengthBucketNames()[i], {s.lengths[i]}});
  }
  out << SvgChart::Columns("session-length", {{"sessions", "#4e79a7"}}, lengths) << "</section>";
  out << "<section id=\"levels-per-session\"><h2>Levels started per session</h2>";
  std::vector<Group> levels;
  for (std::size_t i = 0; i < AnalyticsReport::kLevelBuckets; ++i) {
    levels.push_back({AnalyticsReport::LevelBucketNames()[i], {s.levels[i]}});
  }
  out << SvgChart::Columns("levels-per-session", {{"sessions", "#59a14f"}}, levels) << "</section>";
}

void BadLines(std::ostream& out, const AnalyticsReport& report) {
  bool unreadable = false;
  // A sink that could not be read may have no bad line at all, so it is looked for separately; the
  // section then appears with "0 lines skipped" and the sink's error.
  for (const auto& sink : report.Sinks()) unreadable = unreadable || !sink.error.empty();
  if (report.BadLines() == 0 && !unreadable) return;
  out << "<section class=\"wide\" id=\"bad-lines\"><h2 class=\"bad\">" << report.BadLines()
      << " lines skipped</h2><table><tr><th class=\"name\">sink</th><th>line</th><th class=\"name\">why</th></tr>";
  for (const auto& bad : report.ShownBadLines()) {
    // The path is kept as BeginSink got it, unlike the labels in the tables, so it is made
    // printable and limited here before it is escaped.
    out << "<tr><td class=\"name\">" << E(PrintableText(report.Sinks()[bad.sink].path, 512)) << "</td><td>" << bad.line
        << "</td><td class=\"name\">" << E(bad.why) << "</td></tr>";
  }
  out << "</table>";
  // The report keeps the details of the first 20 lines only. With 25 skipped this is 5, and the
  // table that follows counts all 25 by sink, including those listed above.
  const std::int64_t unshown = report.BadLines() - static_cast<std::int64_t>(report.ShownBadLines().size());
  if (unshown > 0) {
    out << "<p>" << unshown << " more; lines skipped per sink:</p><table>";
    for (const auto& sink : report.Sinks()) {
      if (sink.badLines > 0) {
        out << "<tr><td class=\"name\">" << E(PrintableText(sink.path, 512)) << "</td><td>" << sink.badLines << "</td></tr>";
      }
    }
    out << "</table>";
  }
  for (const auto& sink : report.Sinks()) {
    if (!sink.error.empty()) out << "<p class=\"bad\">" << E(PrintableText(sink.path, 512)) << ": " << E(sink.error) << "</p>";
  }
  out << "</section>";
}

}  // namespace

std::string HtmlReport::Render(const AnalyticsReport& report) {
  std::ostringstream out;
  // The policy lets the page load nothing from outside and run no script; inline styles have to be
  // allowed for the style block to work. The charset is needed for the "·" between names.
  out << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<title>Grimwick analytics</title><style>"
      << kStyle << "</style></head><body><header><h1>Grimwick analytics</h1><p>" << report.Events() << " events from "
      << report.Sinks().size() << (report.Sinks().size() == 1 ? " sink" : " sinks");
  if (report.BadLines() > 0) out << " · <span class=\"bad\">" << report.BadLines() << " lines skipped</span>";
  out << " · " << report.SessionFigures().count << " sessions</p></header><main>";
  Funnel(out, report);
  Coins(out, report);
  Ads(out, report);
  Sessions(out, report);
  BadLines(out, report);
  out << "</main></body></html>\n";
  return out.str();
}

}  // namespace GrimwickTools
