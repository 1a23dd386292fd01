/*
 * Turns an argument list into a filled CommandLineOptions or a single error line, and renders the
 * help text and the manual page from the same option table. Parse looks for a help request first,
 * then walks the arguments from left to right: it finds the table row, settles the value and lets
 * the row's apply function check and store it. Checks on one value live in the rows, while checks
 * that compare options or look at the disk run once at the end, on the final values. The checking
 * functions report success as an empty string, and the first problem found ends the parse.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <filesystem>
#include <functional>
#include <sstream>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/AnalyticsSink.h"
#include "game/services/RemoteConfigClient.h"

namespace Grimwick {

namespace {

namespace fs = std::filesystem;

// An apply function returns an error message, or an empty string when the value is good.
struct Option {
  // Includes the leading dashes, because Find compares it with the whole text before any equals
  // sign.
  const char* name;
  const char* valueName;  // null for a flag
  // Usage prints this as it stands and ManPage passes it through Roff, so it is written as plain
  // text on one line, without roff escapes.
  const char* help;
  // For a flag the value is an empty string. For an option with a value Parse has already refused
  // an empty one.
  std::function<std::string(CommandLineOptions&, const std::string& value)> apply;
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Writes to out only on success, so a caller's variable keeps its earlier value when an error
// message comes back.
std::string PositiveInteger(const char* name, const std::string& value, std::int64_t& out) {
  std::int64_t n = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
  // The end check makes the whole text count: "10x" parses as 10 but stops at the x, so it is
  // refused. A number too large for 64 bits sets error, and from_chars accepts no leading plus
  // sign or space.
  if (error != std::errc() || end != value.data() + value.size() || n <= 0) {
    return std::string(name) + " needs a positive whole number, got " + Quoted(value);
  }
  out = n;
  return "";
}

// The table is built on the first call and never changes afterwards, so the pointers Find hands
// out stay valid. Row order is also the order of the options in the usage text and the manual
// page.
const std::vector<Option>& Options() {
  static const std::vector<Option> options = {
      {"--headless", nullptr, "no window and no sound device; a virtual clock (every frame is 1/60 s)",
       [](CommandLineOptions& o, const std::string&) {
         o.headless = true;
         return std::string();
       }},
      {"--frames", "N", "stop after N frames",
       [](CommandLineOptions& o, const std::string& v) { return PositiveInteger("--frames", v, o.frames); }},
      {"--content", "DIR",
       "the content folder (default: ../share/grimwick beside the executable when installed, else the source "
       "tree's content folder)",
       [](CommandLineOptions& o, const std::string& v) {
         o.contentDir = v;
         return std::string();
       }},
      {"--data-dir", "DIR", "where saved data lives (default: $XDG_DATA_HOME/grimwick)",
       [](CommandLineOptions& o, const std::string& v) {
         o.dataDir = v;
         return std::string();
       }},
      {"--input-script", "FILE", "drive the game from a script of timed inputs",
       [](CommandLineOptions& o, const std::string& v) {
         o.inputScript = v;
         return std::string();
       }},
      {"--screenshot", "FILE", "windowed runs: write the last frame to FILE as PNG",
       [](CommandLineOptions& o, const std::string& v) {
         o.screenshot = v;
         return std::string();
       }},
      {"--window", "WxH", "windowed runs: open the window at W x H (e.g. 1280x720); else the size it was left at",
       [](CommandLineOptions& o, const std::string& v) {
         // For "1280x720" x is 4, so the width is read from the first four characters and the
         // height from what follows the separator. In "1280x720x2" the height stops at the second
         // x, short of the end, and the value is refused.
         const std::size_t x = v.find_first_of("xX");
         int w = 0;
         int h = 0;
         const bool parsed = x != std::string::npos && std::from_chars(v.data(), v.data() + x, w).ptr == v.data() + x &&
                             std::from_chars(v.data() + x + 1, v.data() + v.size(), h).ptr == v.data() + v.size();
         // The range check also catches what the pointer comparisons let through: "1280x" has an
         // empty height part, and a number too large for an int is consumed without being stored.
         // Either way the variable is still 0, below the minimum.
         if (!parsed || w < CommandLineOptions::kMinWindow || h < CommandLineOptions::kMinWindow ||
             w > CommandLineOptions::kMaxWindow || h > CommandLineOptions::kMaxWindow) {
           return "--window needs WIDTHxHEIGHT, each from " + std::to_string(CommandLineOptions::kMinWindow) + " to " +
                  std::to_string(CommandLineOptions::kMaxWindow) + ", got " + Quoted(v);
         }
         // Stored only as a pair and only after both passed, so a width above 0 is enough to tell
         // that --window was given. CheckTogether relies on that.
         o.windowWidth = w;
         o.windowHeight = h;
         // A lambda with several returns needs one return type; the error branch yields a
         // std::string, so success does too instead of returning "".
         return std::string();
       }},
      {"--fullscreen", nullptr, "windowed runs: start full screen (F11 switches)",
       [](CommandLineOptions& o, const std::string&) {
         o.fullscreen = true;
         return std::string();
       }},
      {"--trace", "FILE", "write every message between the library and the native host to FILE",
       [](CommandLineOptions& o, const std::string& v) {
         o.trace = v;
         return std::string();
       }},
      {"--offline", nullptr, "the native host reports no network connection",
       [](CommandLineOptions& o, const std::string&) {
         o.offline = true;
         return std::string();
       }},
      {"--ads-sandbox", "FILE", "how the sandbox ad networks behave: a JSON settings file (see the README)",
       [](CommandLineOptions& o, const std::string& v) {
         o.adsSandbox = v;
         return std::string();
       }},
      {"--ads-test-suite", nullptr,
       "open the ads test suite: every unit's state, with Load and Show (F2 in the window)",
       [](CommandLineOptions& o, const std::string&) {
         o.adsTestSuite = true;
         return std::string();
       }},
      {"--ads-debug", nullptr, "write the ads mediation's state to the log once a second",
       [](CommandLineOptions& o, const std::string&) {
         o.adsDebug = true;
         return std::string();
       }},
      {"--autoplay", nullptr,
       "headless: a bot plays through the input layer, from Home through the screens and every level, or only "
       "--level Level_N",
       [](CommandLineOptions& o, const std::string&) {
         o.autoplay = true;
         return std::string();
       }},
      {"--autoplay-levels", "N", "with --autoplay from Home: stop back at Home once N levels are won",
       [](CommandLineOptions& o, const std::string& v) {
         std::int64_t n = 0;
         std::string error = PositiveInteger("--autoplay-levels", v, n);
         // The upper limit keeps the count well inside 32 bits for the cast below. It is tested
         // only if the text parsed, so the more basic message comes first.
         if (error.empty() && n > 1000000) error = "--autoplay-levels needs a number up to 1000000, got " + Quoted(v);
         // Runs even when there is an error, which does no harm: Parse then reports the error and
         // the run does not use the options.
         o.autoplayLevels = static_cast<std::int32_t>(n);
         return error;
       }},
      {"--autoplay-defeat", nullptr,
       "with --autoplay from Home: the bot lets the level beat it, lets the revive offer run out and goes from the "
       "game over back Home",
       [](CommandLineOptions& o, const std::string&) {
         o.autoplayDefeat = true;
         return std::string();
       }},
      {"--autoplay-input", "WAY",
       "with --autoplay from Home: how the bot presses the screens' buttons: mouse (default), keyboard or gamepad",
       [](CommandLineOptions& o, const std::string& v) {
         using Way = Bot::ButtonPresser::Way;
         if (v == "mouse") {
           o.autoplayInput = Way::Mouse;
         } else if (v == "keyboard") {
           o.autoplayInput = Way::Keyboard;
         } else if (v == "gamepad") {
           o.autoplayInput = Way::Gamepad;
         } else {
           return "--autoplay-input needs mouse, keyboard or gamepad, got " + Quoted(v);
         }
         // Mouse is also the default, so the value alone cannot show whether the option was given.
         // CheckTogether needs to know, to refuse it outside a bot run from Home.
         o.autoplayInputSet = true;
         return std::string();
       }},
      {"--analytics", "FILE", "write the analytics events to FILE (default: analytics.jsonl in the data folder)",
       [](CommandLineOptions& o, const std::string& v) {
         o.analytics = v;
         return std::string();
       }},
      {"--level", "NAME",
       "play Level_N through the gameplay scene as level N; any other NAME (TestLevel, Arena) opens Level/NAME on its "
       "own",
       [](CommandLineOptions& o, const std::string& v) {
         // A resource name, not a path: it must stay inside the content's Level folder.
         if (v.empty() || v.find_first_of("/\\") != std::string::npos || v == "." || v == "..") {
           return "--level needs a level name such as TestLevel, got " + Quoted(v);
         }
         o.level = v;
         // Clears what an earlier --level left behind: with "--level Level_3 --level Arena" the
         // number would otherwise stay 3 beside the name Arena.
         o.levelNumber = 0;
         if (v.rfind("Level_", 0) == 0) {
           const std::string digits = v.substr(6);
           std::int32_t n = 0;
           auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
           // "Level_" alone leaves no digits, which from_chars reports as an error, so digits[0]
           // is read only when there is one. A leading zero is refused because the number is later
           // turned back into a name: Level_07 would become Level_7, a different resource.
           if (error != std::errc() || end != digits.data() + digits.size() || n <= 0 || digits[0] == '0') {
             return "--level Level_N needs a level number from 1 to 2147483647, got " + Quoted(v);
           }
           o.levelNumber = n;
         }
         return std::string();
       }},
      {"--level-file", "FILE",
       "play the level template in FILE (any folder; its templates come from the content folder) through the "
       "gameplay scene as level 1; with --autoplay the bot's result is also printed as one JSON line",
       [](CommandLineOptions& o, const std::string& v) {
         o.levelFile = v;
         return std::string();
       }},
      {"--autoplay-derive-route", nullptr,
       "with --autoplay: the bot follows a route worked out from the level's floors, elevators and doors, not "
       "the level's own",
       [](CommandLineOptions& o, const std::string&) {
         o.autoplayDeriveRoute = true;
         return std::string();
       }},
      {"--edit", "NAME",
       "open Level/NAME in the level editor (a name not shipped yet starts a new level); Ctrl+S saves it",
       [](CommandLineOptions& o, const std::string& v) {
         // A resource name, not a path: the editor writes the file, so it must stay inside the Level folder.
         if (v.empty() || v.find_first_of("/\\") != std::string::npos || v == "." || v == ".." || v[0] == '.') {
           return "--edit needs a level name such as Level_3, got " + Quoted(v);
         }
         o.edit = v;
         return std::string();
       }},
      {"--record", "FILE", "write everything pressed during the run to FILE as an input script",
       [](CommandLineOptions& o, const std::string& v) {
         o.record = v;
         return std::string();
       }},
      {"--seed", "N", "fix the random source (enemy choices, hit sparks) so runs repeat",
       [](CommandLineOptions& o, const std::string& v) {
         std::uint32_t n = 0;
         auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), n);
         // Zero is a valid seed here, unlike in PositiveInteger, so this row parses for itself.
         // The unsigned type makes from_chars refuse a minus sign, and 4294967296 is reported as
         // out of range.
         if (error != std::errc() || end != v.data() + v.size()) {
           return "--seed needs a whole number from 0 to 4294967295, got " + Quoted(v);
         }
         o.seed = n;
         return std::string();
       }},
      {"--help", nullptr, "print this help and exit",
       [](CommandLineOptions&, const std::string&) { return std::string(); }},
  };
  return options;
}

// Matches the full name only, with no abbreviations, and returns null for an unknown one. The
// result points into the static table and is not owned by the caller.
const Option* Find(const std::string& name) {
  for (const Option& option : Options()) {
    if (name == option.name) return &option;
  }
  return nullptr;
}

// A file the run will write: not a folder, nor what a rename would destroy or an open would hang on (a
// FIFO, a socket; a character device is written through), and in a folder that exists, or that the run
// makes itself.
std::string OutputFileProblem(const char* what, const std::string& path, bool folderMade = false) {
  // An empty path means the option was not given, so callers can pass each output without testing
  // it first.
  if (path.empty()) return "";
  std::error_code ec;
  // This follows symbolic links, so a link to a folder is treated as a folder. A file that does
  // not exist yet passes both tests below, and only its folder is then looked at.
  const fs::file_status status = fs::status(path, ec);
  if (fs::is_directory(status)) return std::string("the ") + what + " " + Quoted(path) + " is a folder";
  if (fs::exists(status) && !fs::is_regular_file(status) && !fs::is_character_file(status)) {
    return std::string("the ") + what + " " + Quoted(path) +
           " is not a regular file (a FIFO or socket is not written to)";
  }
  fs::path parent = fs::path(path).parent_path();
  if (folderMade) {
    // Climbs to the nearest ancestor that exists. For "out/a/b/log.jsonl" with only "out" present
    // it goes from out/a/b to out/a to out. Links are not followed here, so a dangling one stops
    // the climb and is reported below, as no folder can be made through it. The last test ends the
    // loop at the root, which is its own parent.
    while (!parent.empty() && !fs::exists(fs::symlink_status(parent, ec)) && parent != parent.parent_path()) {
      parent = parent.parent_path();
    }
    // An empty parent means a relative path with no existing ancestor named in it; its folders
    // would start in the current folder, so there is nothing to object to.
    if (!parent.empty() && fs::exists(fs::symlink_status(parent, ec)) && !fs::is_directory(parent, ec)) {
      return std::string("the folder of the ") + what + " " + Quoted(path) +
             " cannot be made: " + Quoted(parent.string()) + " is not a folder";
    }
    return "";
  }
  // A bare file name has an empty parent and goes to the current folder, so that case passes.
  if (!parent.empty() && !fs::is_directory(parent, ec)) {
    return std::string("the folder of the ") + what + " " + Quoted(path) + " does not exist";
  }
  return "";
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  // Compares the files themselves when both exist, so two hard links or a link and its target
  // count as the same. When one is missing this gives no match, and the paths are compared
  // instead.
  if (fs::equivalent(a, b, ec)) return true;
  // Resolves the part of the path that exists and tidies the rest, so "shots/../a.png" and "a.png"
  // agree even before a.png is written. Making both absolute first lets a relative spelling match
  // a full one.
  const fs::path left = fs::weakly_canonical(fs::absolute(a, ec), ec);
  const fs::path right = fs::weakly_canonical(fs::absolute(b, ec), ec);
  // A path that could not be resolved comes back empty, and two such failures must not pass for a
  // match.
  return !left.empty() && left == right;
}

// An output must not land on a file the run reads or keeps (the saved progress, above all), nor on
// another output.
std::string OutputClashes(const CommandLineOptions& o) {
  // The run applies --data-dir only after parsing, so its value has to be taken from the options
  // here; the application's own path is right only when the option is absent.
  const std::string dataDir = o.dataDir.empty() ? engine::Application::persistentDataPath() : o.dataDir;
  const std::string data = dataDir.empty() ? std::string() : dataDir + "/";
  // The sink is written on a run without --analytics too, so its default place has to be guarded:
  // a --trace aimed at analytics.jsonl in the data folder is refused.
  const std::string sink = o.analytics.empty() ? data + Manager::AnalyticsSink::kFileName : o.analytics;
  struct Named {
    const char* what;
    std::string path;
  };
  const Named kept[] = {
      {"saved preferences", data + engine::PlayerPrefs::kFileName},
      {"remote configuration", data + Manager::RemoteConfigClient::kServerFile},
      {"activated remote configuration", data + Manager::RemoteConfigClient::kActiveFile},
      {"analytics sink", sink},
      {"input script", o.inputScript},
      {"ads sandbox settings", o.adsSandbox},
  };
  const Named outputs[] = {
      {"screenshot", o.screenshot}, {"trace", o.trace}, {"recording", o.record}, {"analytics sink", o.analytics}};
  for (std::size_t i = 0; i < std::size(outputs); ++i) {
    const Named& output = outputs[i];
    if (output.path.empty()) continue;
    for (const Named& file : kept) {
      // The analytics sink stands in both lists when --analytics is given; comparing the labels
      // keeps it from clashing with itself. The labels must therefore stay spelled alike in the
      // two arrays.
      if (file.path.empty() || output.path.empty() || std::string(file.what) == output.what) continue;
      if (SameFile(output.path, file.path)) {
        return std::string("the ") + output.what + " " + Quoted(output.path) + " is the " + file.what +
               " file the game keeps; it would be overwritten";
      }
    }
    std::error_code ec;
    if (fs::is_character_file(output.path, ec)) continue;  // a device takes what each output sends it
    // Starting after i visits each pair of outputs once and never compares an output with itself.
    for (std::size_t j = i + 1; j < std::size(outputs); ++j) {
      if (!outputs[j].path.empty() && SameFile(output.path, outputs[j].path)) {
        return std::string("the ") + output.what + " and the " + outputs[j].what + " are the same file " +
               Quoted(output.path);
      }
    }
  }
  return "";
}

// Checks that need every option seen (they depend on each other or on the disk).
std::string CheckTogether(const CommandLineOptions& o) {
  std::error_code ec;
  if (o.headless && !o.screenshot.empty()) return "--screenshot needs a window; it cannot be used with --headless";
  if (o.headless && (o.windowWidth > 0 || o.fullscreen)) return "--window and --fullscreen need a window";
  if (!fs::is_directory(o.contentDir, ec)) return "the content folder " + Quoted(o.contentDir) + " does not exist";
  // A data folder that does not exist yet is accepted; only something else already standing at
  // that path is an error.
  if (!o.dataDir.empty() && fs::exists(o.dataDir, ec) && !fs::is_directory(o.dataDir, ec)) {
    return "the data folder " + Quoted(o.dataDir) + " is not a folder";
  }
  if (!o.inputScript.empty() && !fs::is_regular_file(o.inputScript, ec)) {
    return "the input script " + Quoted(o.inputScript) + " does not exist";
  }
  if (!o.adsSandbox.empty() && !fs::is_regular_file(o.adsSandbox, ec)) {
    return "the ads sandbox settings " + Quoted(o.adsSandbox) + " do not exist";
  }
  if (std::string problem = OutputFileProblem("screenshot", o.screenshot); !problem.empty()) return problem;
  if (std::string problem = OutputFileProblem("trace", o.trace); !problem.empty()) return problem;
  if (std::string problem = OutputFileProblem("recording", o.record); !problem.empty()) return problem;
  // The sink makes its folder (a new data folder included) before its first line.
  if (std::string problem = OutputFileProblem("analytics sink", o.analytics, true); !problem.empty()) return problem;
  if (o.autoplay && !o.headless) return "--autoplay needs --headless";
  // A name outside the Level_N form leaves levelNumber at 0, so "--level Arena" is refused with
  // --autoplay while "--level Level_3" passes.
  if (o.autoplay && !o.level.empty() && o.levelNumber <= 0) {
    return "--autoplay plays the numbered levels; it cannot play --level " + o.level;
  }
  if (!o.levelFile.empty()) {
    if (!fs::is_regular_file(o.levelFile, ec)) return "the level file " + Quoted(o.levelFile) + " does not exist";
    if (!o.level.empty() || !o.edit.empty()) return "--level-file cannot be used with --level or --edit";
  }
  if (o.autoplayDeriveRoute && !o.autoplay) return "--autoplay-derive-route needs --autoplay";
  // With neither a level nor a level file the bot starts from Home, the only kind of run in which
  // the campaign options below have an effect.
  const bool fromHome = o.autoplay && o.level.empty() && o.levelFile.empty();
  if (!fromHome && (o.autoplayLevels > 0 || o.autoplayDefeat || o.autoplayInputSet)) {
    return "--autoplay-levels, --autoplay-defeat and --autoplay-input need --autoplay without --level";
  }
  if (o.autoplayLevels > 0 && o.autoplayDefeat) {
    return "--autoplay-defeat loses the first level; it cannot take --autoplay-levels";
  }
  // The pairing of --edit with --level-file was already refused above, so it is not repeated here.
  if (!o.edit.empty() && (o.autoplay || !o.level.empty())) return "--edit cannot be used with --level or --autoplay";
  if (o.autoplay && !o.inputScript.empty()) return "--autoplay plays by itself; it cannot take --input-script";
  // Catches the identical spelling with a message that names the situation. Another spelling of
  // the same file, such as "./in.txt" for "in.txt", is left to OutputClashes.
  if (!o.record.empty() && o.record == o.inputScript) return "--record would overwrite the input script it replays";
  if (std::string problem = OutputClashes(o); !problem.empty()) return problem;
  return "";
}

}  // namespace


CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args, const std::string& defaultContentDir) {
  Result result;
  result.options.contentDir = defaultContentDir;
  // Returns a copy of result with the action and message set. The options in it may be half
  // filled, so a caller must look at the action before using them.
  auto fail = [&result](std::string error) {
    result.action = Result::Action::Error;
    result.error = std::move(error);
    return result;
  };
  // Help is looked for across all the arguments before any is judged, so it is shown even beside a
  // mistake. This also applies where a value is expected: "--trace --help" prints the help.
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      result.action = Result::Action::Help;
      return result;
    }
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.rfind("--", 0) != 0) return fail("unexpected argument " + Quoted(arg));
    // Only the first equals sign splits, so "--trace=a=b" gives the value "a=b". Without one,
    // equals is npos and the whole argument becomes the name.
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const Option* option = Find(name);
    if (!option) return fail("unknown option " + Quoted(name));
    std::string value;
    if (!option->valueName) {
      if (equals != std::string::npos) return fail(name + " takes no value");
    } else if (equals != std::string::npos) {
      // This form takes the text as it is, which makes it the way to pass a value that itself
      // begins with two dashes.
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
      // Advances the loop's index as well, so the value is not read again as an argument of its
      // own.
      value = args[++i];
    } else {
      return fail(name + " needs a value (" + option->valueName + ")");
    }
    // Catches "--frames=" and an empty quoted argument. Several settings use an empty string for
    // "not given", so storing one would silently drop the option.
    if (option->valueName && value.empty()) return fail(name + " needs a value (" + option->valueName + ")");
    // Each occurrence is checked, even one a later repeat replaces: "--frames x --frames 10" fails
    // on the x.
    if (std::string error = option->apply(result.options, value); !error.empty()) return fail(error);
  }
  // Runs on the final values, so an earlier --content naming a missing folder does no harm when a
  // later one names a real folder.
  if (std::string error = CheckTogether(result.options); !error.empty()) return fail(error);
  return result;
}

namespace {

// What the usage text and the manual page both say beyond the options.
constexpr const char* kExitStatuses[][2] = {{"0", "done"},
                                            {"1", "the window or the screenshot failed"},
                                            {"2", "bad options or a bad input script"},
                                            {"3", "the autoplay bot did not win"},
                                            {"4", "the autoplay bot won but its progress could not be saved"}};

// Text for the manual page's roff: backslashes and hyphens escaped, no line starting with a control
// character.
std::string Roff(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      // A bare backslash would start a roff escape; this sequence prints one.
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  // The zero-width escape in front makes roff treat a leading dot or quote as text: ".jsonl" would
  // otherwise be read as a request and vanish from the page. Only the very start is examined, so
  // the text passed in must be a single line.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

}  // namespace

std::string CommandLine::ManPage() {
  std::ostringstream out;
  // The fixed parts are written in roff already, with their hyphens escaped by hand, and must not
  // go through Roff, which would escape the backslashes again.
  out << ".TH GRIMWICK 6 \"\" \"Grimwick\" \"Games\"\n"
      << ".SH NAME\ngrimwick \\- a side\\-scrolling stick\\-figure fighting game\n"
      << ".SH SYNOPSIS\n.B grimwick\n[\\fIoptions\\fR]\n"
      << ".SH DESCRIPTION\n"
      << "Grimwick is a 2D side\\-scrolling fighting game: a stick\\-figure fighter walks, runs, jumps, kicks, "
         "punches, swings melee weapons and fires guns through numbered levels of enemies, elevators, doors and "
         "prisons with hostages. It runs in a window, or headless for tests, bots and benchmarks.\n"
      << ".SH OPTIONS\n"
      << "Both \\fB\\-\\-frames 10\\fR and \\fB\\-\\-frames=10\\fR work; the last of a repeated option wins.\n";
  for (const Option& option : Options()) {
    // After .TP roff takes the next line as the label and the following one as the indented text,
    // so the name and its value share a line and the help starts a new one.
    out << ".TP\n\\fB" << Roff(option.name) << "\\fR";
    if (option.valueName) out << " \\fI" << Roff(option.valueName) << "\\fR";
    out << "\n" << Roff(option.help) << "\n";
  }
  out << ".SH FILES\n"
      << ".TP\n\\fI$XDG_DATA_HOME/grimwick/\\fR\nthe saved progress and settings, and the analytics sink "
         "\\fIanalytics.jsonl\\fR (\\fI~/.local/share/grimwick/\\fR when \\fBXDG_DATA_HOME\\fR is not set)\n"
      << ".TP\n\\fI../share/grimwick/\\fR\nbeside the executable: the game's content (levels, screens, sounds)\n"
      << ".SH EXIT STATUS\n";
  for (const auto& status : kExitStatuses) out << ".TP\n" << status[0] << "\n" << Roff(status[1]) << "\n";
  out << ".SH SEE ALSO\n\\fBgrimwick\\-report\\fR FILE|FOLDER... sums up analytics sinks; "
         "\\fBcontentcheck\\fR DIR checks a content folder's levels.\n";
  return out.str();
}

std::string CommandLine::Usage() {
  std::ostringstream out;
  out << "usage: grimwick [options]\n\noptions:\n";
  for (const Option& option : Options()) {
    std::string left = std::string("  ") + option.name;
    if (option.valueName) left += std::string(" ") + option.valueName;
    out << left;
    // Pads to 24 columns, and one more space always follows. "  --frames N" is 12 characters long
    // and gets 12 spaces of padding; "  --autoplay-derive-route" is 25 and gets none, so its help
    // still stands apart but begins one column later.
    for (std::size_t pad = left.size(); pad < 24; ++pad) out << ' ';
    out << ' ' << option.help << '\n';
  }
  out << "\nkeys and gamepad buttons in a level: see \"Controls\" in README.md\n";
  out << "\nexit status:";
  // Starts as a space and turns into a comma after the first entry, which gives "exit status: 0
  // done, 1 ..." with no trailing comma.
  const char* separator = " ";
  for (const auto& status : kExitStatuses) {
    out << separator << status[0] << " " << status[1];
    separator = ", ";
  }
  out << "\n";
  return out.str();
}

}  // namespace Grimwick
