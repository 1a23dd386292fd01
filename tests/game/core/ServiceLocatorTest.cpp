/*
 * Pins down the rules of the service registry, which maps a type to one object pointer. The tests
 * add, look up and remove small local types or real managers, then read the result through
 * GetService, ServiceAvailable and the captured log. A lookup that finds no entry throws, while a
 * second add or a second initialization only warns. The initialization test steps the world by a
 * frame after each call, because the returned task is expected to be complete only then.
 */
#include "game/core/ServiceLocator.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/ManagerEvents.h"
#include "game/core/ManagerPool.h"
#include "tests/game/core/CoreTestSupport.h"

namespace {

using Grimwick::InitializeStatus;
using Grimwick::NullReferenceException;
using Grimwick::ServiceLocator;
using engine::LogType;

// Base and derived pair for showing that the registry goes by the type named at the call, not by
// the object's dynamic type.
struct ServiceBase {
  virtual ~ServiceBase() = default;
};
struct ServiceDerived : ServiceBase {};
// A type of the test's own that shares the game's ManagerData name, which the messages below show unqualified.
namespace unregistered {
struct ManagerData {};
}  // namespace unregistered

using ServiceLocatorTest = coretest::CoreTest;

TEST_F(ServiceLocatorTest, ServiceIsFoundOnlyUnderTheTypeItWasAddedUnder) {
  ServiceDerived derived;
  // The explicit template argument matters: left to deduction, the key would be ServiceDerived and
  // the expectations below would turn around.
  ServiceLocator::AddService<ServiceBase>(&derived);
  EXPECT_EQ(ServiceLocator::GetService<ServiceBase>(), &derived);
  EXPECT_TRUE(ServiceLocator::ServiceAvailable<ServiceBase>());
  EXPECT_FALSE(ServiceLocator::ServiceAvailable<ServiceDerived>());
  EXPECT_THROW(ServiceLocator::GetService<ServiceDerived>(), NullReferenceException);
}

TEST_F(ServiceLocatorTest, DuplicateAddWarnsKeepsFirstAndReturnsThePassedObject) {
  Grimwick::Manager::ManagerEvents first;
  Grimwick::Manager::ManagerEvents second;
  EXPECT_EQ(ServiceLocator::AddService(&first), &first);
  // The return value is the argument even when the add was refused, so it doesn't tell a caller
  // whether the object was registered. Only the lookup on the next line shows that first is still
  // the one in place.
  EXPECT_EQ(ServiceLocator::AddService(&second), &second);
  EXPECT_EQ(ServiceLocator::GetService<Grimwick::Manager::ManagerEvents>(), &first);
  EXPECT_EQ(log.Count(LogType::Warning, "Service ManagerEvents already added."), 1);
}

TEST_F(ServiceLocatorTest, MissingServiceNamesTheTypeAndTheLookupError) {
  try {
    ServiceLocator::GetService<unregistered::ManagerData>();
    // Reached only if nothing was thrown. An exception of another type passes the handler below
    // and fails the test as well.
    FAIL() << "expected a NullReferenceException";
  } catch (const NullReferenceException& e) {
    EXPECT_STREQ(e.what(),
                 "Service ManagerData not available The given key 'ManagerData' was not present in the dictionary.");
  }
}

// A null entry counts as present: availability asks whether the type has an entry, not whether its
// pointer is usable. A caller that may meet such an entry has to check the pointer itself. The
// type is spelled out because it can't be deduced from nullptr.
TEST_F(ServiceLocatorTest, StoredNullIsReturnedAsNull) {
  ServiceLocator::AddService<unregistered::ManagerData>(nullptr);
  EXPECT_TRUE(ServiceLocator::ServiceAvailable<unregistered::ManagerData>());
  EXPECT_EQ(ServiceLocator::GetService<unregistered::ManagerData>(), nullptr);
}

// Removal compares the instance as well as the type, so an object on its way out cannot unregister
// its replacement. Here older was never added, and removing it leaves newer in place; removing
// newer itself then clears the entry.
TEST_F(ServiceLocatorTest, RemoveByAStaleInstanceLeavesTheNewerOne) {
  unregistered::ManagerData older;
  unregistered::ManagerData newer;
  ServiceLocator::AddService(&newer);
  ServiceLocator::RemoveService(&older);
  EXPECT_EQ(ServiceLocator::GetService<unregistered::ManagerData>(), &newer);
  ServiceLocator::RemoveService(&newer);
  EXPECT_FALSE(ServiceLocator::ServiceAvailable<unregistered::ManagerData>());
}

TEST_F(ServiceLocatorTest, InitializeRegistersServicesOnceThenOnlyWarns) {
  EXPECT_EQ(ServiceLocator::_initializeStatus(), InitializeStatus::Unknown);
  auto first = ServiceLocator::Initialize();
  world.Frame(kStep);
  ASSERT_TRUE(first.IsCompleted());
  first.Result();
  EXPECT_EQ(ServiceLocator::_initializeStatus(), InitializeStatus::Done);
  // Kept so that the end of the test can tell whether the second call replaced the object.
  auto* events = ServiceLocator::GetService<Grimwick::Manager::ManagerEvents>();
  auto* pool = ServiceLocator::GetService<Grimwick::Manager::ManagerPool>();
  EXPECT_NE(events, nullptr);
  EXPECT_NE(pool, nullptr);

  auto second = ServiceLocator::Initialize();
  world.Frame(kStep);
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_EQ(log.Count(LogType::Warning, "Service locator already initialize."), 1);
  EXPECT_EQ(ServiceLocator::GetService<Grimwick::Manager::ManagerEvents>(), events);
  // Had the second call tried to add the services again, the registry would have logged a
  // duplicate warning for them. None may appear, so the call has to stop before it registers
  // anything.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("already added"), std::string::npos) << line.text;
}

// These names end up in the registry's messages, so namespaces are dropped; a built-in type has
// none and comes back as it is.
TEST(TypeNameTest, IsTheUnqualifiedClassName) {
  EXPECT_EQ(Grimwick::TypeName<Grimwick::Manager::ManagerEvents>(), "ManagerEvents");
  EXPECT_EQ(Grimwick::TypeName<int>(), "int");
}

}  // namespace
