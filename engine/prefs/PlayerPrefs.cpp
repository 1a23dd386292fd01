#include "engine/prefs/PlayerPrefs.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/json/JsonSyntax.h"

namespace engine {

namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;

struct PrefsState {
  std::map<std::string, Value> entries;  // ordered, so the file reads the same from save to save
  bool loaded = false;
  bool dirty = false;
  // Set when the file could not be read, or its original could not be kept aside: saving would then
  // destroy it.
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

// A target beside `file` that no earlier copy has taken.
std::string AsideName(const std::string& file) {
  std::string target = file + ".corrupt-" + UtcStamp();
  std::error_code error;
  for (int n = 1; fs::exists(fs::symlink_status(target, error)); ++n) {
    target = file + ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
  }
  return target;
}

// Writes the original text beside the file for whoever wants to look at it; false if that failed.
bool WriteAside(const std::string& target, const std::string& text, std::string& problem) {
  try {
    Files::WriteAtomically(target, text, 0600);
    return true;
  } catch (const FileError& e) {
    problem = e.what();
    return false;
  }
}

// Keeps a damaged file for whoever wants to look at it, and out of the way of the next save.
void MoveAside(const std::string& file, const std::string& text, const std::string& reason) {
  const std::string target = AsideName(file);
  std::error_code error;
  fs::rename(file, target, error);
  std::string problem;
  if (error && !WriteAside(target, text, problem)) {
    State().saveBlocked = true;
    Log::Error("preferences: " + file + " is damaged (" + reason + ") and could not be moved aside (" +
               error.message() + "); starting from defaults and not saving, so the file is kept as it is");
    return;
  }
  Log::Warning("preferences: " + file + " is damaged (" + reason + "); moved to " + target +
               " and starting from defaults");
}

// Some entries were unusable: the others are played with, and the original stays beside the file so
// nothing is lost when the next save rewrites it.
void KeepOriginal(const std::string& file, const std::string& text, const std::vector<std::string>& badEntries) {
  std::string list;
  for (const auto& bad : badEntries) list += (list.empty() ? "" : "; ") + bad;
  const std::string target = AsideName(file);
  std::string problem;
  if (!WriteAside(target, text, problem)) {
    State().saveBlocked = true;
    Log::Error("preferences: " + file + " has unusable entries (" + list + ") and could not be copied aside (" +
               problem + "); using the other entries and not saving, so the file is kept as it is");
    return;
  }
  Log::Warning("preferences: " + file + " has unusable entries (" + list + "); they are dropped, the others kept, " +
               "and the original is copied to " + target);
}

// The value of one entry, or nothing when it is not exactly {"type": "int"|"float"|"string", "value": ...}
// with a value of that type.
std::optional<Value> ParseEntry(const nlohmann::json& entry) {
  if (!entry.is_object()) return std::nullopt;
  auto type = entry.find("type");
  auto value = entry.find("value");
  if (type == entry.end() || !type->is_string() || value == entry.end()) return std::nullopt;
  const std::string& kind = type->get_ref<const std::string&>();
  if (kind == "int") {
    if (value->is_number_unsigned()) {
      auto v = value->get<unsigned long long>();
      if (std::in_range<int>(v)) return static_cast<int>(v);
    } else if (value->is_number_integer()) {
      auto v = value->get<long long>();
      if (std::in_range<int>(v)) return static_cast<int>(v);
    }
    return std::nullopt;
  }
  if (kind == "float") {
    if (value->is_number()) {
      const double v = value->get<double>();
      // Beyond the float range a conversion would be undefined; such a value was never written by us.
      if (std::abs(v) > std::numeric_limits<float>::max()) return std::nullopt;
      return static_cast<float>(v);
    }
    if (*value == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (*value == "inf") return std::numeric_limits<float>::infinity();
    if (*value == "-inf") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
  }
  if (kind == "string" && value->is_string()) return value->get<std::string>();
  return std::nullopt;
}

// Reads the entries of a prefs file. False (with a reason) when the file as a whole is not a prefs file;
// an entry that is unusable on its own is named in `badEntries` and skipped.
bool ParseEntries(const std::string& text, std::map<std::string, Value>& entries, std::vector<std::string>& badEntries,
                  std::string& reason) {
  nlohmann::json root;
  try {
    root = ParseJson(text);
  } catch (const JsonError& e) {
    reason = e.what();
    return false;
  }
  auto list = root.is_object() ? root.find("entries") : root.end();
  if (!root.is_object() || list == root.end() || !list->is_object()) {
    reason = "expected {\"entries\": {...}}";
    return false;
  }
  for (auto it = list->begin(); it != list->end(); ++it) {
    if (auto value = ParseEntry(it.value())) {
      entries[it.key()] = std::move(*value);
    } else {
      badEntries.push_back("\"" + it.key() + "\": expected {\"type\": \"int\"|\"float\"|\"string\", \"value\": ...}");
    }
  }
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
    Log::Error("preferences: not saved, so the preference file that could not be read or kept aside stays as it is");
    return;
  }
  const std::string directory = Application::persistentDataPath();
  std::error_code error;
  fs::create_directories(directory, error);
  if (error) {
    Log::Error("preferences: cannot create " + directory + ": " + error.message());
    return;
  }
  try {
    Files::WriteAtomically(PrefsFile(), Serialise(state.entries), 0600);
  } catch (const FileError& e) {
    // Still dirty: the next Save tries again, and the file on disk is the previous good one.
    Log::Error(std::string("preferences: not saved: ") + e.what());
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
  std::string text;
  try {
    text = Files::ReadAll(file);
  } catch (const FileError& e) {
    if (e.Code() == ENOENT || e.Code() == ENOTDIR) return;  // a first start
    // Not damaged, only out of reach (permissions, a folder in its place): it may hold everything the
    // player has, so it is neither moved nor saved over.
    state.saveBlocked = true;
    Log::Error(std::string("preferences: ") + e.what() +
               "; playing with defaults and not saving, so the file is kept as it is");
    return;
  }
  std::map<std::string, Value> entries;
  std::vector<std::string> badEntries;
  std::string reason;
  if (!ParseEntries(text, entries, badEntries, reason)) {
    MoveAside(file, text, reason);
    return;
  }
  if (!badEntries.empty()) KeepOriginal(file, text, badEntries);
  state.entries = std::move(entries);
}

}  // namespace engine
