#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _previous = Application::persistentDataPath();
    _dir = fs::temp_directory_path() / ("grimwick-prefs-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name()) / "nested";
    fs::remove_all(_dir.parent_path());
    Application::SetPersistentDataPath(_dir.string());
    _listener = Log::AddListener([this](LogType type, const std::string& line) {
      if (type == LogType::Warning || type == LogType::Error) warnings.push_back(line);
    });
    PlayerPrefs::Load();
  }
  void TearDown() override {
    Log::RemoveListener(_listener);
    fs::remove_all(_dir.parent_path());
    Application::SetPersistentDataPath(_previous);
    PlayerPrefs::Load();
  }

  fs::path File() const { return _dir / "prefs.json"; }
  std::vector<fs::path> CorruptCopies() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(_dir)) {
      if (entry.path().filename().string().starts_with("prefs.json.corrupt-")) found.push_back(entry.path());
    }
    return found;
  }

  fs::path _dir;
  std::string _previous;
  int _listener = 0;
  std::vector<std::string> warnings;
};

TEST_F(PlayerPrefsTest, EntriesRoundTripExactlyThroughTheFile) {
  const float floats[] = {0.1f, 1.0f / 3.0f, -0.0f, 1e-45f, std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 16777217.0f};
  for (std::size_t i = 0; i < std::size(floats); ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
  PlayerPrefs::SetInt("coin", 3000);
  PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
  const std::string keys[] = {"ключ", "🎮 level", "a\"b\\c\nd", ""};
  for (const auto& key : keys) PlayerPrefs::SetString(key, key + " → värde\t\u00e9");
  PlayerPrefs::Save();
  ASSERT_TRUE(fs::exists(File())) << "the data folder is created";

  PlayerPrefs::Load();
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    float back = PlayerPrefs::GetFloat("f" + std::to_string(i), 42);
    EXPECT_TRUE(SameBits(back, floats[i])) << i << ": " << back;
  }
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 3000);
  EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
  for (const auto& key : keys) EXPECT_EQ(PlayerPrefs::GetString(key), key + " → värde\t\u00e9");
  EXPECT_TRUE(warnings.empty());
}

TEST_F(PlayerPrefsTest, WrongTypeGetReturnsTheDefault) {
  PlayerPrefs::SetInt("level", 3);
  PlayerPrefs::SetFloat("volume", 0.5f);
  PlayerPrefs::SetString("name", "x");
  EXPECT_EQ(PlayerPrefs::GetFloat("level", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("level", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("volume", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("name", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 9), 9);
  EXPECT_TRUE(PlayerPrefs::HasKey("volume"));

  PlayerPrefs::SetFloat("level", 2.5f);  // a set of another type replaces the entry
  EXPECT_EQ(PlayerPrefs::GetInt("level", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("level"), 2.5f);
  PlayerPrefs::DeleteKey("level");
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("name"));
}

TEST_F(PlayerPrefsTest, DamagedFileIsMovedAsideAndNeverOverwritten) {
  const std::string damaged[] = {
      "",
      "{\"entries\": {\"coin\": {\"type\": \"int\", \"value\": 5}",
      "[1, 2]",
      "{\"entries\": {\"coin\": {\"type\": \"int\", \"value\": \"many\"}}}",
      "{\"entries\": {\"coin\": {\"type\": \"int\", \"value\": 99999999999}}}",
      "{\"entries\": {\"coin\": {\"type\": \"money\", \"value\": 5}}}",
      "{\"entries\": {\"coin\": 5}}",
  };
  for (const auto& text : damaged) {
    SCOPED_TRACE(text);
    fs::remove_all(_dir);
    fs::create_directories(_dir);
    WriteFile(File(), text);
    warnings.clear();

    PlayerPrefs::Load();
    EXPECT_FALSE(PlayerPrefs::HasKey("coin"));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("prefs.json"), std::string::npos) << warnings[0];
    auto copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0]), text);
    EXPECT_FALSE(fs::exists(File()));

    PlayerPrefs::SetInt("coin", 10);
    PlayerPrefs::Save();
    EXPECT_EQ(ReadFile(copies[0]), text) << "the damaged copy is kept as it was";
    PlayerPrefs::Load();
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 10);
  }
}

TEST_F(PlayerPrefsTest, AnInterruptedSaveKeepsThePreviousState) {
  PlayerPrefs::SetInt("coin", 120);
  PlayerPrefs::Save();
  const std::string good = ReadFile(File());
  // What a crash half-way through the next save leaves behind: a partial temporary file.
  WriteFile(_dir / "prefs.json.tmp", good.substr(0, good.size() / 2));

  PlayerPrefs::Load();
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 120);
  EXPECT_TRUE(warnings.empty());
  PlayerPrefs::SetInt("coin", 121);
  PlayerPrefs::Save();
  PlayerPrefs::Load();
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 121);
  EXPECT_FALSE(fs::exists(_dir / "prefs.json.tmp"));
}

TEST_F(PlayerPrefsTest, SaveWritesOnlyWhenSomethingChanged) {
  PlayerPrefs::SetInt("coin", 1);
  PlayerPrefs::Save();
  fs::remove(File());
  PlayerPrefs::Save();
  EXPECT_FALSE(fs::exists(File())) << "nothing changed since the last save";
  PlayerPrefs::SetInt("coin", 1);
  PlayerPrefs::DeleteKey("absent");
  PlayerPrefs::Save();
  EXPECT_FALSE(fs::exists(File())) << "setting the same value is no change";
  PlayerPrefs::SetInt("coin", 2);
  PlayerPrefs::Save();
  EXPECT_TRUE(fs::exists(File()));
}

TEST_F(PlayerPrefsTest, UnwritableFolderReportsAndKeepsTheEntries) {
  fs::create_directories(_dir.parent_path());
  WriteFile(_dir, "a file where the folder should be");
  PlayerPrefs::SetInt("coin", 5);
  PlayerPrefs::Save();
  EXPECT_FALSE(warnings.empty());
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 5);
  fs::remove(_dir);
  PlayerPrefs::Save();  // still pending, so the next save writes it
  PlayerPrefs::Load();
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 5);
}

}  // namespace
