/*
 * Checks the ray and overlap queries against one fixed row of colliders, and the reading of
 * physics components from JSON records. The query tests share a scene built in SetUp and compare
 * names, distances and counts worked out from its layout. No frame is run in any of them, so the
 * queries must see colliders as soon as they are added. The field test builds its own world and
 * checks good values first, then that bad ones throw.
 */
#include "PhysicsFixture.h"

#include <nlohmann/json.hpp>

#include "engine/EngineComponents.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/templates/FieldReader.h"

namespace physics_test {
namespace {

class PhysicsQueryTest : public PhysicsTest {
 protected:
  // Sizes matter to the numbers below: the trigger covers x from 1.5 to 2.5 and the box, at its
  // default size, from 3.5 to 4.5.
  void SetUp() override {
    world.physics().SetGravity({0, 0});
    // Along +x from the origin: a trigger at 2, a solid box at 4 on layer 3, a capsule at 6.
    Zone("trigger", {2, 0}, {1, 1});
    GameObject* box = GameObject::Create("box");
    box->transform().SetPosition({4, 0});
    box->AddComponent<BoxCollider2D>();
    box->SetLayer(3);
    GameObject* capsule = GameObject::Create("capsule");
    capsule->transform().SetPosition({6, 0});
    capsule->AddComponent<CapsuleCollider2D>()->SetSize({1, 3});
    capsule->GetComponent<CapsuleCollider2D>()->SetDirection(CapsuleDirection2D::Horizontal);
  }

  // Reads just the first n entries, where n is the count a query returned; what lies beyond is
  // left over from earlier queries.
  std::vector<std::string> Names(const RaycastHit2D* hits, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(NameOf(hits[i].collider));
    return out;
  }

  RaycastHit2D hits[10];
};

TEST_F(PhysicsQueryTest, RaycastReturnsNearestFirstWithTriggers) {
  int n = Physics2D::Raycast({0, 0}, {1, 0}, 20, hits, 10);
  ASSERT_EQ(Names(hits, n), (std::vector<std::string>{"trigger", "box", "capsule"}));
  // The ray starts at x = 0 and distances run to the near face: 2 - 0.5 = 1.5 for the trigger and
  // 4 - 0.5 = 3.5 for the box.
  EXPECT_NEAR(hits[0].distance, 1.5f, 1e-3f);
  EXPECT_NEAR(hits[1].distance, 3.5f, 1e-3f);
  EXPECT_NEAR(hits[1].point.x, 3.5f, 1e-3f);
  // The normal points back towards the start of the ray.
  EXPECT_NEAR(hits[1].normal.x, -1.0f, 1e-4f);
  // The share of the full ray length: 3.5 / 20 = 0.175.
  EXPECT_NEAR(hits[1].fraction, 3.5f / 20, 1e-4f);
  EXPECT_EQ(hits[2].transform, &hits[2].collider->transform());
}

TEST_F(PhysicsQueryTest, RaycastTruncatesToTheNearestAndHonoursLengthAndMask) {
  // The direction has length 2, yet the hits are the same as for a unit vector. With room for two,
  // the farthest one, the capsule, is dropped.
  EXPECT_EQ(Names(hits, Physics2D::Raycast({0, 0}, {2, 0}, 20, hits, 2)), (std::vector<std::string>{"trigger", "box"}));
  // A length of 3 ends before the box's face at 3.5.
  EXPECT_EQ(Names(hits, Physics2D::Raycast({0, 0}, {1, 0}, 3, hits, 10)), (std::vector<std::string>{"trigger"}));
  // The mask has all bits set but bit 3, which is the box's layer.
  EXPECT_EQ(Names(hits, Physics2D::Raycast({0, 0}, {1, 0}, 20, hits, 10, ~(1 << 3))),
            (std::vector<std::string>{"trigger", "capsule"}));
  // A direction of zero length and a buffer with no room both give zero hits.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 0}, 20, hits, 10), 0);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 20, hits, 0), 0);
}

TEST_F(PhysicsQueryTest, RayStartingInsideAColliderHitsItAtDistanceZero) {
  // Feet sunk into the ground by Box2D's slop must still find the ground below them.
  int n = Physics2D::Raycast({4, 0.45f}, {0, -1}, 0.5f, hits, 10);
  ASSERT_EQ(Names(hits, n), std::vector<std::string>{"box"});
  EXPECT_EQ(hits[0].distance, 0.0f);
}

TEST_F(PhysicsQueryTest, OverlapsFindEachColliderOnce) {
  Collider2D* found[8];
  EXPECT_EQ(Physics2D::OverlapPoint({4.2f, 0.2f}, found, 8), 1);
  EXPECT_EQ(NameOf(found[0]), "box");
  EXPECT_EQ(Physics2D::OverlapPoint({3, 3}, found, 8), 0);
  EXPECT_EQ(Physics2D::OverlapCircle({6, 0}, 0.2f, found, 8), 1) << "the capsule's three fixtures are one collider";
  // The circle covers x from 1.8 to 4.2, which touches the trigger and the box but not the
  // capsule.
  EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, 1.2f, found, 8), 2);
  // The count returned is what was written, not how many there were.
  EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, 1.2f, found, 1), 1);
  // The area is 6 wide around x = 4, from 1 to 7, so it takes in all three; the mask on the next
  // line leaves just the box.
  EXPECT_EQ(Physics2D::OverlapBox({4, 0}, {6, 0.5f}, 0, found, 8), 3);
  EXPECT_EQ(Physics2D::OverlapBox({4, 0}, {6, 0.5f}, 0, found, 8, 1 << 3), 1);
}

TEST_F(PhysicsQueryTest, QueriesSeeCollidersAddedThisFrame) {
  GameObject* late = Zone("late", {-3, 0}, {1, 1});
  (void)late;
  // The new zone's near face is at x = -2.5, well within the length of 5.
  EXPECT_EQ(Names(hits, Physics2D::Raycast({0, 0}, {-1, 0}, 5, hits, 10)), std::vector<std::string>{"late"});
}

TEST(PhysicsFieldsTest, TemplatesSetFieldsAndRejectBadValues) {
  World world;
  RegisterEngineComponents();
  GameObject* o = GameObject::Create("o");
  auto* rb = o->AddComponent<Rigidbody2D>();
  nlohmann::json record = {{"bodyType", "Kinematic"}, {"gravityScale", 0.5}, {"mass", 3}, {"freezeRotation", true}};
  FieldReader rbFields(record, "test", nullptr);
  rb->ReadFields(rbFields);
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
  EXPECT_FLOAT_EQ(rb->mass(), 3.0f);
  EXPECT_TRUE(rb->freezeRotation());

  auto* capsule = o->AddComponent<CapsuleCollider2D>();
  // The inner number pairs become JSON arrays, while the outer list becomes an object because each
  // of its entries is a pair starting with a string.
  nlohmann::json capsuleRecord = {{"isTrigger", true},     {"offset", {0, 1}},           {"size", {0.5, 2}},
                                  {"friction", 0.1},       {"direction", "Horizontal"}};
  FieldReader capsuleFields(capsuleRecord, "test", nullptr);
  capsule->ReadFields(capsuleFields);
  EXPECT_TRUE(capsule->isTrigger());
  EXPECT_EQ(capsule->offset(), Vector2(0, 1));
  EXPECT_EQ(capsule->size(), Vector2(0.5f, 2));
  EXPECT_EQ(capsule->direction(), CapsuleDirection2D::Horizontal);

  // An unknown enum name and a mass of zero are both refused with a TemplateError.
  for (const nlohmann::json& bad : {nlohmann::json{{"bodyType", "Floating"}}, nlohmann::json{{"mass", 0}}}) {
    FieldReader fields(bad, "test", nullptr);
    EXPECT_THROW(rb->ReadFields(fields), TemplateError) << bad.dump();
  }
  nlohmann::json badRadius = {{"radius", -1}};
  FieldReader radiusFields(badRadius, "test", nullptr);
  EXPECT_THROW(o->AddComponent<CircleCollider2D>()->ReadFields(radiusFields), TemplateError);
  // Checked after both failed reads, so the type set by the first good record must have survived
  // them.
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic) << "a rejected record changes nothing";
}

}  // namespace
}  // namespace physics_test
