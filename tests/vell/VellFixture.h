#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"
#include "engine/core/World.h"
#include "host/HostOptions.h"
#include "host/SandboxHost.h"
#include "vell/core/PluginManager.h"

namespace vell_test {

using testsupport::LogCapture;

// A world, a fresh sandbox host and a started library, per test.
class VellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsoleEcho(false);
    Start({});
  }
  void TearDown() override {
    host::SandboxHost::Uninstall();
    Vell::PluginManager::Shutdown();
    engine::Log::SetConsoleEcho(true);
  }

  void Start(const host::HostOptions& options) {
    host::SandboxHost::Uninstall();
    Vell::PluginManager::Shutdown();
    _host = &host::SandboxHost::Install(options);
    Vell::PluginManager::InitializePlugins();
  }

  host::SandboxHost& Host() { return *_host; }

  void Frame() { world.Frame(1.0 / 60.0); }

  // Runs frames until `done` holds; the host answers on real time, so frames are spaced a little.
  bool RunFramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      Frame();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
  }

  engine::World world;
  LogCapture log;

 private:
  host::SandboxHost* _host = nullptr;
};

}  // namespace vell_test
