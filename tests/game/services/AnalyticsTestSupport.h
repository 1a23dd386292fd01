#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/core/ManagerData.h"
#include "game/core/ServiceLocator.h"
#include "game/services/AnalyticsSink.h"
#include "game/services/ManagerFirebaseAnalytics.h"
#include "tests/support/PrefsSandbox.h"

namespace GrimwickTest {

// The analytics client writing into a private file, with the saved data the tracking reads.
class AnalyticsSinkFile {
 public:
  AnalyticsSinkFile() {
    path = std::filesystem::temp_directory_path() /
           ("grimwick-analytics-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl");
    std::filesystem::remove(path);
    Grimwick::Manager::AnalyticsSink::Reset();
    Grimwick::Manager::AnalyticsSink::SetPath(path.string());
  }
  ~AnalyticsSinkFile() {
    Grimwick::Manager::AnalyticsSink::Reset();
    Grimwick::Manager::ManagerFirebaseAnalytics::initCompleted = false;
    std::filesystem::remove(path);
  }

  // Every event written so far (pending ones are flushed first), one JSON object each.
  std::vector<nlohmann::json> Events() const {
    Grimwick::Manager::AnalyticsSink::Flush();
    std::vector<nlohmann::json> events;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty()) events.push_back(nlohmann::json::parse(line));
    }
    return events;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : Events()) names.push_back(e["event"].get<std::string>());
    return names;
  }

  std::filesystem::path path;
};

}  // namespace GrimwickTest
