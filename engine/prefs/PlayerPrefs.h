#pragma once

#include <string>

namespace engine {

// The key-value preference store (integer, float and string entries), kept in
// <data dir>/prefs.json. Save writes atomically (temporary file, fsync, rename), so a crash in the middle
// of a save never loses the previous state. A damaged file is moved aside with a warning and the game
// starts from defaults; single unusable entries are dropped, the rest kept, and the original copied aside.
// A file that exists but cannot be read is left alone: the game plays with defaults and does not save.
class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes the entries to disk if anything changed since the last save.
  static void Save();
  // Reads the file of the current data folder (Application::persistentDataPath), replacing what is in
  // memory; done on first use. Tests call it after changing the data folder.
  static void Load();
};

}  // namespace engine
