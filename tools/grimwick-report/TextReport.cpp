/*
 * Formats a finished AnalyticsReport as aligned text on a stream, only reading the report and
 * keeping no state of its own. Print starts with PrintSummary and then writes its tables one after
 * another, while PrintSummary can also be called alone, as main does after writing the HTML page.
 * Columns are lined up with stream manipulators, so a header and its rows must use the same
 * widths. Tables that can overflow end with an "other" row for what the report did not keep apart.
 */
#include "tools/grimwick-report/TextReport.h"

#include <iomanip>
#include <sstream>

#include "tools/grimwick-report/PrintableText.h"

namespace GrimwickTools {

void TextReport::PrintSummary(const AnalyticsReport& report, std::ostream& out) {
  const auto& sinks = report.Sinks();
  // A single sink is named here once, so the skipped lines below leave its path out. With none at
  // all the other branch prints "0 sinks: ".
  if (sinks.size() == 1) {
    out << PrintableText(sinks[0].path, 4096) << ": ";
  } else {
    out << sinks.size() << " sinks: ";
  }
  out << report.Events() << " events";
  if (report.BadLines() > 0) out << ", " << report.BadLines() << " lines skipped";
  out << "\n";
  for (const auto& bad : report.ShownBadLines()) {
    out << "  skipped ";
    // bad.sink is an index into the sinks list, so the two must come from the same report.
    if (sinks.size() > 1) out << PrintableText(sinks[bad.sink].path, 4096) << " ";
    out << "line " << bad.line << ": " << bad.why << "\n";
  }
  // Only some bad lines are kept with their reason. With 12 bad lines and 5 shown, this is 7, and
  // the sinks that have bad lines are named after it. The cast keeps the subtraction signed.
  const std::int64_t unshown = report.BadLines() - static_cast<std::int64_t>(report.ShownBadLines().size());
  if (unshown > 0) {
    out << "  ... and " << unshown << " more:";
    for (const auto& sink : sinks) {
      if (sink.badLines > 0) out << " " << PrintableText(sink.path, 4096) << " (" << sink.badLines << ")";
    }
    out << "\n";
  }
  for (const auto& sink : sinks) {
    if (!sink.error.empty()) out << "  not read to the end: " << PrintableText(sink.path, 4096) << ": " << sink.error << "\n";
  }
}

void TextReport::Print(const AnalyticsReport& report, std::ostream& out) {
  PrintSummary(report, out);

  out << "\nLevel funnel\n"
      << std::setw(8) << "level" << std::setw(8) << "starts" << std::setw(8) << "wins" << std::setw(8) << "fails"
      << std::setw(8) << "quits" << std::setw(9) << "revives"
      << "\n";
  // The level is passed as text so that the "other" row can share the layout. The widths here
  // repeat those of the header, 8 for each column and 9 for revives.
  const auto funnelRow = [&out](const std::string& level, const AnalyticsReport::Funnel& f) {
    out << std::setw(8) << level << std::setw(8) << f.starts << std::setw(8) << f.wins << std::setw(8) << f.fails
        << std::setw(8) << f.quits << std::setw(9) << f.revives << "\n";
  };
  for (const auto& [level, f] : report.Levels().Rows()) funnelRow(std::to_string(level), f);
  if (report.Levels().Overflowed()) funnelRow("other", report.Levels().Other());
  if (report.Levels().Empty()) out << "  (no level played)\n";

  out << "\nCoins (sinks and sources)\n";
  const auto coinRow = [&out](const std::string& side, const std::string& type, const std::string& reason,
                              const AnalyticsReport::Flow& flow) {
    // setw holds for one output only, but std::left stays on the stream, so std::right is put back
    // before the numbers. Without it the figures here and in later tables would be left-aligned.
    out << "  " << std::left << std::setw(7) << side << std::setw(18) << type << std::setw(40) << reason << std::right
        << std::setw(6) << flow.events << " events " << std::setw(9) << flow.AmountText() << "\n";
  };
  for (const auto& [key, flow] : report.Coins().Rows()) {
    const auto& [side, type, reason] = key;
    coinRow(side, type, reason, flow);
  }
  // The empty type and reason are still padded to their widths, which keeps the figures in their
  // columns.
  if (report.Coins().Overflowed()) coinRow("other", "", "", report.Coins().Other());
  if (report.Coins().Empty()) out << "  (none)\n";

  out << "\nCoins over the session (minutes since its first event)\n"
      << std::setw(12) << "" << std::setw(12) << "earned" << std::setw(12) << "spent"
      << "\n";
  for (std::size_t i = 0; i < AnalyticsReport::kCoinBuckets; ++i) {
    const auto& bucket = report.CoinsOverSession()[i];
    // The space and the width of 11 together fill the 12 columns of the header, and keep a long
    // amount from touching the one before it.
    out << std::setw(12) << AnalyticsReport::CoinBucketNames()[i] << " " << std::setw(11) << bucket.earned.AmountText()
        << " " << std::setw(11) << bucket.spent.AmountText() << "\n";
  }

  out << "\nAds by format and network\n  " << std::left << std::setw(14) << "format" << std::setw(14) << "network"
      << std::setw(10) << "event" << std::right;
  for (const char* name : AnalyticsReport::AdOutcomeNames()) out << std::setw(16) << name;
  out << "\n";
  const auto adRow = [&out](const std::string& format, const std::string& network, const std::string& event,
                            const AnalyticsReport::AdResults& results) {
    out << "  " << std::left << std::setw(14) << format << std::setw(14) << network << std::setw(10) << event
        << std::right;
    // The counts are printed without names, so their order must be that of AdOutcomeNames, which
    // wrote the header.
    for (std::int64_t count : results.counts) out << std::setw(16) << count;
    out << "\n";
  };
  for (const auto& [key, results] : report.Ads().Rows()) {
    const auto& [format, network, event] = key;
    adRow(format, network, event, results);
  }
  if (report.Ads().Overflowed()) adRow("other", "", "", report.Ads().Other());
  if (report.Ads().Empty()) out << "  (none)\n";

  out << "\nAd impressions by network and format\n";
  for (const auto& [key, count] : report.Impressions().Rows()) {
    out << "  " << std::left << std::setw(20) << key.first << std::setw(24) << key.second << std::right << std::setw(8)
        << count << "\n";
  }
  if (report.Impressions().Overflowed()) {
    // 44 is the network and format columns together, 20 + 24, so the count lands under the others.
    out << "  " << std::left << std::setw(44) << "other" << std::right << std::setw(8) << report.Impressions().Other()
        << "\n";
  }
  if (report.Impressions().Empty()) out << "  (none)\n";

  const auto& sessions = report.SessionFigures();
  out << "\nSessions\n  " << sessions.count << " sessions";
  // The average is over the timed sessions, not over all of them: 10 sessions of which 4 are
  // timed, with 600 seconds in total, give 150 seconds. With no timed session the part is left
  // out, which also avoids dividing by zero.
  if (sessions.timed > 0) {
    out << ", " << DurationText(sessions.totalSeconds / static_cast<double>(sessions.timed)) << " on average, longest "
        << DurationText(sessions.longestSeconds);
  }
  out << "\n  length:";
  // Names and counts are matched by index alone, so both must keep the same bucket order.
  for (std::size_t i = 0; i < AnalyticsReport::kLengthBuckets; ++i) {
    out << "  " << AnalyticsReport::LengthBucketNames()[i] << ": " << sessions.lengths[i];
  }
  out << "\n  levels started:";
  for (std::size_t i = 0; i < AnalyticsReport::kLevelBuckets; ++i) {
    out << "  " << AnalyticsReport::LevelBucketNames()[i] << ": " << sessions.levels[i];
  }
  out << "\n";
}

}  // namespace GrimwickTools
