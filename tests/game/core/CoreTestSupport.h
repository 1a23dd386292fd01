#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "host/SandboxHost.h"
#include "vell/core/PluginManager.h"
#include "game/core/ServiceLocator.h"

namespace coretest {

// Records every log line written while it lives.
class LogCapture {
 public:
  LogCapture() {
    engine::Log::SetConsoleEcho(false);
    _id = engine::Log::AddListener([this](engine::LogType type, const std::string& line) {
      lines.emplace_back(type, line);
    });
  }
  ~LogCapture() {
    engine::Log::RemoveListener(_id);
    engine::Log::SetConsoleEcho(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  int Count(engine::LogType type, const std::string& text) const {
    int n = 0;
    for (const auto& [t, l] : lines) n += (t == type && l == text) ? 1 : 0;
    return n;
  }

  std::vector<std::pair<engine::LogType, std::string>> lines;

 private:
  int _id = 0;
};

// A fresh world and an empty service registry per test; frames on the fixed 60 Hz step.
class CoreTest : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 60.0;

  // The start-up brings the services library up, which needs a native host behind it.
  CoreTest() {
    Grimwick::ServiceLocator::Reset();
    host::SandboxHost::Install();
  }
  ~CoreTest() override {
    Grimwick::ServiceLocator::Reset();
    host::SandboxHost::Uninstall();
    Vell::PluginManager::Shutdown();
  }

  void Frames(int count, double step = kStep) {
    for (int i = 0; i < count; ++i) world.Frame(step);
  }

  LogCapture log;
  engine::World world;
};

}  // namespace coretest
