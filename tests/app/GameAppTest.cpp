/*
 * Runs the game in-process through GameApp::Run and judges it by its exit status, its log and
 * printed text, and the files it leaves behind. The fixture gives each test a scratch folder with
 * an empty data folder and a content folder holding just a one-object Init scene; tests that need
 * the real scenes pass GRIMWICK_CONTENT_DIR instead. After those longer runs the service locator
 * is reset and the plugins are shut down, so that the next run in the same process starts afresh.
 * Output and listeners are collected before that, which keeps shutdown messages out of the checks.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/AssetCache.h"
#include "engine/resources/Resources.h"
#include "game/core/ServiceLocator.h"
#include "game/services/ManagerFirebaseAnalytics.h"
#include "tests/support/DriverLeaksIgnored.h"
#include "tests/app/AppGlobalsGuard.h"
#include "tests/support/ScratchPath.h"
#include "vell/core/PluginManager.h"

namespace {

namespace fs = std::filesystem;
using Grimwick::GameApp;

// A file that cannot be opened gives an empty string, so a missing file and an empty one look the
// same to the caller.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the app in-process with a content folder of its own, and puts the engine's globals back after.
class GameAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::ScratchPath("grimwick-app");
    // Clears what a run that ended before TearDown may have left, so files from it cannot satisfy
    // a check here.
    fs::remove_all(dir);
    fs::create_directories(dir / "content" / "Scenes");
    fs::create_directories(dir / "data");
    // A run without --level starts at Scenes/Init.json and stops with status 2 when it is absent,
    // so even the smallest content folder needs this one.
    std::ofstream(dir / "content" / "Scenes" / "Init.json") << R"({"objects": [{"name": "Marker"}]})";
  }
  void TearDown() override {
    fs::remove_all(dir);
  }

  // Uses the small scratch content. Tests that need the scene flow or the services call
  // GameApp::Run themselves with the shipped content.
  int Run(std::vector<std::string> args) { return GameApp::Run(args, (dir / "content").string()); }
  std::string Path(const char* name) const { return (dir / name).string(); }

  fs::path dir;
  // As a member it is built before SetUp and destroyed after TearDown, so it spans the whole test.
  // Its savedDataPath also lets a test check that a refused run left the data path alone.
  apptest::AppGlobalsGuard saved;
};

TEST_F(GameAppTest, HelpPrintsUsageAndSucceeds) {
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(Run({"--help"}), 0);
  // With position 0, rfind can match nowhere but at the very start, so this is a "starts with"
  // check that leaves the rest of the usage text free to change.
  EXPECT_EQ(::testing::internal::GetCapturedStdout().rfind("usage: grimwick [options]", 0), 0u);
}

TEST_F(GameAppTest, BadOptionSaysSoOnOneLineAndExitsWithTwo) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Run({"--headless", "--frames", "x"}), 2);
  // The whole of stderr is compared, so a second line or a stray log message would fail the test
  // as well.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "grimwick: --frames needs a positive whole number, got \"x\" (try --help)\n");
}

TEST_F(GameAppTest, BadInputScriptStopsBeforeAnythingStartsAndKeepsSavedData) {
  std::ofstream(dir / "data" / "prefs.json") << R"({"coin": 125})";
  const std::string before = ReadFile(dir / "data" / "prefs.json");
  // The first line is valid and the second is not, so the expected ":2:" shows that lines are
  // counted from 1 and that the script is checked to the end before the run, not while it plays.
  std::ofstream(dir / "bad.txt") << "0.1 press Right\n0.2 press Nothing\n";
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Run({"--headless", "--data-dir", Path("data"), "--input-script", Path("bad.txt")}), 2);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), Path("bad.txt") + ":2: unknown key \"Nothing\"\n");
  EXPECT_EQ(ReadFile(dir / "data" / "prefs.json"), before);
  EXPECT_EQ(engine::Application::persistentDataPath(), saved.savedDataPath) << "the data folder was not switched";
}

TEST_F(GameAppTest, BadAdsSandboxSettingsStopTheRunNamingTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* field;
  };
  // Each text is a complete settings file, and each field is how the message must go on after the
  // file name. Several values sit just past a limit: 4294967296 is 2^32, one more than an unsigned
  // 32-bit number holds, and 2147483648 is 2^31, one more than a signed one. 1e400 exceeds a
  // double and already fails in the parser, at column 14, its last digit, while 1e300 parses and
  // fails the range check. The last key holds a dot, a newline and a quote, so the path shows it
  // quoted and escaped.
  const Case cases[] = {
      {R"({"networks": {"ad_mob": {"defaults": {"fill_rate": 2}}}})", "networks.ad_mob.defaults.fill_rate: must be"},
      {R"({"networks": {"ad_mob": {"units": {"u1": {"watched": "yes"}}}}})", "networks.ad_mob.units.u1.watched"},
      {R"({"networks": {"admob": {}}})", "networks.admob: unknown network"},
      {R"({"seed": -1})", "seed: out of range"},
      {R"({"network": {}})", "network: unknown field"},
      {"{", "not valid JSON"},
      {R"({"seed": 1e400})", "not valid JSON (bad JSON value at line 1, column 14: number overflow"},
      {"{\"networks\": {\"ad_mob\": {\"units\": {\"u\xff\": {}}}}}", "not valid JSON (JSON syntax error at line 1"},
      {R"({"seed": 4294967296})", "seed: out of range"},
      {R"({"seed": 1.5})", "seed: expected a whole number"},
      {R"({"networks": []})", "networks: expected an object"},
      {R"({"networks": {"ad_mob": {"initialize_latency_ms": -1}}})",
       "networks.ad_mob.initialize_latency_ms: must be between 0 and 86400000"},
      {R"({"networks": {"ad_mob": {"defaults": {"load_latency_ms": 1e300}}}})",
       "networks.ad_mob.defaults.load_latency_ms: must be between"},
      {R"({"networks": {"ad_mob": {"defaults": {"load_error_code": 2147483648}}}})",
       "networks.ad_mob.defaults.load_error_code: out of range"},
      {R"({"networks": {"ad_mob": {"defaults": {"fill_rate": "0.5"}}}})",
       "networks.ad_mob.defaults.fill_rate: expected a number"},
      {R"({"networks": {"ad_mob": {"offline": 1}}})", "networks.ad_mob.offline: expected true or false"},
      {R"({"networks": {"ad_mob": {"units": {"u": 3}}}})", "networks.ad_mob.units.u: expected an object"},
      {R"({"networks": {"ad_mob": {"units": {"a.b\n\"c": {"watched": 0}}}}})",
       R"(networks.ad_mob.units."a.b\n\"c".watched: expected true or false)"},
  };
  for (const auto& c : cases) {
    // The temporary stream truncates the file and closes at the end of the statement, so Run reads
    // this case's text complete and nothing of the previous one.
    std::ofstream(dir / "ads.json") << c.text;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"--headless", "--frames", "1", "--ads-sandbox", Path("ads.json")}), 2) << c.text;
    std::string error = ::testing::internal::GetCapturedStderr();
    // Looks for the file name and the field path together, so the right field reported for a
    // different file would not pass.
    EXPECT_NE(error.find(Path("ads.json") + ": " + c.field), std::string::npos) << error;
  }
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Run({"--headless", "--ads-sandbox", Path("missing.json")}), 2);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("do not exist"), std::string::npos);
}

TEST_F(GameAppTest, AContentFolderWithoutTheFirstSceneStopsBeforeAnythingStartsAndKeepsSavedData) {
  std::ofstream(dir / "data" / "prefs.json") << R"({"coin": 125})";
  const std::string before = ReadFile(dir / "data" / "prefs.json");
  // With Init.json gone the Scenes folder is empty, so both cases below lack their first scene.
  fs::remove(dir / "content" / "Scenes" / "Init.json");
  struct Case {
    std::vector<std::string> extra;
    std::string scene;
  };
  // The option decides which scene must exist: Init for a plain start, Level when --level is
  // given. The message names the scene Level, not the requested TestLevel.
  for (const Case& c : {Case{{}, "Init"}, Case{{"--level", "TestLevel"}, "Level"}}) {
    std::vector<std::string> args = {"--headless", "--frames", "3", "--data-dir", Path("data")};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Run(args), 2) << c.scene;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "grimwick: the content folder \"" + Path("content") +
                                                            "\" has no first scene Scenes/" + c.scene + ".json\n");
  }
  // Compared after both refused runs, so neither of them may have rewritten the preferences.
  EXPECT_EQ(ReadFile(dir / "data" / "prefs.json"), before);
}

TEST_F(GameAppTest, OfflineTheRemoteConfigurationIsNotFetchedSoNothingIsActivated) {
  for (bool offline : {true, false}) {
    SCOPED_TRACE(offline ? "offline" : "online");
    // Each round gets a new data folder; a remote_config_active.json left by one round would
    // otherwise decide the check of the next.
    fs::remove_all(dir / "data");
    fs::create_directories(dir / "data");
    // The same configuration lies ready in both rounds, so --offline alone makes the difference.
    // The value of ads_config is itself JSON kept in a string, hence the escaped quotes.
    std::ofstream(dir / "data" / "remote_config.json")
        << R"({"ads_config": "{\"networks\": [{\"network\": \"ad_mob\"}]}"})";
    std::vector<std::string> args = {"--headless", "--frames", "120", "--data-dir", Path("data")};
    if (offline) args.push_back("--offline");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(GameApp::Run(args, GRIMWICK_CONTENT_DIR), 0);
    const std::string log = ::testing::internal::GetCapturedStderr();
    Grimwick::ServiceLocator::Reset();
    Vell::PluginManager::Shutdown();
    // Compares two booleans, so one line checks both rounds: the message must appear offline and
    // must be absent online. The file check below works the same way, with the sense reversed.
    EXPECT_EQ(log.find("remote config: fetch failed: no connection") != std::string::npos, offline) << log;
    EXPECT_EQ(fs::exists(dir / "data" / "remote_config_active.json"), !offline);
  }
}

TEST_F(GameAppTest, ATraceFileThatCannotBeWrittenIsReported) {
  ::testing::internal::CaptureStderr();
  // On Linux /dev/full opens normally and refuses every write with "No space left on device", so
  // the error shows up when the trace is written, not when it is opened. The status stays 0: a
  // lost trace does not make the run a failure.
  EXPECT_EQ(GameApp::Run({"--headless", "--frames", "3", "--data-dir", Path("data"), "--trace", "/dev/full"},
                         GRIMWICK_CONTENT_DIR),
            0);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  Grimwick::ServiceLocator::Reset();
  Vell::PluginManager::Shutdown();
  EXPECT_NE(errors.find("cannot write the trace file /dev/full: No space left on device"), std::string::npos) << errors;
}

TEST_F(GameAppTest, HeadlessRunWithScriptEndsAndSavesIntoTheDataFolder) {
  // There is no --frames here, so the script's own quit at 0.25 is what ends the run.
  std::ofstream(dir / "walk.txt") << "0.10 press Right\n0.20 release Right\n0.25 quit\n";
  EXPECT_EQ(Run({"--headless", "--data-dir", Path("data"), "--input-script", Path("walk.txt")}), 0);
  EXPECT_TRUE(engine::Application::isHeadless());
  EXPECT_EQ(engine::Application::persistentDataPath(), Path("data"));
  EXPECT_EQ(engine::Resources::ContentRoot(), Path("content"));
  // SDL_WasInit returns the subsystems of the mask that are initialised; 0 means video is not up
  // after the run.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "a headless run opens no window";
}

TEST_F(GameAppTest, APreferenceFileWithANumberTooLargeForADoubleIsMovedAsideAndTheGameStarts) {
  // 1e400 is well-formed JSON, but the largest double is about 1.8e308, so the number cannot be
  // held and the file counts as damaged.
  const std::string damaged = R"({"entries": {"coin": {"type": "int", "value": 1e400}}})";
  std::ofstream(dir / "data" / "prefs.json") << damaged;
  EXPECT_EQ(Run({"--headless", "--frames", "2", "--data-dir", Path("data")}), 0);
  std::vector<fs::path> aside;
  // The part of the name after "corrupt-" is not fixed here, so the folder is searched by prefix.
  // Exactly one such file must exist, holding the original bytes, so that the player's data can
  // still be recovered by hand.
  for (const auto& entry : fs::directory_iterator(dir / "data")) {
    if (entry.path().filename().string().starts_with("prefs.json.corrupt-")) aside.push_back(entry.path());
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(aside[0]), damaged);
}

}  // namespace

namespace {

// The shipped content, headless, as a player would start it: the services come up behind the native
// host, and the scene flow goes Init -> Loading -> Home.
TEST_F(GameAppTest, ANormalStartReachesHomeAndTracesTheHostsStartUpOrder) {
  std::vector<std::string> scenes;
  // The listener holds a reference to the local vector, so it must be removed before the test
  // returns. It keeps just the lines that begin with "scene ".
  const int listener = engine::Log::AddListener([&](engine::LogType, const std::string& line) {
    if (line.rfind("scene ", 0) == 0) scenes.push_back(line);
  });
  const int status =
      GameApp::Run({"--headless", "--frames", "240", "--data-dir", Path("data"), "--trace", Path("trace.txt")},
                   GRIMWICK_CONTENT_DIR);
  engine::Log::RemoveListener(listener);
  Grimwick::ServiceLocator::Reset();
  Vell::PluginManager::Shutdown();

  EXPECT_EQ(status, 0);
  EXPECT_EQ(scenes,
            (std::vector<std::string>{"scene \"Init\" loaded", "scene \"Loading\" loaded", "scene \"Home\" loaded"}));
  const std::string trace = ReadFile(dir / "trace.txt");
  std::size_t at = 0;
  for (const char* tag : {"UnityPluginManager.setActivity", "UnityPluginManager.initializePlugins",
                          "UnityMessageBridge.initialize", "UnityThread.initialize"}) {
    // Each search starts where the previous tag was found, so a tag that occurs only earlier in
    // the trace is reported as missing. Other lines may stand between the tags.
    const std::size_t found = trace.find(tag, at);
    ASSERT_NE(found, std::string::npos) << tag << " missing or out of order in:\n" << trace;
    at = found;
  }
}

}  // namespace

namespace {

// The same start in a window (off-screen without a display), on the real clock: the scene flow reaches
// Home and the last frame is written as a picture.
TEST_F(GameAppTest, AWindowedStartReachesHomeAndWritesTheLastFrame) {
  testsupport::DriverLeaksIgnored driverLeaksIgnored;
  // Must come before Run, because SDL chooses its video driver when the video subsystem is
  // initialised.
  testsupport::UseOffscreenVideoWithoutADisplay();
  std::vector<std::string> scenes;
  const int listener = engine::Log::AddListener([&](engine::LogType, const std::string& line) {
    if (line.rfind("scene ", 0) == 0) scenes.push_back(line);
  });
  // Eight seconds of real time: two for the start-up pause, three of game time for the loading screen,
  // the rest slack for a loaded machine.
  std::ofstream(dir / "quit.txt") << "8.0 quit\n";
  const int status =
      GameApp::Run({"--input-script", Path("quit.txt"), "--data-dir", Path("data"), "--screenshot", Path("home.png")},
                   GRIMWICK_CONTENT_DIR);
  engine::Log::RemoveListener(listener);
  Grimwick::ServiceLocator::Reset();
  Vell::PluginManager::Shutdown();

  // Status 1 counts as "no window" just while no scene has loaded; the same status after a scene
  // still fails below. GTEST_SKIP returns from the test, so the listener and the services are
  // cleaned up before it.
  if (status == 1 && scenes.empty()) GTEST_SKIP() << "no window can be opened on this machine";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(scenes,
            (std::vector<std::string>{"scene \"Init\" loaded", "scene \"Loading\" loaded", "scene \"Home\" loaded"}));
  // file_size throws when the picture is missing, which fails the test just as an empty file does.
  EXPECT_GT(fs::file_size(dir / "home.png"), 0u);
}

}  // namespace

namespace {

TEST_F(GameAppTest, ARecordedRunIsAScriptThatReplaysToTheSameRecording) {
  // One input of each kind, a key, an axis and a button tap, so the recording has to carry them
  // all.
  std::ofstream(dir / "walk.txt") << "0.10 press Right\n0.20 axis AimX 0.75\n0.30 release Right\n0.40 tap BtnPlay\n";
  EXPECT_EQ(Run({"--headless", "--frames", "40", "--seed", "3", "--data-dir", Path("data"), "--input-script",
                 Path("walk.txt"), "--record", Path("first.txt")}),
            0);
  const std::string first = ReadFile(dir / "first.txt");
  // These three checks keep the final comparison honest: two recordings without input would also
  // be equal. The times are left out of the searched text.
  EXPECT_NE(first.find("press Right\n"), std::string::npos) << first;
  EXPECT_NE(first.find("axis AimX 0.75"), std::string::npos) << first;
  EXPECT_NE(first.find("tap BtnPlay"), std::string::npos) << first;
  // Played back (no frame limit: the recording's own quit ends it), it records itself again.
  EXPECT_EQ(Run({"--headless", "--seed", "3", "--data-dir", Path("data"), "--input-script", Path("first.txt"),
                 "--record", Path("second.txt")}),
            0);
  // Byte for byte, so the recorded times must also survive being written, read back and recorded
  // again.
  EXPECT_EQ(ReadFile(dir / "second.txt"), first);
}

TEST_F(GameAppTest, FifosInThePlaceOfTheSavedFilesNeitherHoldTheGameNorAreReplaced) {
  const char* names[] = {"prefs.json", "remote_config.json", "remote_config_active.json"};
  // ASSERT, because without the FIFOs in place the run below would prove nothing.
  for (const char* name : names) ASSERT_EQ(::mkfifo((dir / "data" / name).c_str(), 0600), 0) << name;
  ::testing::internal::CaptureStderr();
  // Each FIFO used to block the start until something wrote to it.
  EXPECT_EQ(GameApp::Run({"--headless", "--frames", "120", "--data-dir", Path("data")}, GRIMWICK_CONTENT_DIR), 0);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  Grimwick::ServiceLocator::Reset();
  Vell::PluginManager::Shutdown();
  // This flag is static and outlives the run, so it is cleared by hand before a later test starts
  // the app again.
  Grimwick::Manager::ManagerFirebaseAnalytics::initCompleted = false;
  // Saving by renaming a new file over the old name would turn the FIFO into a regular file, and
  // this would catch it.
  for (const char* name : names) EXPECT_TRUE(fs::is_fifo(dir / "data" / name)) << name;
  EXPECT_NE(errors.find("prefs.json: cannot be read: not a regular file"), std::string::npos) << errors;
}

TEST_F(GameAppTest, ABotRunWhoseSavesAllFailSaysItsProgressWasNotSaved) {
  // A folder cannot be created beneath a regular file, not even by root, so the saves fail
  // whatever rights the tests run with.
  std::ofstream(dir / "plain") << "a file where the data folder's parent should be";
  struct Case {
    std::string data;
    int status;
    bool saved;
  };
  // The two cases differ in the data folder alone: the level is won in both, and the status is 4
  // when the progress is lost and 0 when it is kept.
  for (const Case& c : {Case{Path("plain") + "/data", 4, false}, Case{Path("data"), 0, true}}) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = GameApp::Run({"--headless", "--autoplay", "--autoplay-levels", "1", "--seed", "3",
                                     "--data-dir", c.data},
                                    GRIMWICK_CONTENT_DIR);
    // Both captures are ended in each round, the stderr text unused, because gtest allows one
    // capture of a stream at a time and the next round starts new ones.
    const std::string printed = ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
    Grimwick::ServiceLocator::Reset();
    Vell::PluginManager::Shutdown();
    Grimwick::Manager::ManagerFirebaseAnalytics::initCompleted = false;
    EXPECT_EQ(status, c.status) << printed;
    EXPECT_NE(printed.find("Level_1: won"), std::string::npos) << printed;
    // The note must be absent exactly when the case expects the progress to be saved.
    EXPECT_EQ(printed.find("; progress not saved") == std::string::npos, c.saved) << printed;
  }
}

}  // namespace
