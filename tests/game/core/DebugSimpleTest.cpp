/*
 * Sends null and real messages through each logging entry and compares the captured lines with an
 * expected list, which checks severity, text, order and number in one go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/DebugSimple.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::LogType;
using Grimwick::DebugSimple;

TEST(DebugSimpleTest, EveryEntryWritesThePrefixAtItsSeverityAndANullMessageAsEmptyText) {
  testsupport::LogCapture log(true);
  // A typed pointer instead of a bare nullptr, so that the calls are resolved as for an ordinary C
  // string that happens to be null.
  const char* null = nullptr;
  DebugSimple::Log(null);
  DebugSimple::LogWarning(null);
  DebugSimple::LogError(null);
  DebugSimple::LogCustom(LogType::Assert, null);
  DebugSimple::Log("text");
  DebugSimple::LogWarning(std::string("warned"));
  DebugSimple::LogCustom(LogType::Exception, std::string_view("custom"));

  // Reduced to type and text, the two parts that the test compares.
  std::vector<std::pair<LogType, std::string>> seen;
  for (const auto& line : log.Lines()) seen.emplace_back(line.type, line.text);
  const std::vector<std::pair<LogType, std::string>> expected = {
      {LogType::Log, "mydebug: "},
      {LogType::Warning, "mydebug: "},
      {LogType::Error, "mydebug: "},
      {LogType::Assert, "mydebug: "},
      {LogType::Log, "mydebug: text"},
      {LogType::Warning, "mydebug: warned"},
      {LogType::Exception, "mydebug: custom"},
  };
  EXPECT_EQ(seen, expected);
}

}  // namespace
