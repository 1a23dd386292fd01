#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Grimwick::Editor {

class LevelDocument;

// The bot plays a copy of the level being edited in the background: one child process of the game a
// seed (`--headless --autoplay --level-file`), each with a data folder of its own in a temporary folder,
// so nothing of the player's saved data is read or written and nothing of the engine is shared with the
// editor. Poll() reads what the children printed without ever waiting for them; a child that runs past
// kTimeLimit real seconds is killed and reported as hung, one that dies without its result line as
// crashed.
class BotCheck {
 public:
  static constexpr int kSeeds = 10;
  static constexpr int kAtOnce = 5;  // children running together
  static constexpr double kTimeLimit = 30;

  struct Run {
    enum class State { Waiting, Running, Won, Lost, Crashed, Hung };
    std::uint32_t seed = 0;
    State state = State::Waiting;
    float time = 0;
    float health = 0;
    float x = 0;
    float y = 0;
    std::string reason;  // why it was lost, or how the child failed
  };

  BotCheck() = default;
  ~BotCheck();
  BotCheck(const BotCheck&) = delete;
  BotCheck& operator=(const BotCheck&) = delete;

  // Starts a check of `levelText` (a level template's JSON, named `name`) with the game at `program`
  // over the content folder `contentDir`, first stopping one still running. False, with the reason in
  // Problem(), when nothing could be started.
  bool Start(const std::string& name, const std::string& levelText, const std::string& program,
             const std::string& contentDir, std::uint32_t firstSeed = 1);
  // Takes in what the children printed and starts the next ones; returns at once.
  void Poll();
  // Kills what still runs and forgets the check.
  void Stop();

  bool Running() const;
  bool Finished() const { return _started && !Running(); }
  // How many runs have their result (won, lost or failed).
  int Done() const;
  const std::vector<Run>& Runs() const { return _runs; }
  const std::string& Problem() const { return _problem; }

  // The result of one child's run from its output: false unless the output holds exactly one well-formed
  // "autoplay {...}" line.
  static bool ParseResult(const std::string& output, Run& run);

  // For the panel: "bot: 9/10 won, 41.2 s, health 14 left" and, for the first run lost, where the
  // player was ("seed 3: the player fell at x 24.5, y 5, near Enemy2", the enemy placed nearest on
  // that floor); while running, how many are done.
  std::string Report(const LevelDocument& document) const;

  // The path of the running program, for starting copies of it; `gameProgram` when set (a program that
  // holds the game without being it, such as a test runner).
  static std::string OwnProgram();
  static inline std::string gameProgram;

  // Real seconds a child may run before it is killed as hung.
  double timeLimit = kTimeLimit;

 private:
  struct Child {
    std::size_t run = 0;
    pid_t pid = -1;
    int out = -1;
    double startedAt = 0;
    std::string output;
  };

  bool Spawn(std::size_t run);
  void Reap(Child& child, int status);
  void Clear();

  std::vector<Run> _runs;
  std::vector<Child> _children;
  std::string _folder;
  std::string _levelFile;
  std::string _program;
  std::string _contentDir;
  std::string _problem;
  std::size_t _next = 0;
  bool _started = false;
};

}  // namespace Grimwick::Editor
