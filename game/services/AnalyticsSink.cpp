#include "game/services/AnalyticsSink.h"

#include <chrono>
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/files/Files.h"

namespace Grimwick::Manager {

namespace {

struct SinkState {
  std::string path;
  std::int32_t session = 0;
  std::string pending;  // whole lines, each ending in '\n'
  std::size_t pendingCount = 0;
  bool warned = false;
};

SinkState& State() {
  static SinkState state;
  return state;
}

double Now() {
  using namespace std::chrono;
  return duration<double>(engine::Time::WallClock().time_since_epoch()).count();
}

void Append(nlohmann::ordered_json line) {
  SinkState& s = State();
  // Replacement keeps a stray byte that is not UTF-8 (a button name from a file) from losing the event.
  s.pending += line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  s.pending += '\n';
  if (++s.pendingCount >= AnalyticsSink::kBatch) AnalyticsSink::Flush();
}

nlohmann::ordered_json Header(std::string_view name) {
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["time"] = Now();
  line["session"] = State().session;
  line["event"] = std::string(name);
  return line;
}

}  // namespace

void AnalyticsSink::SetPath(std::string path) { State().path = std::move(path); }

std::string AnalyticsSink::Path() {
  const SinkState& s = State();
  if (!s.path.empty()) return s.path;
  const std::string& folder = engine::Application::persistentDataPath();
  return folder.empty() ? std::string(kFileName) : folder + "/" + kFileName;
}

void AnalyticsSink::SetSession(std::int32_t session) { State().session = session; }

void AnalyticsSink::LogEvent(std::string_view name) {
  nlohmann::ordered_json line = Header(name);
  line["params"] = nlohmann::ordered_json::array();
  Append(std::move(line));
}

void AnalyticsSink::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json line = Header(name);
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const AnalyticsParameter& p : parameters) {
    nlohmann::ordered_json entry = {{"name", p.name}};
    if (const auto* text = std::get_if<std::string>(&p.value)) entry["text"] = *text;
    if (const auto* integer = std::get_if<std::int64_t>(&p.value)) entry["int"] = *integer;
    if (const auto* real = std::get_if<double>(&p.value)) entry["double"] = *real;
    list.push_back(std::move(entry));
  }
  line["params"] = std::move(list);
  Append(std::move(line));
}

void AnalyticsSink::Flush() {
  SinkState& s = State();
  if (s.pending.empty()) return;
  const std::string path = Path();
  try {
    engine::Files::AppendLines(path, s.pending);
  } catch (const std::exception& e) {
    if (!s.warned) engine::Log::Warning(std::string("analytics: events dropped: ") + e.what());
    s.warned = true;
  }
  s.pending.clear();
  s.pendingCount = 0;
}

std::size_t AnalyticsSink::Pending() { return State().pendingCount; }

void AnalyticsSink::Reset() { State() = SinkState{}; }

}  // namespace Grimwick::Manager
