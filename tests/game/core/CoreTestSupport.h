#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"
#include "engine/core/World.h"
#include "host/SandboxHost.h"
#include "vell/core/PluginManager.h"
#include "game/core/ServiceLocator.h"

namespace coretest {

// Quiet: the core tests provoke warnings on purpose.
struct LogCapture : testsupport::LogCapture {
  LogCapture() : testsupport::LogCapture(true) {}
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
