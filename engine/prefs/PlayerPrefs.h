#pragma once

#include <string>

namespace engine {

// The key-value preference store (integer, float and string entries), kept in
// <data dir>/prefs.json. Save hands the file to the background writer, which writes it atomically
// (temporary file, fsync, rename, fsync of the folder), so a crash in the middle of a save never loses the
// previous state; temporaries a killed save left behind are removed at the next load. A damaged file is moved aside
// with a warning and the game starts from defaults; single unusable entries are dropped, the rest kept, and the
// original copied aside. A file that exists but cannot be read, or is not a regular file (a FIFO, a device), is left
// alone: the game plays with defaults and does not save.
class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "prefs.json";

  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Hands the entries to the background writer if anything changed since the last save; returns at once.
  // Inside a Batch the hand-over waits for the batch's end.
  static void Save();

  // Saves made while one lives are one write when the last batch ends: a game that saves each of its
  // managers in turn writes the file once.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };

  // While one lives the store is kept in memory only: saves write nothing, and at its end every entry is
  // put back as it was before. For play that must leave the player's saved data as it was (a level being
  // tried out in an editor), whatever the game's code saves on the way.
  class Scratch {
   public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
  };

  // Blocks until the last save is on disk. False when it could not be written (it stays queued and is tried
  // again) or saving is held back because the file on disk could not be read.
  static bool WaitForSave();
  // Reads the file of the current data folder (Application::persistentDataPath), replacing what is in
  // memory; done on first use. Tests call it after changing the data folder.
  static void Load();
};

}  // namespace engine
