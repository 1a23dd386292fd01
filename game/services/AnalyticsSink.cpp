#include "game/services/AnalyticsSink.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/files/BackgroundWriter.h"

namespace Grimwick::Manager {

namespace {

struct SinkState {
  std::string path;
  std::int32_t session = 0;
  std::string pending;  // whole lines, each ending in '\n'
  std::size_t pendingCount = 0;
  int held = 0;  // open Held objects
};

SinkState& State() {
  static SinkState state;
  return state;
}

double Now() {
  using namespace std::chrono;
  return duration<double>(engine::Time::WallClock().time_since_epoch()).count();
}

// The writer appends on its own thread, creating the folder on a first start, and keeps a batch it
// could not write for the next try.
void HandOver() {
  SinkState& s = State();
  if (s.pending.empty()) return;
  engine::BackgroundWriter::Shared().Append(AnalyticsSink::Path(), std::move(s.pending), s.pendingCount,
                                            AnalyticsSink::kMaxQueued);
  s.pending.clear();
  s.pendingCount = 0;
}

void Append(nlohmann::ordered_json line) {
  SinkState& s = State();
  if (s.held > 0) return;
  // Replacement keeps a stray byte that is not UTF-8 (a button name from a file) from losing the event.
  s.pending += line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  s.pending += '\n';
  if (++s.pendingCount >= AnalyticsSink::kBatch) HandOver();
}

nlohmann::ordered_json Header(std::string_view name) {
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  // Stamped when logged, not when written, so batching does not shift event times; the ordered
  // object keeps the keys in this order.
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

AnalyticsSink::Held::Held() { ++State().held; }
AnalyticsSink::Held::~Held() { --State().held; }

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
    // The variant holds one kind, so one of these three tests matches and its key tells the reader
    // the type: 5 as an integer gives "int":5, as a double "double":5.0.
    if (const auto* text = std::get_if<std::string>(&p.value)) entry["text"] = *text;
    if (const auto* integer = std::get_if<std::int64_t>(&p.value)) entry["int"] = *integer;
    if (const auto* real = std::get_if<double>(&p.value)) entry["double"] = *real;
    list.push_back(std::move(entry));
  }
  line["params"] = std::move(list);
  Append(std::move(line));
}

bool AnalyticsSink::Flush() {
  HandOver();
  return engine::BackgroundWriter::Shared().Wait(Path());
}

std::size_t AnalyticsSink::Pending() { return State().pendingCount; }

void AnalyticsSink::Reset() {
  // A sink the last test (or run) handed over is written before the next one starts, so no line lands late.
  engine::BackgroundWriter::Shared().WaitAll();
  const int held = State().held;  // a hold outlives a reset, so its end is counted right
  State() = SinkState{};
  State().held = held;
}

}  // namespace Grimwick::Manager
