#include <gtest/gtest.h>

#include <string>

#include "game/core/ServiceLocator.h"
#include "game/services/ManagerAdmob.h"
#include "game/services/SocialSdk.h"
#include "host/AdjustService.h"
#include "host/SandboxHost.h"
#include "tests/game/core/CoreTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using Grimwick::ServiceLocator;
using Grimwick::Manager::SocialSdk;

class StartupServicesTest : public coretest::CoreTest {
 protected:
  StartupServicesTest() { SocialSdk::Reset(); }
  ~StartupServicesTest() override { SocialSdk::Reset(); }
  testsupport::LogCapture log{true};
};

TEST_F(StartupServicesTest, StartUpHandsTheTokenToAttributionUnloggedAndActivatesTheAppOnce) {
  auto startup = ServiceLocator::Initialize();
  world.Frame(kStep);
  ASSERT_TRUE(startup.IsCompleted());
  startup.Result();

  auto received = host::SandboxHost::Current()->Adjust().Received();
  ASSERT_TRUE(received.has_value());
  EXPECT_EQ(received->token, GRIMWICK_ADJUST_TOKEN);
  EXPECT_EQ(received->environment, 1) << "production";
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(GRIMWICK_ADJUST_TOKEN), std::string::npos) << line.text;

  EXPECT_EQ(SocialSdk::Activations(), 1);
  EXPECT_TRUE(ServiceLocator::ServiceAvailable<Grimwick::Manager::ManagerAdmob>());
}

}  // namespace
