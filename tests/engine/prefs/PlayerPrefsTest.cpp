/*
 * Runs PlayerPrefs against real files in a scratch folder and checks both what it keeps in memory
 * and what reaches the disk. The store is static, so the fixture points it at a folder of its own
 * and collects the log's warnings and errors, then restores the previous path and reloads. Tests
 * set entries, call Save, which may return before the write is done, and use WaitForSave before
 * looking at the file directly. Load then replaces what is in memory, which shows what a restart
 * would see. Damaged, partly usable and unreadable files each have their own expected outcome, and
 * the remaining tests cover interrupted, failing, merged and scratch saves.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/files/BackgroundWriter.h"
#include "engine/files/Files.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/files/GatedDisk.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, since callers compare whole files for equality.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The stream is a temporary, so it is flushed and closed when the statement ends and the next line
// can already read the file.
void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Float comparison would not do here: -0.0f == 0.0f holds although the sign is lost, and a NaN
// never equals itself even when it came back intact.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Gives each test an empty store and a folder that does not exist yet. A test that puts files
// there by hand must create the folder first.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _previous = Application::persistentDataPath();
    // Process id and test name keep parallel runs apart. The extra "nested" level leaves a parent
    // that belongs to the test too, so a test can put things beside the data folder or replace the
    // folder itself, and removing the parent clears it all.
    _dir = fs::temp_directory_path() / ("grimwick-prefs-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name()) / "nested";
    fs::remove_all(_dir.parent_path());
    Application::SetPersistentDataPath(_dir.string());
    _listener = Log::AddListener([this](LogType type, const std::string& line) {
      if (type == LogType::Warning || type == LogType::Error) warnings.push_back(line);
    });
    // Comes after the new path and the listener are in place: it drops entries left from an
    // earlier test, and anything it logs is already collected.
    PlayerPrefs::Load();
  }
  // The listener goes first because its lambda holds this fixture's pointer. The reload comes
  // last, once the old path is back, so that no entry of this test stays in the static store.
  void TearDown() override {
    Log::RemoveListener(_listener);
    fs::remove_all(_dir.parent_path());
    Application::SetPersistentDataPath(_previous);
    PlayerPrefs::Load();
  }

  fs::path File() const { return _dir / "prefs.json"; }
  // The iterator throws when the folder does not exist, so call this only once the folder has been
  // made.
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
  // Filled by the listener with Warning and Error lines alike. Tests that loop over cases clear it
  // before each Load so that the counts belong to one case.
  std::vector<std::string> warnings;
};

TEST_F(PlayerPrefsTest, EntriesRoundTripExactlyThroughTheFile) {
  // Values that a careless text form would change: 0.1f and a third have no exact decimal of few
  // digits, 1e-45f is the smallest subnormal, and infinity and NaN have no JSON number. 16777217
  // is 2^24 + 1, which a float already rounds to 16777216 before it is set.
  const float floats[] = {0.1f, 1.0f / 3.0f, -0.0f, 1e-45f, std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 16777217.0f};
  for (std::size_t i = 0; i < std::size(floats); ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
  PlayerPrefs::SetInt("coin", 3000);
  PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
  const std::string keys[] = {"ключ", "🎮 level", "a\"b\\c\nd", ""};
  for (const auto& key : keys) PlayerPrefs::SetString(key, key + " → värde\t\u00e9");
  PlayerPrefs::Save();
  ASSERT_TRUE(PlayerPrefs::WaitForSave());
  ASSERT_TRUE(fs::exists(File())) << "the data folder is created";

  PlayerPrefs::Load();
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    // The default 42 is not in the list, so a lost entry cannot pass as a value read back.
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
  // Nothing is converted between types: the stored int 3 is not read as 3.0f, the default -1 comes
  // back instead.
  EXPECT_EQ(PlayerPrefs::GetFloat("level", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("level", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("volume", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("name", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 9), 9);
  EXPECT_TRUE(PlayerPrefs::HasKey("volume"));

  PlayerPrefs::SetFloat("level", 2.5f);  // a set of another type replaces the entry
  // The entry is now the float 2.5, so the int getter gives its default rather than 3 or a
  // truncated 2.
  EXPECT_EQ(PlayerPrefs::GetInt("level", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("level"), 2.5f);
  PlayerPrefs::DeleteKey("level");
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("name"));
}

TEST_F(PlayerPrefsTest, DamagedFileIsMovedAsideAndNeverOverwritten) {
  // Each text fails as a whole document, not just in one entry: cut short, the wrong shape at the
  // root or under "entries", a number too large even for a double, invalid UTF-8, a stray quote.
  // The last nests 100000 arrays, which would exhaust the stack of a parser that recurses without
  // a limit.
  const std::string damaged[] = {
      "",
      "{\"entries\": {\"coin\": {\"type\": \"int\", \"value\": 5}",
      "[1, 2]",
      "{\"entries\": 5}",
      "{\"entries\": {\"coin\": {\"type\": \"int\", \"value\": 1e400}}}",
      "{\"entries\": {\"coin\": {\"type\": \"float\", \"value\": -1e999}}}",
      "{\"entries\": {\"coin\": {\"type\": \"string\", \"value\": \"\xff\xfe\"}}}",
      "{\"entries\": {\"coin\": {\"type\": \"string\", \"value\": \"a\"b\"}}}",
      "{\"entries\": {\"coin\": " + std::string(100000, '[') + "}}",
  };
  for (const auto& text : damaged) {
    SCOPED_TRACE(text);
    // Starting from an empty folder makes the count of one corrupt copy below belong to this text
    // alone.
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
    // The file was renamed, not copied, so the next save finds the name free.
    EXPECT_FALSE(fs::exists(File()));

    PlayerPrefs::SetInt("coin", 10);
    PlayerPrefs::Save();
    EXPECT_EQ(ReadFile(copies[0]), text) << "the damaged copy is kept as it was";
    // No WaitForSave before this: a Load straight after Save must still end up with the state just
    // saved.
    PlayerPrefs::Load();
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 10);
  }
}

TEST_F(PlayerPrefsTest, AnInterruptedSaveKeepsThePreviousState) {
  PlayerPrefs::SetInt("coin", 120);
  PlayerPrefs::Save();
  ASSERT_TRUE(PlayerPrefs::WaitForSave());
  // Read directly from the disk, which is why the wait above has to come first.
  const std::string good = ReadFile(File());
  // What a crash half-way through the next save leaves behind: a partial temporary file.
  const std::string partial = good.substr(0, good.size() / 2);
  WriteFile(_dir / "prefs.json.tmp", partial);

  PlayerPrefs::Load();
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 120);
  EXPECT_TRUE(warnings.empty());
  PlayerPrefs::SetInt("coin", 121);
  PlayerPrefs::Save();
  PlayerPrefs::Load();
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 121);
  // The bare ".tmp" name also survives both loads. The clean-up at load applies to names with a
  // suffix, as the test of leftover temporaries shows.
  EXPECT_EQ(ReadFile(_dir / "prefs.json.tmp"), partial) << "an existing file is never reused as the temporary";
}

TEST_F(PlayerPrefsTest, AnUnusableEntryDropsOnlyItselfAndTheOriginalIsKeptAside) {
  // Here the JSON parses and only the coin entry is unusable. 99999999999 is beyond the int
  // maximum of 2147483647, and 1e300 fits a double but not a float, whose maximum is about 3.4e38.
  // Compare 1e400 in the damaged texts, which no double holds and which condemns the whole file.
  const std::string badCoin[] = {
      R"({"type": "int", "value": "many"})",
      R"({"type": "int", "value": 99999999999})",
      R"({"type": "int", "value": 2.5})",
      R"({"type": "money", "value": 5})",
      R"({"type": "float", "value": 1e300})",
      R"({"type": "float", "value": "lots"})",
      R"({"type": "string", "value": 5})",
      R"({"type": 3, "value": 5})",
      R"({"value": 5})",
      R"(5)",
      R"([{"type": "int", "value": 5}])",
      R"({"type": "int"})",
  };
  for (const auto& coin : badCoin) {
    SCOPED_TRACE(coin);
    fs::remove_all(_dir);
    fs::create_directories(_dir);
    // The bad entry comes first, so finding level and name proves that reading goes on past it.
    const std::string text = R"({"version": 1, "entries": {"coin": )" + coin +
                             R"(, "level": {"type": "int", "value": 7}, "name": {"type": "string", "value": "ann"}}})";
    WriteFile(File(), text);
    warnings.clear();

    PlayerPrefs::Load();
    EXPECT_FALSE(PlayerPrefs::HasKey("coin"));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "ann");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"coin\""), std::string::npos) << warnings[0];
    auto copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 1u);
    // The copy holds the full original text, so the dropped value can still be recovered after a
    // save has replaced the file.
    EXPECT_EQ(ReadFile(copies[0]), text);
    EXPECT_EQ(ReadFile(File()), text) << "the file stays until the next save replaces it";

    PlayerPrefs::SetInt("level", 8);
    PlayerPrefs::Save();
    PlayerPrefs::Load();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 8);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "ann");
    EXPECT_EQ(ReadFile(copies[0]), text);
  }
}

TEST_F(PlayerPrefsTest, AFileThatCannotBeReadIsNeitherMovedNorSavedOver) {
  struct Case {
    const char* name;
    std::function<void()> make;
    bool needsNonRoot;
  };
  // Well-formed on purpose: if this were read, coin would be 99000, so the missing key shows the
  // contents never got in.
  const std::string saved = R"({"entries": {"coin": {"type": "int", "value": 99000}}})";
  const Case cases[] = {
      {"a folder in its place", [&] { fs::create_directories(File() / "inside"); }, false},
      // Opened the usual way, a FIFO holds the game before its first frame until something writes to it.
      {"a FIFO in its place", [&] { ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0); }, false},
      {"no permission to read",
       [&] {
         WriteFile(File(), saved);
         fs::permissions(File(), fs::perms::none);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsNonRoot && ::geteuid() == 0) continue;  // root reads any file
    fs::remove_all(_dir);
    fs::create_directories(_dir);
    c.make();
    // Only the type is asked for, which needs no permission to read the file itself, so it works
    // for all three cases.
    const auto before = fs::status(File()).type();
    warnings.clear();

    PlayerPrefs::Load();
    EXPECT_FALSE(PlayerPrefs::HasKey("coin"));
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings[0].find("prefs.json: cannot be read"), std::string::npos) << warnings[0];
    PlayerPrefs::SetInt("coin", 1);
    PlayerPrefs::Save();
    EXPECT_FALSE(PlayerPrefs::WaitForSave()) << "held back, so not reported as saved";
    EXPECT_TRUE(CorruptCopies().empty());
    // A save that renamed its temporary onto this name would have turned the FIFO into a regular
    // file.
    EXPECT_EQ(fs::status(File()).type(), before);
    // Gives back the access that the third case took away, or the comparison below could not open
    // the file.
    fs::permissions(File(), fs::perms::owner_all);
    // Opening the FIFO for reading would block with no writer, so only a regular file has its
    // contents compared.
    if (fs::is_regular_file(File())) {
      EXPECT_EQ(ReadFile(File()), saved);
    }
  }
}

TEST_F(PlayerPrefsTest, TheSaveNeverWritesThroughALinkPlantedAtTheTemporaryName) {
  fs::create_directories(_dir);
  const fs::path victim = _dir.parent_path() / "victim.txt";
  WriteFile(victim, "precious");
  // Opening this name for writing in the usual way would follow the link and truncate the victim,
  // which lies outside the data folder.
  fs::create_symlink(victim, _dir / "prefs.json.tmp");
  PlayerPrefs::SetInt("coin", 5);
  PlayerPrefs::Save();
  EXPECT_EQ(ReadFile(victim), "precious");
  EXPECT_TRUE(fs::is_symlink(_dir / "prefs.json.tmp"));
  // Had the link itself been renamed into place, prefs.json would now be a link to the victim.
  EXPECT_FALSE(fs::is_symlink(File()));
  PlayerPrefs::Load();
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 5);
}

TEST_F(PlayerPrefsTest, SaveWritesOnlyWhenSomethingChanged) {
  PlayerPrefs::SetInt("coin", 1);
  PlayerPrefs::Save();
  ASSERT_TRUE(PlayerPrefs::WaitForSave());
  // With the file gone, its return or absence tells whether a save wrote anything.
  fs::remove(File());
  PlayerPrefs::Save();
  EXPECT_TRUE(PlayerPrefs::WaitForSave());
  EXPECT_FALSE(fs::exists(File())) << "nothing changed since the last save";
  PlayerPrefs::SetInt("coin", 1);
  // Deleting a key that is not there counts as no change either, just like setting the value 1
  // again.
  PlayerPrefs::DeleteKey("absent");
  PlayerPrefs::Save();
  EXPECT_TRUE(PlayerPrefs::WaitForSave());
  EXPECT_FALSE(fs::exists(File())) << "setting the same value is no change";
  PlayerPrefs::SetInt("coin", 2);
  PlayerPrefs::Save();
  EXPECT_TRUE(PlayerPrefs::WaitForSave());
  EXPECT_TRUE(fs::exists(File()));
}

TEST_F(PlayerPrefsTest, UnwritableFolderReportsAndKeepsTheEntries) {
  fs::create_directories(_dir.parent_path());
  // A regular file under the folder's name makes creating the folder fail for root as well, which
  // removing permissions would not.
  WriteFile(_dir, "a file where the folder should be");
  PlayerPrefs::SetInt("coin", 5);
  PlayerPrefs::Save();
  EXPECT_FALSE(PlayerPrefs::WaitForSave()) << "a failed save is never reported as done";
  ASSERT_FALSE(warnings.empty());
  EXPECT_NE(warnings[0].find("will try again"), std::string::npos) << warnings[0];
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 5);
  fs::remove(_dir);
  // No new Save is called: the wait itself tries the queued state again, now that the obstacle is
  // gone.
  EXPECT_TRUE(PlayerPrefs::WaitForSave()) << "still queued, so the next try writes it";
  PlayerPrefs::Load();
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 5);
}

TEST_F(PlayerPrefsTest, TheFileKeepsItsLayoutEntryForEntry) {
  // Written by hand now: it must read as the two-space dump of {"version", "entries"} it always was.
  PlayerPrefs::SetInt("coin", -7);
  PlayerPrefs::SetFloat("volume", 0.1f);
  PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  PlayerPrefs::SetFloat("low", -std::numeric_limits<float>::infinity());
  PlayerPrefs::SetString("name", "a\"b\\\u0001 ключ");
  PlayerPrefs::SetString("bad", "\xff\xfe");
  PlayerPrefs::Save();
  ASSERT_TRUE(PlayerPrefs::WaitForSave());
  // An ordered_json keeps insertion order, where the plain type would sort "entries" before
  // "version".
  nlohmann::ordered_json root;
  root["version"] = 1;
  // Taken after "version" is in place: ordered_json stores its members in a vector, so adding
  // another root key later could move them and leave this reference dangling.
  auto& entries = root["entries"] = nlohmann::ordered_json::object();
  // Entries are expected in key order, not in the order they were set. Each of the two invalid
  // bytes becomes one replacement character, U+FFFD, which is EF BF BD in UTF-8.
  entries["bad"] = {{"type", "string"}, {"value", "\xef\xbf\xbd\xef\xbf\xbd"}};
  entries["coin"] = {{"type", "int"}, {"value", -7}};
  entries["low"] = {{"type", "float"}, {"value", "-inf"}};
  entries["name"] = {{"type", "string"}, {"value", "a\"b\\\u0001 ключ"}};
  entries["nan"] = {{"type", "float"}, {"value", "nan"}};
  // The float is widened before printing, so the file shows 0.10000000149011612 and not 0.1.
  entries["volume"] = {{"type", "float"}, {"value", static_cast<double>(0.1f)}};
  EXPECT_EQ(ReadFile(File()), root.dump(2));
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Save();
  ASSERT_TRUE(PlayerPrefs::WaitForSave());
  // Deleting everything is a change that gets written: the file stays, with an empty "entries"
  // object.
  EXPECT_EQ(ReadFile(File()), "{\n  \"version\": 1,\n  \"entries\": {}\n}");
}

TEST_F(PlayerPrefsTest, ASaveReturnsWhileTheDiskStallsAndTheLastStateReachesIt) {
  // Declared before putBack, so it is destroyed after it: the shared writer lets go of this disk
  // before the disk is gone.
  testsupport::GatedDisk disk;
  BackgroundWriter::Shared().UseDisk(&disk);
  struct PutBack {
    ~PutBack() { BackgroundWriter::Shared().UseDisk(nullptr); }
  } putBack;
  disk.Stall();
  PlayerPrefs::SetInt("coin", 1);
  PlayerPrefs::Save();
  // Makes sure the first write, with coin 1, has begun. Otherwise a later save could replace it
  // while still queued and the count of two below would not hold.
  disk.WaitForStarted(1);
  for (int coin = 2; coin <= 5; ++coin) {
    PlayerPrefs::SetInt("coin", coin);
    PlayerPrefs::Save();
  }
  EXPECT_TRUE(disk.written().empty()) << "every save came back while the first write was still held";
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 5);
  disk.Open();
  EXPECT_TRUE(PlayerPrefs::WaitForSave());
  // One write for coin 1, and one for the four saves of 2 to 5, which carries only the newest
  // state.
  EXPECT_EQ(disk.written().size(), 2u) << "the saves made during the stall are one write";
  PlayerPrefs::Load();
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 5);
}

TEST_F(PlayerPrefsTest, TemporariesLeftByAKilledSaveAreRemovedAtTheNextStart) {
  PlayerPrefs::SetInt("coin", 3);
  PlayerPrefs::Save();
  ASSERT_TRUE(PlayerPrefs::WaitForSave());
  // Names with a suffix after ".tmp-", each holding the start of a document cut short.
  for (int i = 0; i < 3; ++i) WriteFile(_dir / ("prefs.json.tmp-99999999-" + std::to_string(i) + "-42"), "{\"ent");
  PlayerPrefs::Load();
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 3);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(_dir)) names.push_back(entry.path().filename().string());
  // Comparing the whole listing also rules out that a leftover was set aside as a corrupt copy.
  EXPECT_EQ(names, std::vector<std::string>{"prefs.json"});
}

// What is set and saved while a scratch lives never reaches the file, and is gone from memory after it;
// an unsaved change from before it is still there to save.
TEST_F(PlayerPrefsTest, ASavedScratchPlayWritesNothingAndIsForgottenAfterwards) {
  PlayerPrefs::SetInt("coin", 3000);
  PlayerPrefs::Save();
  ASSERT_TRUE(PlayerPrefs::WaitForSave());
  const std::string before = engine::Files::ReadAll(File().string());
  // Set but not saved, so it is the unsaved change that must outlive the scratch.
  PlayerPrefs::SetInt("pending", 1);
  {
    PlayerPrefs::Scratch scratch;
    PlayerPrefs::SetInt("coin", 9999);
    PlayerPrefs::DeleteKey("pending");
    PlayerPrefs::SetString("level", "won");
    {
      // Save is tried both while a Batch lives and after it has ended, since neither may reach the
      // file during a scratch.
      PlayerPrefs::Batch batch;
      PlayerPrefs::Save();
    }
    PlayerPrefs::Save();
    // Gives a write that was wrongly queued the time to land, so that the comparison below would
    // catch it. The result does not matter here.
    PlayerPrefs::WaitForSave();
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 9999);
    EXPECT_EQ(engine::Files::ReadAll(File().string()), before);
  }
  // Checked again after the scratch is destroyed, because its end must not write either.
  EXPECT_EQ(engine::Files::ReadAll(File().string()), before);
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 3000);
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
  PlayerPrefs::Save();
  ASSERT_TRUE(PlayerPrefs::WaitForSave());
  PlayerPrefs::Load();
  // Read back from the saved state: pending is there although the scratch deleted it, and coin is
  // 3000, not 9999.
  EXPECT_EQ(PlayerPrefs::GetInt("pending"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 3000);
}

}  // namespace
