#pragma once

#include <string>
#include <vector>

#include "app/CommandLineOptions.h"

namespace Grimwick {

// `grimwick [options]`. Options are rows of one table (name, value, help, how to apply it), so a new
// option is one more row and shows up in the usage text by itself. Both `--frames 10` and
// `--frames=10` work; the last of a repeated option wins.
class CommandLine {
 public:
  struct Result {
    enum class Action { Run, Help, Error };
    Action action = Action::Run;
    CommandLineOptions options;
    std::string error;  // one line, when action is Error

    // 0 for help, 2 for a usage error; Run has no exit code of its own.
    int ExitCode() const { return action == Action::Error ? 2 : 0; }
  };

  // `args` excludes the program name.
  static Result Parse(const std::vector<std::string>& args, const std::string& defaultContentDir);
  static std::string Usage();
  // The manual page grimwick(6) in roff, from the same option table as Usage(), so the two never
  // disagree.
  static std::string ManPage();
};

}  // namespace Grimwick
