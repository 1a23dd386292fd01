#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct QuietLog {
  QuietLog() { engine::Log::SetConsoleEcho(false); }
  ~QuietLog() { engine::Log::SetConsoleEcho(true); }
};

// Listeners hear each line whole, whatever they do while hearing it: a listener that logs again, one
// that removes itself or another, one added in the middle of a line (it hears the next).
TEST(LogTest, ListenersHearWholeLinesWhileTheyLogAndComeAndGo) {
  QuietLog quiet;
  std::vector<std::string> first, second, late;
  int secondId = 0, lateId = 0;
  const int firstId = engine::Log::AddListener([&](engine::LogType, const std::string& line) {
    first.push_back(line);
    if (line == "outer") engine::Log::Info("inner");
    if (line == "drop second") engine::Log::RemoveListener(secondId);
    if (line == "add late" && lateId == 0) {
      lateId = engine::Log::AddListener([&](engine::LogType, const std::string& l) { late.push_back(l); });
    }
  });
  secondId = engine::Log::AddListener([&](engine::LogType, const std::string& line) { second.push_back(line); });

  engine::Log::Info("outer");
  engine::Log::Info("add late");
  engine::Log::Info(std::string(1000, 'x'));
  engine::Log::Info("drop second");
  engine::Log::Info("after");
  engine::Log::RemoveListener(firstId);
  engine::Log::RemoveListener(lateId);
  engine::Log::Info("nobody");

  const std::string longLine(1000, 'x');
  EXPECT_EQ(first, (std::vector<std::string>{"outer", "inner", "add late", longLine, "drop second", "after"}));
  // The nested line came in while "outer" was being heard; "outer" reached the second listener intact.
  EXPECT_EQ(second, (std::vector<std::string>{"inner", "outer", "add late", longLine, "drop second"}));
  EXPECT_EQ(late, (std::vector<std::string>{longLine, "drop second", "after"}));
}

}  // namespace
