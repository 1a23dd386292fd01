/*
 * Moves string values through three maps: a fetch fills the fetched map, an activation copies that
 * into the active map and queues it for disk, and lookups read active before defaults. The
 * constructor loads what an earlier launch stored, so it precedes all of these. Fetch and
 * activation both wait before acting and work on the shared state, not on the client object.
 */
#include "game/services/RemoteConfigClient.h"

#include <cerrno>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "async/Delay.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/files/BackgroundWriter.h"
#include "engine/files/FileError.h"
#include "engine/files/Files.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonSyntax.h"

namespace Grimwick::Manager {

namespace {

// Values of a stored or served record; anything but an object of strings is refused whole.
constexpr std::size_t kMaxRecordBytes = 1 << 20;

// The path also serves as the source name in error texts. Files are read up to 1,048,576 bytes,
// and the stored and the served record go through the same checks.
std::map<std::string, std::string> ReadRecord(const std::string& path) {
  return RemoteConfigClient::ParseRecord(engine::Files::ReadRegular(path, kMaxRecordBytes), path);
}

// The flag is created on first use, so it can be set before any client exists, and it covers all
// clients in the process.
bool& OfflineFlag() {
  static bool offline = false;
  return offline;
}

std::string DataFile(const char* name) {
  return (std::filesystem::path(engine::Application::persistentDataPath()) / name).string();
}

}  // namespace

std::map<std::string, std::string> RemoteConfigClient::ParseRecord(const std::string& text, const std::string& source) {
  nlohmann::json json;
  try {
    json = engine::ParseJson(text);
  } catch (const engine::JsonError& error) {
    throw std::runtime_error(source + ": not valid JSON (" + error.what() + ")");
  }
  if (!json.is_object()) throw std::runtime_error(source + ": not a JSON object");
  std::map<std::string, std::string> values;
  for (const auto& [key, value] : json.items()) {
    // One wrong value rejects the record: {"a":"1","b":2} throws at b and the caller gets nothing,
    // not even a. An empty object passes and gives an empty map.
    if (!value.is_string()) {
      throw std::runtime_error(engine::JsonReader::Message(source + ": " + key, "expected a string", &text));
    }
    values[key] = value.get<std::string>();
  }
  return values;
}

void RemoteConfigClient::SetOffline(bool offline) { OfflineFlag() = offline; }

bool RemoteConfigClient::Offline() { return OfflineFlag(); }

RemoteConfigClient::RemoteConfigClient() {
  const std::string path = DataFile(kActiveFile);
  // An activation earlier in this process may still be writing this file; waiting first keeps the
  // read from seeing the old content and the cleanup from meeting a write in progress.
  engine::BackgroundWriter::Shared().Wait(path);
  engine::Files::RemoveStaleTemporaries(path);
  std::error_code missing;
  // A missing file is the normal first launch, so it returns without logging. The link itself is
  // examined, so a dangling link still goes on to the read.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, missing))) return;
  try {
    _state->active = ReadRecord(path);
  } catch (const engine::FileError& error) {
    // Out of reach (a FIFO, a device, no permission) is not the same as damaged: it is kept as it is.
    _state->keepStored = error.Code() != ENOENT;
    engine::Log::Error(std::string("remote config: stored values ignored: ") + error.what() +
                       (_state->keepStored ? "; later activations are not kept over it" : ""));
  } catch (const std::exception& error) {
    // Damaged content leaves keepStored false, so the next activation may replace the file.
    engine::Log::Error(std::string("remote config: stored values ignored: ") + error.what());
  }
}

async::Task<void> RemoteConfigClient::SetDefaultsAsync(std::map<std::string, std::string> defaults) {
  // Replaces the earlier defaults as a whole; nothing is merged.
  _state->defaults = std::move(defaults);
  co_return;
}

// Passes the shared state rather than this, so a fetch still waiting stays valid after the client
// is destroyed. The expiry is ignored: each fetch reads the file again.
async::Task<void> RemoteConfigClient::FetchAsync(double /*cacheExpirationSeconds*/) { return Fetch(_state); }

async::Task<void> RemoteConfigClient::Fetch(std::shared_ptr<State> state) {
  co_await async::Delay(kFetchLatencyMs);
  const std::string path = DataFile(kServerFile);
  // Checked after the delay, so going offline during the wait also fails the fetch.
  if (OfflineFlag() || !std::filesystem::exists(path))
    throw std::runtime_error("remote config: fetch failed: no connection");
  try {
    // Assigned only once the record has parsed, so a failed fetch keeps the values of an earlier
    // good one.
    state->fetched = ReadRecord(path);
  } catch (const std::exception& error) {
    throw std::runtime_error(std::string("remote config: fetch failed: ") + error.what());
  }
  state->hasFetched = true;
}

async::Task<bool> RemoteConfigClient::ActivateAsync() { return Activate(_state); }

async::Task<bool> RemoteConfigClient::Activate(std::shared_ptr<State> state) {
  // Activation finishes later than the call, as the real client's does.
  co_await async::Delay(1);
  // Without a successful fetch, the active values and the stored file stay untouched.
  if (!state->hasFetched) co_return false;
  if (state->keepStored) {
    engine::Log::Error(
        "remote config: activated values not kept: the stored file could not be read and stays as it is");
  } else {
    engine::BackgroundWriter::Shared().Replace(DataFile(kActiveFile), nlohmann::json(state->fetched).dump());
  }
  // Happens even when the file is not written, so the values hold for this run. The map is
  // replaced whole: a key absent from the fetch falls back to its default.
  state->active = state->fetched;
  co_return true;
}

std::optional<std::string> RemoteConfigClient::FetchedString(const std::string& key) const {
  if (!_state->hasFetched) return std::nullopt;
  auto it = _state->fetched.find(key);
  // A key the server left out looks the same as no fetch, while a served empty string is returned
  // as a value.
  if (it == _state->fetched.end()) return std::nullopt;
  return it->second;
}

std::string RemoteConfigClient::GetString(const std::string& key) const {
  // An active value wins even when it is empty; the default is used only if the key is absent.
  if (auto it = _state->active.find(key); it != _state->active.end()) return it->second;
  if (auto it = _state->defaults.find(key); it != _state->defaults.end()) return it->second;
  return "";
}

}  // namespace Grimwick::Manager
