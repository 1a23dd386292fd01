#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/files/BackgroundWriter.h"
#include "engine/prefs/PlayerPrefs.h"

namespace GrimwickTest {

// A private, empty data folder for the preference store for the length of one test; the previous
// folder and its contents are put back afterwards.
class PrefsSandbox {
 public:
  PrefsSandbox() {
    _previous = engine::Application::persistentDataPath();
    _dir = std::filesystem::temp_directory_path() / ("grimwick-char-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(_dir);
    engine::Application::SetPersistentDataPath(_dir.string());
    engine::PlayerPrefs::Load();
  }
  ~PrefsSandbox() {
    // Files the game handed to its writer land before the folder goes.
    engine::BackgroundWriter::Shared().WaitAll();
    std::filesystem::remove_all(_dir);
    engine::Application::SetPersistentDataPath(_previous);
    engine::PlayerPrefs::Load();
  }
  PrefsSandbox(const PrefsSandbox&) = delete;
  PrefsSandbox& operator=(const PrefsSandbox&) = delete;

  // Drops what is in memory and reads the folder again, as a new run of the game would.
  void Restart() const { engine::PlayerPrefs::Load(); }

 private:
  std::filesystem::path _dir;
  std::string _previous;
};

}  // namespace GrimwickTest
