/*
 * Checks that ManagerPool hands out switched-off copies of a template before making new ones, and
 * in which order. Tests spawn and recycle either on the pool itself or through
 * ObjectPoolExtention, which reaches the pool registered with the ServiceLocator. A copy is free
 * once it is inactive, whether Recycle or someone else switched it off. Counting templates show
 * how many copies were really made, while CountOf shows how many the pool still knows; the two
 * part ways after a clear or a destroy.
 */
#include "game/core/ManagerPool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/templates/Template.h"
#include "game/core/ManagerPool.h"
#include "game/core/ObjectPoolExtention.h"
#include "game/core/ServiceLocator.h"
#include "tests/game/core/CoreTestSupport.h"

namespace {

using Grimwick::ServiceLocator;
using Grimwick::Manager::ManagerPool;
using Grimwick::Manager::ObjectPoolExtention;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// A template whose copies are single objects; counts how often it was copied.
class CountingTemplate : public engine::Template {
 public:
  explicit CountingTemplate(std::string path) : _path(std::move(path)) {}
  const std::string& Path() const override { return _path; }
  GameObject* Instantiate(engine::Transform* parent) const override {
    ++copies;
    return GameObject::Create(_path + "(Clone)", parent);
  }
  // Mutable because Instantiate is const. It never goes down, so an unchanged value proves that a
  // spawn reused a copy.
  mutable int copies = 0;

 private:
  std::string _path;
};

class ManagerPoolTest : public coretest::CoreTest {
 protected:
  // The base fixture empties the registry in its constructor, which runs first, so this
  // registration lasts for the test. The base destructor empties it again after the pool is gone.
  ManagerPoolTest() { ServiceLocator::AddService(&pool); }
  ManagerPool pool;
  CountingTemplate bullet{"Prefab/Bullet"};
  CountingTemplate coin{"Prefab/Coin"};
};

TEST_F(ManagerPoolTest, ReusesTheOldestFreeCopyAndGrowsOnlyWhenAllAreBusy) {
  GameObject* a = ObjectPoolExtention::Spawn(&bullet);
  GameObject* b = ObjectPoolExtention::Spawn(&bullet);
  EXPECT_NE(a, b) << "a second copy while the first is active";
  GameObject* c = ObjectPoolExtention::Spawn(&bullet);
  ObjectPoolExtention::Recycle(c);
  ObjectPoolExtention::Recycle(a);
  EXPECT_FALSE(a->activeSelf());
  // Age goes by when a copy was made, not by when it was recycled: c went back before a, yet a
  // comes out first.
  EXPECT_EQ(ObjectPoolExtention::Spawn(&bullet), a) << "oldest free copy first";
  EXPECT_EQ(ObjectPoolExtention::Spawn(&bullet), c);
  EXPECT_EQ(bullet.copies, 3);
  EXPECT_EQ(pool.CountOf(&bullet), 3u);
  EXPECT_EQ(ObjectPoolExtention::Spawn(&coin)->name(), "Prefab/Coin(Clone)") << "templates have their own lists";
}

TEST_F(ManagerPoolTest, CopyThatSwitchedItselfOffIsReused) {
  GameObject* a = pool.Spawn(&bullet, nullptr, {1, 2}, Quaternion::Identity());
  a->SetActive(false);
  EXPECT_EQ(pool.Spawn(&bullet, nullptr, {3, 4}, Quaternion::Identity()), a);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(bullet.copies, 1);
}

TEST_F(ManagerPoolTest, ReusedCopyIsPlacedUnderTheNewParentAtXY0WithTheRotation) {
  GameObject* firstParent = GameObject::Create("first");
  firstParent->transform().SetPosition({10, 0, 0});
  GameObject* secondParent = GameObject::Create("second");
  secondParent->transform().SetPosition({-5, 7, 0});
  GameObject* copy = pool.Spawn(&bullet, &firstParent->transform(), {1, 1}, Quaternion::Identity());
  // Leaves a stray depth of 9 on the copy, so the check for z = 0 proves that a reused copy has
  // its position reset.
  copy->transform().SetPosition({0, 0, 9});
  pool.Recycle(copy);

  Quaternion turn = Quaternion::EulerZ(90);
  GameObject* again = pool.Spawn(&bullet, &secondParent->transform(), {2, 3}, turn);
  ASSERT_EQ(again, copy);
  EXPECT_EQ(again->transform().parent(), &secondParent->transform());
  // The position is in world space. Under a parent at (-5, 7) the copy must sit at local (7, -4)
  // to read (2, 3) here.
  Vector3 p = again->transform().position();
  EXPECT_FLOAT_EQ(p.x, 2);
  EXPECT_FLOAT_EQ(p.y, 3);
  EXPECT_FLOAT_EQ(p.z, 0);
  EXPECT_NEAR(again->transform().rotationZ(), 90, 1e-3);
  EXPECT_TRUE(again->activeSelf());

  pool.Recycle(again);
  EXPECT_EQ(pool.Spawn(&bullet, nullptr, {0, 0}, Quaternion::Identity())->transform().parent(), nullptr);
}

TEST_F(ManagerPoolTest, ClearAllPoolForgetsCopiesWithoutDestroyingThem) {
  GameObject* a = ObjectPoolExtention::Spawn(&bullet);
  ObjectPoolExtention::Spawn(&coin);
  // A Ref stops being valid when its object is destroyed, so it can tell after the clear whether
  // the copy still lives.
  engine::Ref<GameObject> ref(a);
  pool.Recycle(a);
  pool.ClearAllPool();
  EXPECT_EQ(pool.CountOf(&bullet), 0u);
  EXPECT_NE(ObjectPoolExtention::Spawn(&bullet), a);
  EXPECT_EQ(bullet.copies, 2);
  // Destruction takes effect in a frame, so one must run before the check can show that the clear
  // destroyed nothing.
  world.Frame(kStep);
  EXPECT_TRUE(ref) << "the pool only refers to its copies";
}

TEST_F(ManagerPoolTest, CopyDestroyedBehindThePoolsBackIsNeverHandedOut) {
  GameObject* a = ObjectPoolExtention::Spawn(&bullet);
  pool.Recycle(a);
  GameObject::Destroy(a);
  world.Frame(kStep);
  GameObject* b = ObjectPoolExtention::Spawn(&bullet);
  EXPECT_TRUE(b->activeSelf());
  // The new copy could be given the old one's address, so the test counts copies instead of
  // comparing pointers. Two were made, and the pool has dropped the dead one from its list.
  EXPECT_EQ(bullet.copies, 2);
  EXPECT_EQ(pool.CountOf(&bullet), 1u);
}

TEST_F(ManagerPoolTest, TheOldestFreeCopyIsFoundAmongHundredsAndACopyThatCouldNotSayIsStillFound) {
  std::vector<GameObject*> copies;
  for (int i = 0; i < 300; ++i) copies.push_back(ObjectPoolExtention::Spawn(&bullet));
  // Recycled out of order on purpose: they must come back as 70, 199, 250, the order in which they
  // were made.
  for (int i : {250, 70, 199}) pool.Recycle(copies[static_cast<std::size_t>(i)]);
  EXPECT_EQ(ObjectPoolExtention::Spawn(&bullet), copies[70]);
  EXPECT_EQ(ObjectPoolExtention::Spawn(&bullet), copies[199]);
  copies[199]->SetActive(true);  // handed out again, then switched on by someone else: not free
  EXPECT_EQ(ObjectPoolExtention::Spawn(&bullet), copies[250]);
  EXPECT_EQ(bullet.copies, 300);

  // Switched off while its parent was off, a copy cannot report itself; it is found before a new one
  // is made all the same.
  GameObject* parent = GameObject::Create("off");
  GameObject* hidden = pool.Spawn(&bullet, &parent->transform(), {0, 0}, Quaternion::Identity());
  EXPECT_EQ(bullet.copies, 301);
  // The parent goes off first. The copy is then already inactive in the hierarchy, and its own
  // switch-off changes nothing there that could be noticed.
  parent->SetActive(false);
  hidden->SetActive(false);
  EXPECT_EQ(pool.Spawn(&bullet, nullptr, {0, 0}, Quaternion::Identity()), hidden);
  EXPECT_EQ(bullet.copies, 301);
}

TEST_F(ManagerPoolTest, WarmToMakesFreeCopiesUpToACountAndReportsFromAnEarlierRoundAreIgnored) {
  pool.WarmTo(&coin, 4);
  // The count is a total to reach, not a number to add: with four copies present, asking for two
  // makes none.
  pool.WarmTo(&coin, 2);
  EXPECT_EQ(coin.copies, 4);
  EXPECT_EQ(pool.CountOf(&coin), 4u);
  GameObject* first = ObjectPoolExtention::Spawn(&coin);
  EXPECT_EQ(coin.copies, 4) << "a warm copy is handed out";
  pool.ClearAllPool();
  first->SetActive(false);  // a copy of the forgotten round reports itself free
  EXPECT_NE(ObjectPoolExtention::Spawn(&coin), first);
  // Four warm copies and one made after the clear. The late report from the old copy must not put
  // it back into the new list.
  EXPECT_EQ(coin.copies, 5);
  EXPECT_THROW(pool.WarmTo(nullptr, 1), std::invalid_argument);
}

}  // namespace
