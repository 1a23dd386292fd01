#include "engine/prefs/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/json/JsonSyntax.h"

namespace engine {

namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;

struct PrefsState {
  std::map<std::string, Value> entries;  // ordered, so the file reads the same from save to save
  bool loaded = false;
  bool dirty = false;
  // Set when a damaged file could be neither moved nor copied aside: saving would then destroy it.
  bool saveBlocked = false;
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

void EnsureLoaded() {
  if (!State().loaded) PlayerPrefs::Load();
}

std::string PrefsFile() { return Application::persistentDataPath() + "/prefs.json"; }

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
  return buffer;
}

// Keeps a damaged file for whoever wants to look at it, and out of the way of the next save.
void MoveAside(const std::string& file, const std::string& reason) {
  std::string target = file + ".corrupt-" + UtcStamp();
  std::error_code error;
  for (int n = 1; fs::exists(target, error); ++n) target = file + ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
  fs::rename(file, target, error);
  if (error) {
    std::error_code copyError;
    fs::copy_file(file, target, copyError);
    if (copyError) {
      State().saveBlocked = true;
      Log::Error("preferences: " + file + " is damaged (" + reason + ") and could not be moved aside (" +
                 error.message() + "); starting from defaults and not saving, so the file is kept as it is");
      return;
    }
  }
  Log::Warning("preferences: " + file + " is damaged (" + reason + "); moved to " + target +
               " and starting from defaults");
}

// Reads the entries of a prefs file; false (with a reason) for anything that is not exactly that.
bool ParseEntries(const std::string& text, std::map<std::string, Value>& entries, std::string& reason) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    reason = DescribeJsonSyntaxError(e, text);
    return false;
  }
  if (!root.is_object() || !root.contains("entries") || !root["entries"].is_object()) {
    reason = "expected {\"entries\": {...}}";
    return false;
  }
  for (auto it = root["entries"].begin(); it != root["entries"].end(); ++it) {
    const nlohmann::json& entry = it.value();
    reason = "entry \"" + it.key() + "\": expected {\"type\": \"int\"|\"float\"|\"string\", \"value\": ...}";
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string() || !entry.contains("value")) {
      return false;
    }
    const std::string type = entry["type"].get<std::string>();
    const nlohmann::json& value = entry["value"];
    if (type == "int") {
      if (!value.is_number_integer()) return false;
      if (value.is_number_unsigned() ? value.get<unsigned long long>() > std::numeric_limits<int>::max()
                                     : (value.get<long long>() < std::numeric_limits<int>::min() ||
                                        value.get<long long>() > std::numeric_limits<int>::max())) {
        return false;
      }
      entries[it.key()] = static_cast<int>(value.get<long long>());
    } else if (type == "float") {
      if (value.is_number()) {
        entries[it.key()] = static_cast<float>(value.get<double>());
      } else if (value == "nan") {
        entries[it.key()] = std::numeric_limits<float>::quiet_NaN();
      } else if (value == "inf") {
        entries[it.key()] = std::numeric_limits<float>::infinity();
      } else if (value == "-inf") {
        entries[it.key()] = -std::numeric_limits<float>::infinity();
      } else {
        return false;
      }
    } else if (type == "string") {
      if (!value.is_string()) return false;
      entries[it.key()] = value.get<std::string>();
    } else {
      return false;
    }
  }
  reason.clear();
  return true;
}

std::string Serialise(const std::map<std::string, Value>& entries) {
  nlohmann::ordered_json root;
  root["version"] = 1;
  nlohmann::ordered_json& out = root["entries"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : entries) {
    nlohmann::ordered_json entry;
    if (const int* i = std::get_if<int>(&value)) {
      entry["type"] = "int";
      entry["value"] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      entry["type"] = "float";
      // A float widened to double is exact, and the double is printed so it reads back bit for bit.
      if (std::isnan(*f)) {
        entry["value"] = "nan";
      } else if (std::isinf(*f)) {
        entry["value"] = *f > 0 ? "inf" : "-inf";
      } else {
        entry["value"] = static_cast<double>(*f);
      }
    } else {
      entry["type"] = "string";
      entry["value"] = std::get<std::string>(value);
    }
    out[key] = std::move(entry);
  }
  try {
    return root.dump(2);
  } catch (const nlohmann::json::type_error&) {
    Log::Warning("preferences: a key or string is not valid UTF-8; its bad bytes are saved as U+FFFD");
    return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  }
}

template <class T>
const T* Find(const std::string& key) {
  EnsureLoaded();
  auto it = State().entries.find(key);
  return it == State().entries.end() ? nullptr : std::get_if<T>(&it->second);
}

template <class T>
void Store(const std::string& key, T value) {
  EnsureLoaded();
  auto& entries = State().entries;
  auto it = entries.find(key);
  if (it != entries.end()) {
    const T* old = std::get_if<T>(&it->second);
    // Bit-level compare for floats so NaN and -0 changes still count.
    if constexpr (std::is_same_v<T, float>) {
      if (old && std::memcmp(old, &value, sizeof value) == 0) return;
    } else {
      if (old && *old == value) return;
    }
    it->second = std::move(value);
  } else {
    entries.emplace(key, std::move(value));
  }
  State().dirty = true;
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  const int* v = Find<int>(key);
  return v ? *v : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Store(key, value); }

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) { Store(key, value); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) {
  EnsureLoaded();
  return State().entries.count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  EnsureLoaded();
  if (State().entries.erase(key) != 0) State().dirty = true;
}

void PlayerPrefs::DeleteAll() {
  EnsureLoaded();
  if (State().entries.empty()) return;
  State().entries.clear();
  State().dirty = true;
}

void PlayerPrefs::Save() {
  EnsureLoaded();
  PrefsState& state = State();
  if (!state.dirty) return;
  if (state.saveBlocked) {
    Log::Error("preferences: not saved, the damaged preference file could not be moved aside");
    return;
  }
  const std::string directory = Application::persistentDataPath();
  std::error_code error;
  fs::create_directories(directory, error);
  if (error) {
    Log::Error("preferences: cannot create " + directory + ": " + error.message());
    return;
  }
  std::string problem;
  if (!WriteAtomically(directory, PrefsFile(), Serialise(state.entries), problem)) {
    // Still dirty: the next Save tries again, and the file on disk is the previous good one.
    Log::Error("preferences: not saved: " + problem);
    return;
  }
  state.dirty = false;
}

void PlayerPrefs::Load() {
  PrefsState& state = State();
  state.entries.clear();
  state.loaded = true;
  state.dirty = false;
  state.saveBlocked = false;
  const std::string file = PrefsFile();
  std::error_code error;
  if (!fs::exists(file, error)) {
    if (error)
      Log::Warning("preferences: cannot look at " + file + ": " + error.message() + "; starting from defaults");
    return;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream buffer;
  if (in) buffer << in.rdbuf();
  if (!in || in.bad()) {
    MoveAside(file, "cannot be read");
    return;
  }
  std::map<std::string, Value> entries;
  std::string reason;
  if (!ParseEntries(buffer.str(), entries, reason)) {
    MoveAside(file, reason);
    return;
  }
  state.entries = std::move(entries);
}

}  // namespace engine
