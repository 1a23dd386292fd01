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
#include "engine/files/BackgroundWriter.h"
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
  int batches = 0;           // open Batch objects
  int scratches = 0;         // open Scratch objects
  std::map<std::string, Value> beforeScratch;
  bool dirtyBeforeScratch = false;
  bool savedInBatch = false;  // a Save came while one was open
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

// The writer lives below the log; the preferences are the first of its users to start, so they connect it.
BackgroundWriter& Writer() {
  static BackgroundWriter& writer = [] () -> BackgroundWriter& {
    BackgroundWriter& shared = BackgroundWriter::Shared();
    shared.SetReporter([](bool isError, const std::string& text) {
      if (isError) {
        Log::Error(text);
      } else {
        Log::Warning(text);
      }
    });
    return shared;
  }();
  return writer;
}

void EnsureLoaded() {
  if (!State().loaded) PlayerPrefs::Load();
}

std::string PrefsFile() { return Application::persistentDataPath() + "/" + PlayerPrefs::kFileName; }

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

void AppendJsonString(std::string& out, const std::string& text, nlohmann::json::error_handler_t handler) {
  out += nlohmann::json(text).dump(-1, ' ', false, handler);
}

// Written by hand, entry after entry, in the layout a two-space dump gives: building one ordered JSON object
// looks every key up in all those before it, which made a large store take seconds.
std::string Serialise(const std::map<std::string, Value>& entries, nlohmann::json::error_handler_t handler) {
  std::string out = "{\n  \"version\": 1,\n  \"entries\": {";
  bool first = true;
  for (const auto& [key, value] : entries) {
    out += first ? "\n    " : ",\n    ";
    first = false;
    AppendJsonString(out, key, handler);
    out += ": {\n      \"type\": ";
    if (const int* i = std::get_if<int>(&value)) {
      out += "\"int\",\n      \"value\": ";
      out += std::to_string(*i);
    } else if (const float* f = std::get_if<float>(&value)) {
      out += "\"float\",\n      \"value\": ";
      // A float widened to double is exact, and the double is printed so it reads back bit for bit.
      if (std::isnan(*f)) {
        out += "\"nan\"";
      } else if (std::isinf(*f)) {
        out += *f > 0 ? "\"inf\"" : "\"-inf\"";
      } else {
        out += nlohmann::json(static_cast<double>(*f)).dump();
      }
    } else {
      out += "\"string\",\n      \"value\": ";
      AppendJsonString(out, std::get<std::string>(value), handler);
    }
    out += "\n    }";
  }
  out += first ? "}\n}" : "\n  }\n}";
  return out;
}

std::string Serialise(const std::map<std::string, Value>& entries) {
  try {
    return Serialise(entries, nlohmann::json::error_handler_t::strict);
  } catch (const nlohmann::json::type_error&) {
    Log::Warning("preferences: a key or string is not valid UTF-8; its bad bytes are saved as U+FFFD");
    return Serialise(entries, nlohmann::json::error_handler_t::replace);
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
  if (state.scratches > 0) return;
  if (state.batches > 0) {
    state.savedInBatch = true;
    return;
  }
  // The disk's part (which may take a second on a loaded one) is the writer's; a failed write stays with
  // it and is tried again, so WaitForSave does not call it done.
  Writer().Replace(PrefsFile(), Serialise(state.entries), 0600);
  state.dirty = false;
}

PlayerPrefs::Scratch::Scratch() {
  EnsureLoaded();
  PrefsState& state = State();
  if (state.scratches++ > 0) return;
  state.beforeScratch = state.entries;
  state.dirtyBeforeScratch = state.dirty;
}

PlayerPrefs::Scratch::~Scratch() {
  PrefsState& state = State();
  if (--state.scratches > 0) return;
  state.entries = std::move(state.beforeScratch);
  state.beforeScratch.clear();
  state.dirty = state.dirtyBeforeScratch;
}

PlayerPrefs::Batch::Batch() { ++State().batches; }

PlayerPrefs::Batch::~Batch() {
  PrefsState& state = State();
  if (--state.batches > 0 || !state.savedInBatch) return;
  state.savedInBatch = false;
  Save();
}

bool PlayerPrefs::WaitForSave() {
  EnsureLoaded();
  PrefsState& state = State();
  const bool written = Writer().Wait(PrefsFile());
  return written && !state.dirty && !state.saveBlocked;
}

void PlayerPrefs::Load() {
  PrefsState& state = State();
  state.entries.clear();
  state.loaded = true;
  state.dirty = false;
  state.saveBlocked = false;
  // What is on its way to a file has to be there before the file is read (and before another data
  // folder is taken up, where a late write would land in a folder no longer in use).
  Writer().WaitAll();
  const std::string file = PrefsFile();
  if (std::size_t removed = Files::RemoveStaleTemporaries(file)) {
    Log::Info("preferences: removed " + std::to_string(removed) + " temporary files left by an interrupted save");
  }
  std::string text;
  try {
    text = Files::ReadRegular(file);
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
