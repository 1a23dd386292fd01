/*
 * Checks a level by letting the game play it by itself in child processes, one per seed, and sums
 * up how they fared. Start writes the level to a temporary folder and queues the runs; Poll must
 * then be called repeatedly, as it collects output, ends children that overrun and starts the next
 * seeds. Each run moves from waiting to running to one final state, which Report reads. The folder
 * lives until the last child has ended or Stop is called.
 */
#include "game/editor/BotCheck.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/files/Files.h"
#include "game/editor/LevelDocument.h"

// POSIX leaves this declaration to the program; it is passed on so that children get the same
// environment.
extern char** environ;

namespace Grimwick::Editor {

namespace {

namespace fs = std::filesystem;

// A child has nothing to say beyond a few lines; one that floods its output is not read further.
constexpr std::size_t kMaxOutput = 64 * 1024;
// Far past the bot's own give-up (the level's limit and two minutes more) for any level worth checking.
constexpr const char* kMaxFrames = "90000";

// The steady clock cannot jump when the system time is changed, so the time limit stays true.
double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The type is tested first because get<double>() throws on text.
bool Finite(const nlohmann::json& value) { return value.is_number() && std::isfinite(value.get<double>()); }

}  // namespace

BotCheck::~BotCheck() { Stop(); }

// A path set in gameProgram wins; otherwise Linux's link to the running executable is read. An
// empty result makes Start refuse with a message.
std::string BotCheck::OwnProgram() {
  if (!gameProgram.empty()) return gameProgram;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

// Accepts output with exactly one line starting "autoplay " followed by a JSON object; none or two
// count as no result. The run is written only after every field has been checked, so a refused
// result leaves it as it was.
bool BotCheck::ParseResult(const std::string& output, Run& run) {
  static constexpr std::string_view kPrefix = "autoplay ";
  std::string found;
  int lines = 0;
  std::size_t at = 0;
  while (at < output.size()) {
    std::size_t end = output.find('\n', at);
    if (end == std::string::npos) end = output.size();
    const std::string_view line(output.data() + at, end - at);
    if (line.substr(0, kPrefix.size()) == kPrefix) {
      ++lines;
      found = std::string(line.substr(kPrefix.size()));
    }
    at = end + 1;
  }
  if (lines != 1) return false;
  // With exceptions off, broken JSON gives a discarded value, which the object test below turns
  // away.
  const nlohmann::json result = nlohmann::json::parse(found, nullptr, false);
  if (!result.is_object()) return false;
  const auto won = result.find("won");
  const auto reason = result.find("reason");
  if (won == result.end() || !won->is_boolean() || reason == result.end() || !reason->is_string()) return false;
  for (const char* key : {"time", "health", "x", "y"}) {
    if (!result.contains(key) || !Finite(result[key])) return false;
  }
  run.state = won->get<bool>() ? Run::State::Won : Run::State::Lost;
  run.time = result["time"].get<float>();
  run.health = result["health"].get<float>();
  run.x = result["x"].get<float>();
  run.y = result["y"].get<float>();
  run.reason = reason->get<std::string>();
  return true;
}

bool BotCheck::Start(const std::string& name, const std::string& levelText, const std::string& program,
                     const std::string& contentDir, std::uint32_t firstSeed) {
  // Ends any earlier check first, since its children still use the old folder and the run list is
  // about to be refilled.
  Stop();
  _problem.clear();
  if (program.empty()) {
    _problem = "the game's own program cannot be found";
    return false;
  }
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "grimwick-botcheck-XXXXXX").string();
  if (ec || !mkdtemp(pattern.data())) {
    _problem = std::string("no temporary folder: ") + std::strerror(errno);
    return false;
  }
  // mkdtemp has replaced the X's in place, so the pattern now holds the real folder name.
  _folder = pattern;
  // The file's name is the level's: the child reports it under that name. Only a plain name is used.
  std::string stem;
  // Other characters become underscores, so "Level 3/b" is stored as "Level_3_b.json" and cannot
  // point outside the folder. The cast matters because isalnum is undefined for negative char
  // values.
  for (char c : name) stem += std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' ? c : '_';
  _levelFile = (fs::path(_folder) / ((stem.empty() ? std::string("Level") : stem) + ".json")).string();
  try {
    engine::Files::WriteAtomically(_levelFile, levelText);
  } catch (const std::exception& e) {
    _problem = std::string("the level's copy could not be written: ") + e.what();
    Clear();
    return false;
  }
  _program = program;
  _contentDir = contentDir;
  for (int i = 0; i < kSeeds; ++i) {
    Run run;
    // Seeds are consecutive: a first seed of 7 gives 7, 8 and so on.
    run.seed = firstSeed + static_cast<std::uint32_t>(i);
    _runs.push_back(run);
  }
  _started = true;
  Poll();
  return true;
}

bool BotCheck::Spawn(std::size_t index) {
  Run& run = _runs[index];
  const std::string seed = std::to_string(run.seed);
  // Each seed gets its own data folder, so children running side by side do not share saved state.
  const std::string data = (fs::path(_folder) / ("data-" + seed)).string();
  const std::string events = (fs::path(data) / "events.jsonl").string();
  std::vector<std::string> args = {_program,   "--headless", "--autoplay", "--level-file", _levelFile, "--seed",
                                   seed,       "--data-dir", data,         "--analytics",  events,     "--content",
                                   _contentDir, "--frames",  kMaxFrames};
  // These pointers lead into the strings of args, which must stay unchanged until posix_spawn has
  // returned.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  int pipeFds[2];
  // Close-on-exec keeps both ends out of this child and of those started later; the duplicate made
  // on descriptor 1 does not inherit the flag and stays open.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    run.state = Run::State::Crashed;
    run.reason = std::string("not started: ") + std::strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // posix_spawn returns its error number instead of setting errno, hence strerror(error) below.
  const int error = posix_spawn(&pid, _program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (error != 0) {
    close(pipeFds[0]);
    run.state = Run::State::Crashed;
    run.reason = std::string("not started: ") + std::strerror(error);
    return false;
  }
  // Without this, reading from a child that is still playing would block the caller of Poll.
  fcntl(pipeFds[0], F_SETFL, fcntl(pipeFds[0], F_GETFL) | O_NONBLOCK);
  run.state = Run::State::Running;
  _children.push_back(Child{index, pid, pipeFds[0], Now(), std::string()});
  return true;
}

void BotCheck::Reap(Child& child, int status) {
  Run& run = _runs[child.run];
  // What is still in the pipe was written before the exit.
  char buffer[4096];
  for (ssize_t n; (n = read(child.out, buffer, sizeof buffer)) > 0;) {
    // Beyond the cap the bytes are still read but dropped, so a noisy child does not stall on a
    // full pipe.
    if (child.output.size() < kMaxOutput) child.output.append(buffer, static_cast<std::size_t>(n));
  }
  close(child.out);
  child.out = -1;
  child.pid = -1;
  // A valid result line counts whatever the exit status was; the status is looked at only when
  // there is none.
  if (ParseResult(child.output, run)) return;
  run.state = Run::State::Crashed;
  if (WIFSIGNALED(status)) {
    run.reason = "crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
  } else {
    run.reason = "ended with status " + std::to_string(WEXITSTATUS(status)) + " and no result";
  }
}

// Takes one step without waiting for children that are still playing. The only blocking wait is
// for a child that has just been killed.
void BotCheck::Poll() {
  if (!_started) return;
  const double now = Now();
  for (Child& child : _children) {
    char buffer[4096];
    for (ssize_t n; (n = read(child.out, buffer, sizeof buffer)) > 0;) {
      if (child.output.size() < kMaxOutput) child.output.append(buffer, static_cast<std::size_t>(n));
    }
    int status = 0;
    // Gives 0 while the child is alive, which leads on to the time limit check.
    const pid_t done = waitpid(child.pid, &status, WNOHANG);
    if (done == child.pid) {
      Reap(child, status);
    } else if (now - child.startedAt > timeLimit) {
      kill(child.pid, SIGKILL);
      // SIGKILL cannot be caught, so this wait is short; it also keeps the dead child from
      // lingering as a zombie.
      waitpid(child.pid, &status, 0);
      close(child.out);
      child.out = -1;
      child.pid = -1;
      _runs[child.run].state = Run::State::Hung;
      char reason[64];
      std::snprintf(reason, sizeof reason, "no result after %.1f s; stopped", timeLimit);
      _runs[child.run].reason = reason;
    }
  }
  // Finished children are removed only after the walk, which frees their slots for the next seeds.
  // A seed that fails to start takes no slot, so the loop goes straight on to the following one.
  std::erase_if(_children, [](const Child& child) { return child.pid < 0; });
  while (_children.size() < static_cast<std::size_t>(kAtOnce) && _next < _runs.size()) Spawn(_next++);
  // Only the folder goes; the runs stay for Report.
  if (_children.empty() && _next >= _runs.size() && !_folder.empty()) {
    std::error_code ec;
    fs::remove_all(_folder, ec);
    _folder.clear();
  }
}

int BotCheck::Done() const {
  int done = 0;
  for (const Run& run : _runs) done += run.state != Run::State::Waiting && run.state != Run::State::Running;
  return done;
}

// Seeds still in the queue count as running even when no child is alive.
bool BotCheck::Running() const { return !_children.empty() || (_started && _next < _runs.size()); }

void BotCheck::Stop() {
  for (Child& child : _children) {
    if (child.pid > 0) {
      kill(child.pid, SIGKILL);
      int status = 0;
      // Waiting for the end of each child ensures that none is still writing when Clear deletes
      // the folder.
      waitpid(child.pid, &status, 0);
    }
    if (child.out >= 0) close(child.out);
  }
  _children.clear();
  Clear();
}

// Gives the start problem if there are no runs, a progress line while the check goes on, and a
// summary afterwards. Time and health are averaged over the won runs only: wins in 40, 44 and 48 s
// show 44.0 s.
std::string BotCheck::Report(const LevelDocument& document) const {
  if (_runs.empty()) return _problem.empty() ? std::string() : "bot check: " + _problem;
  int done = 0;
  int won = 0;
  float time = 0;
  float health = 0;
  const Run* lost = nullptr;
  int lostCount = 0;
  for (const Run& run : _runs) {
    if (run.state == Run::State::Waiting || run.state == Run::State::Running) continue;
    ++done;
    if (run.state == Run::State::Won) {
      ++won;
      time += run.time;
      health += run.health;
    } else {
      // The first run in seed order that was not won is described, crashed and hung ones included.
      if (!lost) lost = &run;
      ++lostCount;
    }
  }
  char line[160];
  if (Running()) {
    std::snprintf(line, sizeof line, "bot check: %d/%zu seeds done, %d won", done, _runs.size(), won);
    return line;
  }
  if (won > 0) {
    std::snprintf(line, sizeof line, "bot: %d/%zu won, %.1f s, health %.0f left", won, _runs.size(),
                  time / static_cast<float>(won), health / static_cast<float>(won));
  } else {
    std::snprintf(line, sizeof line, "bot: 0/%zu won", _runs.size());
  }
  std::string report = line;
  if (!lost) return report;
  report += "\nseed " + std::to_string(lost->seed) + ": " + lost->reason;
  // Only a lost run has a position, because it comes from the parsed result.
  if (lost->state == Run::State::Lost) {
    std::snprintf(line, sizeof line, " at x %.1f, y %.1f", lost->x, lost->y);
    report += line;
    // The enemy standing nearest on that floor, as what beat it.
    std::size_t nearest = document.Count();
    // Enemies 6 units away or more are not named. For a loss at (20, 3), one at (24, 4) is about
    // 4.1 away and qualifies, while one at (21, 5) is closer but 2 units higher and is skipped.
    float best = 6;
    for (std::size_t i = 0; i < document.Count(); ++i) {
      const std::string kind = document.Object(i).value("template", std::string());
      if (!document.Placeable(i) || kind.find("Characters/Enemy") == std::string::npos) continue;
      if (std::fabs(document.Position(i).y - lost->y) > 1.5f) continue;
      const engine::Vector2 p = document.Position(i);
      const float d = std::hypot(p.x - lost->x, p.y - lost->y);
      if (d < best) {
        best = d;
        nearest = i;
      }
    }
    if (nearest < document.Count()) report += ", near " + document.Object(nearest).value("name", std::string("?"));
  }
  if (lostCount > 1) report += " (+" + std::to_string(lostCount - 1) + " more)";
  return report;
}

// Does not touch the children, so Stop ends them first. The problem text is kept too, which lets
// Report show why a start failed.
void BotCheck::Clear() {
  if (!_folder.empty()) {
    std::error_code ec;
    fs::remove_all(_folder, ec);
  }
  _folder.clear();
  _runs.clear();
  _next = 0;
  _started = false;
}

}  // namespace Grimwick::Editor
