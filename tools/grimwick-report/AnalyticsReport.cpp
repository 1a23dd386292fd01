/*
 * Reads analytics events, one JSON object per line, and adds them up into a text report. AddLine
 * parses a line, checks its shape and updates the level funnel, the coin flows or the ad counts
 * according to the event's name; Print writes the totals gathered so far without changing them. A
 * bad line is counted and noted as skipped, and reading goes on. Events with other names count
 * towards the total alone.
 */
#include "tools/grimwick-report/AnalyticsReport.h"

#include <exception>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/json/JsonSyntax.h"

namespace GrimwickTools {

namespace {

// The named parameter's value, when it has the kind asked for.
std::optional<std::string> Text(const nlohmann::json& params, const char* name) {
  for (const auto& p : params) {
    // is_object comes first because value() throws on anything else. An entry with the right name
    // but no text is passed over, so a later one can still match.
    if (p.is_object() && p.value("name", "") == name && p.contains("text") && p["text"].is_string()) {
      return p["text"].get<std::string>();
    }
  }
  return std::nullopt;
}

std::optional<std::int64_t> Int(const nlohmann::json& params, const char* name) {
  for (const auto& p : params) {
    // A number written as 3.0 is a floating-point value to the JSON library and does not match
    // here.
    if (p.is_object() && p.value("name", "") == name && p.contains("int") && p["int"].is_number_integer()) {
      return p["int"].get<std::int64_t>();
    }
  }
  return std::nullopt;
}

}  // namespace

void AnalyticsReport::AddLine(const std::string& line, std::int64_t number) {
  // Blank lines are ignored and do not count as skipped.
  if (line.empty()) return;
  auto skip = [&](const std::string& why) {
    ++_skipped;
    // The counter takes in each skipped line, but just the first kShownSkips reasons are kept, so
    // a badly broken input cannot flood the report.
    if (_skips.size() < kShownSkips) _skips.push_back("line " + std::to_string(number) + ": " + why);
  };
  nlohmann::json event;
  try {
    event = engine::ParseJson(line);
  } catch (const std::exception& e) {
    skip(e.what());
    return;
  }
  // The order matters: contains guards each [] access, which would otherwise insert a null member
  // into the event.
  if (!event.is_object() || !event.contains("event") || !event["event"].is_string() || !event.contains("params") ||
      !event["params"].is_array()) {
    skip("not an event (needs \"event\" text and a \"params\" list)");
    return;
  }
  ++_events;
  const std::string name = event["event"].get<std::string>();
  const nlohmann::json& params = event["params"];
  if (name == "track_play") {
    const auto level = Int(params, "level");
    const auto result = Text(params, "level_result");
    if (!level || !result) {
      // Takes back the count made above, so the line appears among the skipped ones and not among
      // the events too.
      --_events;
      return skip("track_play without its level or result");
    }
    // Creates the level's row on first sight, so a level whose result matches none of the names
    // below still gets a row.
    Funnel& f = _funnel[*level];
    if (*result == "level_start")
      ++f.starts;
    else if (*result == "level_completed")
      ++f.wins;
    else if (*result == "level_fail")
      ++f.fails;
    else if (*result == "level_quit")
      ++f.quits;
    else if (*result == "level_revive")
      ++f.revives;
  } else if (name == "track_soft_curency") {
    const auto reason = Text(params, "reason").value_or("?");
    const auto value = Int(params, "value").value_or(0);
    // The sink is tried first, so an event naming both counts as a sink, and one naming neither
    // adds no flow. Two sinks of 50 with the same type and reason make one row with 2 events and
    // an amount of 100.
    if (auto sink = Text(params, "sink_type")) {
      Flow& flow = _coins[{"sink", *sink, reason}];
      ++flow.events;
      flow.amount += value;
    } else if (auto source = Text(params, "source_type")) {
      Flow& flow = _coins[{"source", *source, reason}];
      ++flow.events;
      flow.amount += value;
    }
  } else if (name == "track_ad") {
    ++_ads[{Text(params, "ad_format").value_or("?"), Text(params, "ad_result").value_or("?")}];
  }
}

void AnalyticsReport::Print(std::ostream& out) const {
  out << _events << " events";
  if (_skipped > 0) out << ", " << _skipped << " lines skipped";
  out << "\n";
  for (const std::string& s : _skips) out << "  skipped " << s << "\n";

  // The widths repeat those of the rows below, 8 five times and then 9; change both together or
  // the columns drift apart.
  out << "\nLevel funnel\n"
      << std::setw(8) << "level" << std::setw(8) << "starts" << std::setw(8) << "wins" << std::setw(8) << "fails"
      << std::setw(8) << "quits" << std::setw(9) << "revives"
      << "\n";
  for (const auto& [level, f] : _funnel) {
    out << std::setw(8) << level << std::setw(8) << f.starts << std::setw(8) << f.wins << std::setw(8) << f.fails
        << std::setw(8) << f.quits << std::setw(9) << f.revives << "\n";
  }
  if (_funnel.empty()) out << "  (no level played)\n";

  out << "\nCoins (sinks and sources)\n";
  for (const auto& [key, flow] : _coins) {
    const auto& [side, type, reason] = key;
    // std::left stays in force until std::right, so the switch back is what keeps the numbers
    // right-aligned. setw sets a minimum: a longer reason is printed in full and pushes its row to
    // the right.
    out << "  " << std::left << std::setw(7) << side << std::setw(18) << type << std::setw(40) << reason << std::right
        << std::setw(6) << flow.events << " events" << std::setw(10) << flow.amount << "\n";
  }
  if (_coins.empty()) out << "  (none)\n";

  out << "\nAds by format\n";
  for (const auto& [key, count] : _ads) {
    out << "  " << std::left << std::setw(14) << key.first << std::setw(20) << key.second << std::right << std::setw(6)
        << count << "\n";
  }
  if (_ads.empty()) out << "  (none)\n";
}

}  // namespace GrimwickTools
