#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/LevelSandbox.h"
#include "game/characters/ManagerAnimDuration.h"
#include "game/core/ManagerData.h"
#include "game/core/ManagerEvents.h"
#include "game/core/ManagerPool.h"
#include "game/core/ServiceLocator.h"
#include "game/level/ControllerElevator.h"
#include "game/services/ManagerAdmob.h"
#include "game/ui/ManagerUi.h"
#include "game/weapons/ManagerWeapon.h"
#include "tests/support/PrefsSandbox.h"

namespace {

using Grimwick::LevelSandbox;
using Grimwick::ServiceLocator;
using Grimwick::Controller::ControllerElevator;

class LevelSandboxTest : public ::testing::Test {
 protected:
  LevelSandboxTest() {
    engine::Log::SetConsoleEcho(false);
    engine::Resources::SetContentRoot(GRIMWICK_CONTENT_DIR);
    ServiceLocator::Reset();
  }
  ~LevelSandboxTest() override {
    ServiceLocator::Reset();
    engine::Log::SetConsoleEcho(true);
  }

  GrimwickTest::PrefsSandbox prefs;
};

// The sandbox builds the level's part of the game's list and none of the rest.
TEST_F(LevelSandboxTest, BuildsTheServicesALevelNeedsAndNoneOfTheGamesOthers) {
  engine::World world;
  LevelSandbox::PrepareServices();
  EXPECT_TRUE(ServiceLocator::ServiceAvailable<Grimwick::Manager::ManagerEvents>());
  EXPECT_TRUE(ServiceLocator::ServiceAvailable<Grimwick::Manager::ManagerPool>());
  EXPECT_TRUE(ServiceLocator::ServiceAvailable<Grimwick::Manager::ManagerAnimDuration>());
  EXPECT_TRUE(ServiceLocator::ServiceAvailable<Grimwick::Manager::ManagerWeapon>());
  EXPECT_TRUE(ServiceLocator::ServiceAvailable<ControllerElevator>());
  EXPECT_FALSE(ServiceLocator::ServiceAvailable<Grimwick::Manager::ManagerData>());
  EXPECT_FALSE(ServiceLocator::ServiceAvailable<Grimwick::Manager::ManagerUi>());
  EXPECT_FALSE(ServiceLocator::ServiceAvailable<Grimwick::Manager::ManagerAdmob>());
}

// A caller's own service stays in use, and a second preparation changes nothing.
TEST_F(LevelSandboxTest, KeepsWhatIsRegisteredAndPreparesOnce) {
  engine::World world;
  Grimwick::Manager::ManagerEvents mine;
  ServiceLocator::AddService(&mine);
  LevelSandbox::PrepareServices();
  auto* elevators = ServiceLocator::GetService<ControllerElevator>();
  LevelSandbox::PrepareServices();
  EXPECT_EQ(ServiceLocator::GetService<Grimwick::Manager::ManagerEvents>(), &mine);
  EXPECT_EQ(ServiceLocator::GetService<ControllerElevator>(), elevators);
}

// After a reset, a level starts from new services: who stood at a stop of an earlier world is not
// found at a stop of the next, even at the same address.
TEST_F(LevelSandboxTest, AResetLeavesNothingOfTheEarlierWorldsStops) {
  engine::World world;
  LevelSandbox::PrepareServices();
  auto* stop = reinterpret_cast<Grimwick::Controller::Elevator*>(&world);  // only an address: never used
  engine::GameObject* person = engine::GameObject::Create("Person");
  ServiceLocator::GetService<ControllerElevator>()->AddPersonFront(stop, person);
  ASSERT_EQ(ServiceLocator::GetService<ControllerElevator>()->GetPersonFront(stop).size(), 1u);
  ServiceLocator::Reset();
  LevelSandbox::PrepareServices();
  EXPECT_TRUE(ServiceLocator::GetService<ControllerElevator>()->GetPersonFront(stop).empty());
}

}  // namespace
