/*
 * Checks how a list of arguments becomes a run with options, a request for help or a one-line
 * error with exit status 2. The fixture builds a scratch folder holding a content folder, an input
 * script and a plain file, so that path options meet real files, and its Parse supplies the
 * default content folder. Most tests read the action first and then the options or the error text.
 * Two tables pin the exact wording of errors, the second for outputs that would land on files the
 * game keeps. The manual page is checked against the usage text, not against a list of its own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "tests/support/ScratchPath.h"

namespace {

using Grimwick::CommandLine;
using Action = CommandLine::Result::Action;
namespace fs = std::filesystem;

// The test framework makes a new fixture for each test, so SetUp and TearDown give every test its
// own fresh files.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::ScratchPath("grimwick-cli");
    // This also makes dir itself, which the two writes below need, since an ofstream does not
    // create folders.
    fs::create_directories(dir / "content");
    std::ofstream(dir / "script.txt") << "0.5 press J\n";
    // A path that exists but is not a folder, for the cases where --content, --data-dir or the
    // folder of an output points at one.
    std::ofstream(dir / "plain-file") << "x";
  }
  // Runs after a failed ASSERT as well, so a test that stops early still leaves no files behind.
  void TearDown() override { fs::remove_all(dir); }

  // `args` leaves out the program's name. The second argument is the content folder used when
  // --content is not given, so a test without it still passes the check that the folder exists.
  CommandLine::Result Parse(std::vector<std::string> args) {
    return CommandLine::Parse(args, (dir / "content").string());
  }
  std::string Path(const char* name) const { return (dir / name).string(); }

  fs::path dir;
};

TEST_F(CommandLineTest, DefaultsWithNoArguments) {
  auto r = Parse({});
  // An ASSERT, because the options mean nothing if parsing ended in help or an error.
  ASSERT_EQ(r.action, Action::Run);
  EXPECT_FALSE(r.options.headless);
  // -1 stands for no --frames at all; it cannot be asked for, as the error table refuses zero and
  // negative counts.
  EXPECT_EQ(r.options.frames, -1);
  EXPECT_EQ(r.options.contentDir, Path("content"));
  EXPECT_TRUE(r.options.dataDir.empty()) << "empty means the platform's default folder";
  EXPECT_TRUE(r.options.inputScript.empty());
  EXPECT_TRUE(r.options.screenshot.empty());
}

// Mixes "--name value" with "--name=value". Each Parse starts from the defaults, so no option
// carries over from one block to the next.
TEST_F(CommandLineTest, EveryOptionInBothSpellings) {
  auto r = Parse({"--headless", "--frames", "120", "--content", Path("content"), "--data-dir", Path("data"),
                  "--input-script=" + Path("script.txt")});
  ASSERT_EQ(r.action, Action::Run) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_EQ(r.options.dataDir, Path("data")) << "a data folder that does not exist yet is fine";
  EXPECT_EQ(r.options.inputScript, Path("script.txt"));

  // --frames comes twice, once in each spelling: 3 first, then 7, and 7 must win.
  r = Parse(
      {"--frames=3", "--frames", "7", "--screenshot", Path("shot.png"), "--trace", Path("trace.txt"), "--offline"});
  ASSERT_EQ(r.action, Action::Run) << r.error;
  EXPECT_EQ(r.options.frames, 7) << "the last one wins";
  EXPECT_EQ(r.options.screenshot, Path("shot.png"));
  EXPECT_EQ(r.options.trace, Path("trace.txt"));
  EXPECT_TRUE(r.options.offline);

  // A name not of the form Level_N keeps levelNumber at 0; compare Level_12 further down, which
  // gives 12.
  r = Parse({"--level", "TestLevel"});
  ASSERT_EQ(r.action, Action::Run) << r.error;
  EXPECT_EQ(r.options.level, "TestLevel");
  EXPECT_EQ(r.options.levelNumber, 0) << "opened on its own";

  // --autoplay is accepted only along with --headless, so both autoplay runs here carry it.
  r = Parse({"--headless", "--autoplay", "--autoplay-levels", "3", "--autoplay-input=gamepad"});
  ASSERT_EQ(r.action, Action::Run) << r.error;
  EXPECT_TRUE(r.options.autoplay);
  EXPECT_TRUE(r.options.level.empty()) << "from Home";
  EXPECT_EQ(r.options.autoplayLevels, 3);
  EXPECT_EQ(r.options.autoplayInput, Grimwick::Bot::ButtonPresser::Way::Gamepad);
  r = Parse({"--headless", "--autoplay", "--autoplay-defeat", "--autoplay-input", "keyboard"});
  ASSERT_EQ(r.action, Action::Run) << r.error;
  EXPECT_TRUE(r.options.autoplayDefeat);
  EXPECT_EQ(r.options.autoplayInput, Grimwick::Bot::ButtonPresser::Way::Keyboard);

  // The number is taken from the name. The analytics file does not exist yet and need not.
  r = Parse({"--level", "Level_12", "--analytics", Path("events.jsonl")});
  ASSERT_EQ(r.action, Action::Run) << r.error;
  EXPECT_EQ(r.options.levelNumber, 12) << "played through the gameplay scene";
  EXPECT_EQ(r.options.analytics, Path("events.jsonl"));
}

// Help has to win over other options and even over errors: "--bogus" alone is refused in the error
// table, yet followed by "-h" it gives help and exit status 0.
TEST_F(CommandLineTest, HelpWinsWhereverItIs) {
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"--help"}, {"--headless", "--help"}, {"--bogus", "-h"}}) {
    auto r = Parse(args);
    EXPECT_EQ(r.action, Action::Help);
    EXPECT_EQ(r.ExitCode(), 0);
  }
  const std::string usage = CommandLine::Usage();
  // A sample of the options with their value names, not the full list; the manual page test goes
  // through every option line.
  for (const char* option : {"--headless", "--frames N", "--content DIR", "--data-dir DIR", "--input-script FILE",
                             "--screenshot FILE", "--help"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

// The manual page is made from the same table as --help: every option of the one is in the other, in
// roff (hyphens escaped), and nothing in it starts a line with a control character by accident.
TEST_F(CommandLineTest, TheManualPageHasEveryOptionOfTheUsage) {
  const std::string usage = CommandLine::Usage();
  const std::string page = CommandLine::ManPage();
  // rfind from position 0 can match only at the very start, so this asks whether the page begins
  // with its .TH title line.
  EXPECT_EQ(page.rfind(".TH GRIMWICK 6 ", 0), 0u);
  std::size_t options = 0;
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);) {
    // Option lines in the usage start with two spaces and two hyphens; other lines, such as the
    // exit statuses, are passed over.
    if (line.rfind("  --", 0) != 0) continue;
    // Takes the text from column 2 up to the next space: "  --frames N" has that space at 10, so 8
    // characters are kept, "--frames". With no space the count is huge and substr stops at the
    // line's end.
    std::string name = line.substr(2, line.find(' ', 2) - 2);
    std::string roff;
    // "--data-dir" becomes "\-\-data\-dir".
    for (char c : name) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    // The closing \fR straight after the name matters: without it, "--autoplay" would also be
    // found inside the entry of "--autoplay-levels".
    EXPECT_NE(page.find(".TP\n\\fB" + roff + "\\fR"), std::string::npos) << name;
    ++options;
  }
  // Guards the loop itself: if the usage changed its indentation, no line would match and the test
  // would pass without comparing anything.
  EXPECT_GE(options, 20u);
  std::istringstream pageLines(page);
  for (std::string line; std::getline(pageLines, line);) {
    if (line.empty() || line[0] != '.') continue;
    // A macro without arguments has no space after it; find then gives npos and the whole line is
    // taken.
    const std::string macro = line.substr(0, line.find(' '));
    // roff reads a line that starts with a dot as a request, so help text that happened to begin
    // with one would not be printed as text. A new macro in the page has to be added here.
    EXPECT_TRUE(macro == ".TH" || macro == ".SH" || macro == ".TP" || macro == ".B") << line;
  }
  // The usage is searched with the status number in front, the page for the wording alone.
  EXPECT_NE(usage.find("3 the autoplay bot did not win"), std::string::npos);
  EXPECT_NE(page.find("the autoplay bot did not win"), std::string::npos);
}

// Compares the whole message, so a change of wording in the parser has to be made here too.
TEST_F(CommandLineTest, EachErrorIsOneClearLineAndStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Some pairs mark a boundary. After --frames, "--headless" counts as a missing value, but "-5"
  // is taken as the value and refused as a number. "--bogus=1" is reported without its value.
  // 2000000 is a positive whole number but above the autoplay limit of 1000000. Level_07 is
  // refused for its leading zero. --screenshot and --headless clash in either order, so the check
  // cannot depend on which came first.
  const std::vector<Case> cases = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"--bogus=1"}, "unknown option \"--bogus\""},
      {{"play"}, "unexpected argument \"play\""},
      {{"-x"}, "unexpected argument \"-x\""},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--frames"}, "--frames needs a value (N)"},
      {{"--frames", "--headless"}, "--frames needs a value (N)"},
      {{"--frames="}, "--frames needs a value (N)"},
      {{"--frames", "0"}, "--frames needs a positive whole number, got \"0\""},
      {{"--frames", "-5"}, "--frames needs a positive whole number, got \"-5\""},
      {{"--frames", "2.5"}, "--frames needs a positive whole number, got \"2.5\""},
      {{"--frames", "ten"}, "--frames needs a positive whole number, got \"ten\""},
      {{"--frames", "99999999999999999999"}, "--frames needs a positive whole number, got \"99999999999999999999\""},
      {{"--content"}, "--content needs a value (DIR)"},
      {{"--content", Path("missing")}, "the content folder \"" + Path("missing") + "\" does not exist"},
      {{"--content", Path("plain-file")}, "the content folder \"" + Path("plain-file") + "\" does not exist"},
      {{"--data-dir"}, "--data-dir needs a value (DIR)"},
      {{"--data-dir", Path("plain-file")}, "the data folder \"" + Path("plain-file") + "\" is not a folder"},
      {{"--input-script"}, "--input-script needs a value (FILE)"},
      {{"--input-script", Path("nope.txt")}, "the input script \"" + Path("nope.txt") + "\" does not exist"},
      {{"--screenshot"}, "--screenshot needs a value (FILE)"},
      {{"--headless", "--screenshot", Path("a.png")}, "--screenshot needs a window; it cannot be used with --headless"},
      {{"--screenshot", Path("a.png"), "--headless"}, "--screenshot needs a window; it cannot be used with --headless"},
      {{"--screenshot", Path("no/such/a.png")},
       "the folder of the screenshot \"" + Path("no/such/a.png") + "\" does not exist"},
      {{"--screenshot", Path("content")}, "the screenshot \"" + Path("content") + "\" is a folder"},
      {{"--trace", Path("no/such/t.txt")}, "the folder of the trace \"" + Path("no/such/t.txt") + "\" does not exist"},
      {{"--offline=yes"}, "--offline takes no value"},
      {{"--level", "../Secrets"}, "--level needs a level name such as TestLevel, got \"../Secrets\""},
      {{"--edit", "../Secrets"}, "--edit needs a level name such as Level_3, got \"../Secrets\""},
      {{"--edit", ".hidden"}, "--edit needs a level name such as Level_3, got \".hidden\""},
      {{"--edit", "Level_1", "--level", "Level_2"}, "--edit cannot be used with --level or --autoplay"},
      {{"--level-file", Path("nope.json")}, "the level file \"" + Path("nope.json") + "\" does not exist"},
      {{"--level-file", Path("content")}, "the level file \"" + Path("content") + "\" does not exist"},
      {{"--level-file", Path("plain-file"), "--level", "Level_2"}, "--level-file cannot be used with --level or --edit"},
      {{"--headless", "--autoplay-derive-route"}, "--autoplay-derive-route needs --autoplay"},
      {{"--level=Level/TestLevel"}, "--level needs a level name such as TestLevel, got \"Level/TestLevel\""},
      {{"--level", "Level_0"}, "--level Level_N needs a level number from 1 to 2147483647, got \"Level_0\""},
      {{"--level", "Level_07"}, "--level Level_N needs a level number from 1 to 2147483647, got \"Level_07\""},
      {{"--level", "Level_99999999999"},
       "--level Level_N needs a level number from 1 to 2147483647, got \"Level_99999999999\""},
      {{"--analytics", Path("content")}, "the analytics sink \"" + Path("content") + "\" is a folder"},
      {{"--autoplay"}, "--autoplay needs --headless"},
      {{"--headless", "--autoplay", "--level", "TestLevel"},
       "--autoplay plays the numbered levels; it cannot play --level TestLevel"},
      {{"--headless", "--autoplay", "--autoplay-levels", "0"},
       "--autoplay-levels needs a positive whole number, got \"0\""},
      {{"--headless", "--autoplay", "--autoplay-levels", "2000000"},
       "--autoplay-levels needs a number up to 1000000, got \"2000000\""},
      {{"--headless", "--autoplay", "--autoplay-input", "touch"},
       "--autoplay-input needs mouse, keyboard or gamepad, got \"touch\""},
      {{"--headless", "--autoplay-levels", "2"},
       "--autoplay-levels, --autoplay-defeat and --autoplay-input need --autoplay without --level"},
      {{"--headless", "--autoplay", "--level", "Level_2", "--autoplay-defeat"},
       "--autoplay-levels, --autoplay-defeat and --autoplay-input need --autoplay without --level"},
      {{"--headless", "--autoplay", "--autoplay-defeat", "--autoplay-levels", "3"},
       "--autoplay-defeat loses the first level; it cannot take --autoplay-levels"},
      {{"--headless", "--autoplay", "--input-script", Path("script.txt")},
       "--autoplay plays by itself; it cannot take --input-script"},
  };
  // EXPECT rather than ASSERT, so one failing case does not hide the rest; `joined` tells which
  // arguments failed.
  for (const Case& c : cases) {
    auto r = Parse(c.args);
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(r.action, Action::Error) << joined;
    EXPECT_EQ(r.ExitCode(), 2) << joined;
    EXPECT_EQ(r.error, c.message) << joined;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << joined;
  }
}

// The seed must fit an unsigned 32-bit number: 4294967295 is the largest and passes, 4294967296 is
// one too many.
TEST_F(CommandLineTest, SeedAndRecordAreCheckedBeforeTheRun) {
  auto ok = Parse({"--seed", "4294967295", "--record", Path("run.txt")});
  ASSERT_EQ(ok.action, Action::Run) << ok.error;
  EXPECT_EQ(ok.options.seed, 4294967295u);
  EXPECT_EQ(ok.options.record, Path("run.txt"));
  // An optional, so that no seed at all can be told from a seed of 0.
  EXPECT_FALSE(Parse({}).options.seed.has_value()) << "unseeded unless asked";
  // Below zero, above the range, digits with trailing text, and an empty value.
  for (const char* bad : {"-1", "4294967296", "7x", ""}) {
    auto r = Parse({"--seed", bad});
    EXPECT_EQ(r.action, Action::Error) << bad;
  }
  // The folder of a recording must already exist, unlike the folder of the analytics sink, which
  // the game makes itself.
  EXPECT_EQ(Parse({"--record", (dir / "content").string()}).action, Action::Error) << "a folder";
  EXPECT_EQ(Parse({"--record", Path("missing/run.txt")}).action, Action::Error) << "no such folder";
  EXPECT_EQ(Parse({"--input-script", Path("script.txt"), "--record", Path("script.txt")}).action, Action::Error)
      << "would overwrite the script being replayed";
}

// 0 x 0 is not a size that can be asked for, so windowWidth 0 is free to mean that no size was
// given.
TEST_F(CommandLineTest, WindowSizeAndFullScreen) {
  auto ok = Parse({"--window", "2340x1080", "--fullscreen"});
  ASSERT_EQ(ok.action, Action::Run) << ok.error;
  EXPECT_EQ(ok.options.windowWidth, 2340);
  EXPECT_EQ(ok.options.windowHeight, 1080);
  EXPECT_TRUE(ok.options.fullscreen);
  EXPECT_EQ(Parse({}).options.windowWidth, 0) << "the size it was left at";
  // Covers a missing height or width, a third part, a sign, a size too small and one too large,
  // spaces around the x, and a word. All must give the same hint about the form.
  for (const char* bad :
       {"1280", "1280x", "x720", "1280x720x2", "-1280x720", "100x100", "99999x720", "1280 x 720", "wide"}) {
    auto r = Parse({"--window", bad});
    EXPECT_EQ(r.action, Action::Error) << bad;
    // Searches for the start of the hint only, so the rest of the message may change freely.
    EXPECT_NE(r.error.find("--window needs WIDTHxHEIGHT"), std::string::npos) << r.error;
  }
  // An empty value must be refused too, but its message is not fixed here.
  EXPECT_EQ(Parse({"--window", ""}).action, Action::Error);
  // Both window options contradict --headless.
  EXPECT_EQ(Parse({"--headless", "--window", "800x600"}).action, Action::Error);
  EXPECT_EQ(Parse({"--headless", "--fullscreen"}).action, Action::Error);
}

}  // namespace

namespace {

// The parser must recognise a kept file however its path is written, and refuse before anything is
// opened. An unnamed namespace opened again in the same source is the same one, so the fixture
// above is in reach.
TEST_F(CommandLineTest, AnOutputNeverLandsOnAFileTheGameKeepsNorOnAFifo) {
  fs::create_directories(dir / "data");
  // The only kept file made in the data folder. The remote configuration and analytics files are
  // absent, so their cases show that a name is refused even before the game has written it.
  std::ofstream(dir / "data" / "prefs.json") << "{}";
  std::ofstream(dir / "ads.json") << "{}";
  // Opening a FIFO for writing normally waits for a reader, so a run sent to one could hang.
  // ASSERT, because without the FIFO its cases would test an ordinary new file.
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  // The target is another path to the saved preferences, so comparing the path text alone would
  // miss it; the "/../data/" case below does the same without a link.
  fs::create_symlink(dir / "data" / "prefs.json", dir / "link.json");
  const std::string data = Path("data");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Outputs are also checked against other arguments: the input script, the ads sandbox settings,
  // the chosen analytics sink and each other. With --analytics and --record on one path, the
  // recording is the one refused, since the sink counts as a kept file.
  const std::vector<Case> cases = {
      // Until now this appended analytics lines to the saved progress.
      {{"--analytics", data + "/prefs.json"},
       "the analytics sink \"" + data +
           "/prefs.json\" is the saved preferences file the game keeps; it would be "
           "overwritten"},
      {{"--record", data + "/../data/prefs.json"},
       "the recording \"" + data +
           "/../data/prefs.json\" is the saved preferences file the game "
           "keeps; it would be overwritten"},
      {{"--trace", Path("link.json")},
       "the trace \"" + Path("link.json") + "\" is the saved preferences file the game keeps; it would be overwritten"},
      {{"--record", data + "/remote_config.json"},
       "the recording \"" + data +
           "/remote_config.json\" is the remote configuration file the game keeps; it would "
           "be overwritten"},
      {{"--trace", data + "/remote_config_active.json"},
       "the trace \"" + data +
           "/remote_config_active.json\" is the activated remote configuration file the game keeps; it would be "
           "overwritten"},
      {{"--trace", data + "/analytics.jsonl"},
       "the trace \"" + data + "/analytics.jsonl\" is the analytics sink file the game keeps; it would be overwritten"},
      {{"--analytics", Path("a.jsonl"), "--record", Path("a.jsonl")},
       "the recording \"" + Path("a.jsonl") + "\" is the analytics sink file the game keeps; it would be overwritten"},
      {{"--trace", Path("script.txt"), "--input-script", Path("script.txt")},
       "the trace \"" + Path("script.txt") + "\" is the input script file the game keeps; it would be overwritten"},
      {{"--analytics", Path("ads.json"), "--ads-sandbox", Path("ads.json")},
       "the analytics sink \"" + Path("ads.json") +
           "\" is the ads sandbox settings file the game keeps; it would be overwritten"},
      {{"--trace", Path("out.txt"), "--record", Path("out.txt")},
       "the trace and the recording are the same file \"" + Path("out.txt") + "\""},
      {{"--record", Path("fifo")},
       "the recording \"" + Path("fifo") + "\" is not a regular file (a FIFO or socket is not written to)"},
      {{"--trace", Path("fifo")},
       "the trace \"" + Path("fifo") + "\" is not a regular file (a FIFO or socket is not written to)"},
      {{"--analytics", Path("fifo")},
       "the analytics sink \"" + Path("fifo") + "\" is not a regular file (a FIFO or socket is not written to)"},
      {{"--analytics", Path("plain-file") + "/sub/a.jsonl"},
       "the folder of the analytics sink \"" + Path("plain-file") + "/sub/a.jsonl\" cannot be made: \"" +
           Path("plain-file") + "\" is not a folder"},
  };
  for (const Case& c : cases) {
    // Every case names the data folder first, since the kept files are looked for in it.
    std::vector<std::string> args = {"--data-dir", data};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto r = Parse(args);
    EXPECT_EQ(r.ExitCode(), 2) << c.message;
    // The messages quote the path as it was typed, not the file it leads to: the link case names
    // link.json, not prefs.json.
    EXPECT_EQ(r.error, c.message);
  }
  // The game makes a new data folder, and the sink's folder, itself.
  auto fresh = Parse({"--data-dir", Path("new"), "--analytics", Path("new") + "/a.jsonl"});
  // Neither the folder nor the sink exists yet, and parsing must accept both.
  EXPECT_EQ(fresh.action, Action::Run) << fresh.error;
  // /dev/null is not a regular file and is named by two outputs, which would break both rules
  // above if devices were not exempt.
  auto device = Parse({"--data-dir", data, "--trace", "/dev/null", "--record", "/dev/null"});
  EXPECT_EQ(device.action, Action::Run) << "a device is written through, by any number of outputs: " << device.error;
}

}  // namespace
