/*
 * Runs small scenes frame by frame through the physics built on Box2D and checks what shows up in
 * transforms, bodies, colliders and debug shapes. A test builds its objects, often with the
 * fixture's helpers, lets frames pass and reads the result. Frames usually stands between a change
 * and its check, because moved transforms and altered shapes are taken up by the step. Several
 * tests switch gravity off so that the movement being checked is the only one.
 */
#include "PhysicsFixture.h"

#include <cmath>

#include "tests/support/CaseName.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, BodyFallsAndRestsOnGround) {
  Ground();
  GameObject* box = Body("box", {0, 5});
  ContactLog* boxLog = Listen(box);
  Frames(150);
  // Dropped from y 5, the box must settle with its centre at 0.5. The tolerance is there because
  // the contact solver leaves small overlaps or gaps.
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(box->GetComponent<Rigidbody2D>()->velocity().y, 0.0f, 0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"box:CollisionEnter:ground"}));
  // Seen from the box: the ground is the incoming side, still, so the box came at it from above.
  EXPECT_EQ(boxLog->lastEnter.otherCollider, box->GetComponent<Collider2D>());
  EXPECT_EQ(boxLog->lastEnter.rigidbody, nullptr);
  // The relative velocity is the ground's less the box's. For a box falling at speed v that is 0 -
  // (-v), so it comes out positive.
  EXPECT_GT(boxLog->lastEnter.relativeVelocity.y, 5.0f);
  EXPECT_GT(boxLog->lastEnter.normal.y, 0.9f);
  EXPECT_GE(boxLog->lastEnter.pointCount, 1);
}

TEST_F(PhysicsTest, GameCodeMovingATransformTeleportsTheBody) {
  world.physics().SetGravity({0, 0});
  GameObject* box = Body("box", {0, 0});
  // Lets the body take its place at the origin first, so the move below is a change to a placed
  // body and not its starting position.
  Frames(1);
  box->transform().SetPosition({7, 3});
  Frames(1);
  // The x is read from the body and the y from the transform. Together they show that the body
  // took the new place and that the step did not write the old one back.
  EXPECT_NEAR(box->GetComponent<Rigidbody2D>()->position().x, 7.0f, 1e-4f);
  EXPECT_NEAR(box->transform().position().y, 3.0f, 1e-4f);
  // The static floor moves too when its object does.
  GameObject* ground = Ground();
  Frames(1);
  ground->transform().SetPosition({100, 0});
  Frames(1);
  // The x of the bounds is the left edge: the new centre at 100 less a half width of 20 gives 80.
  EXPECT_NEAR(ground->GetComponent<Collider2D>()->bounds().x, 80.0f, 1e-3f);
}

TEST_F(PhysicsTest, TimeScaleZeroFreezesBodies) {
  GameObject* box = Body("box", {0, 10});
  box->GetComponent<Rigidbody2D>()->SetVelocity({3, 0});
  Frames(5);
  Vector3 before = box->transform().position();
  world.time().timeScale = 0;
  Frames(50);
  // Compared exactly, because with no simulated time passing there is no drift to allow for.
  EXPECT_EQ(box->transform().position(), before);
  world.time().timeScale = 1;
  Frames(5);
  // The sideways speed of 3 must outlast the pause. Covering 0.2 units at that speed takes about
  // 0.07 seconds of simulated time.
  EXPECT_GT(box->transform().position().x, before.x + 0.2f);
  EXPECT_LT(box->transform().position().y, before.y);
}

TEST_F(PhysicsTest, BodiesNeverSleep) {
  Ground();
  GameObject* box = Body("box", {0, 0.5f});
  // By default Box2D puts a body to sleep after half a second at rest, so the box is set down on
  // the floor and left there for many frames.
  Frames(300);
  EXPECT_TRUE(box->GetComponent<Rigidbody2D>()->IsAwake());
}

// A coin pushes itself out each time it is switched on; where its pushing component sits among the
// object's components must not matter.
class PushOnEnable : public Behaviour {
 public:
  PushOnEnable(Vector2 push, ForceMode2D mode) : Behaviour(0), _push(push), _mode(mode) {}
  // Uses the Rigidbody2D unchecked, so one must be on the same object by the time this component
  // is enabled.
  void OnEnable() override { gameObject()->GetComponent<Rigidbody2D>()->AddForce(_push, _mode); }

 private:
  Vector2 _push;
  ForceMode2D _mode;
};

struct PushCase {
  const char* name;
  bool pusherFirst;  // listed before the body among the object's components
  ForceMode2D mode;
};

// Lets GoogleTest show a failing parameter by its name instead of as raw bytes.
void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class PhysicsPushTest : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PhysicsPushTest, APushFromAnEnableHookActsWhateverTheComponentOrder) {
  const PushCase& c = GetParam();
  world.physics().SetGravity({0, 0});
  // Over one step a force of F changes the velocity by F dt / m, an impulse by F / m (the mass is 1).
  const Vector2 expected{2, 4.4f};
  // Both modes must end at the same velocity. With a step of 0.02, for example, the force becomes
  // (100, 220), and 100 times 0.02 over a mass of 1 gives back 2.
  const Vector2 push = c.mode == ForceMode2D::Force ? expected / world.time().fixedDeltaTime : expected;
  GameObject* coin = GameObject::Create("coin");
  coin->SetActive(false);  // a pooled copy: built off, then switched on
  if (c.pusherFirst) coin->AddComponent<PushOnEnable>(push, c.mode);
  Rigidbody2D* body = coin->AddComponent<Rigidbody2D>();
  if (!c.pusherFirst) coin->AddComponent<PushOnEnable>(push, c.mode);
  coin->AddComponent<CircleCollider2D>();
  for (int spawn = 0; spawn < 2; ++spawn) {
    // The second round covers switching the same object on again. Without this reset the two
    // pushes would add up, to 4 and 8.8.
    body->SetVelocity({0, 0});
    coin->SetActive(true);
    Frames(1);
    EXPECT_NEAR(body->velocity().x, expected.x, 1e-3f) << "spawn " << spawn;
    EXPECT_NEAR(body->velocity().y, expected.y, 1e-3f) << "spawn " << spawn;
    coin->SetActive(false);
  }
}

// The four cases cross the two component orders with the two force modes.
INSTANTIATE_TEST_SUITE_P(Orders, PhysicsPushTest,
                         ::testing::Values(PushCase{"ForceBeforeTheBody", true, ForceMode2D::Force},
                                           PushCase{"ForceAfterTheBody", false, ForceMode2D::Force},
                                           PushCase{"ImpulseBeforeTheBody", true, ForceMode2D::Impulse},
                                           PushCase{"ImpulseAfterTheBody", false, ForceMode2D::Impulse}),
                         GrimwickTest::CaseName());

TEST_F(PhysicsTest, MassIsTheComponentsNotTheArea) {
  world.physics().SetGravity({0, 0});
  GameObject* heavy = Body("heavy", {0, 0}, {4, 4});
  auto* rb = heavy->GetComponent<Rigidbody2D>();
  // The box covers 16 square units, so a mass taken from its area at a density of 1 would be 16.
  // The impulse of 4 then gives 0.25, while the set mass gives 4 / 2 = 2.
  rb->SetMass(2);
  Frames(1);
  rb->AddForce({4, 0}, ForceMode2D::Impulse);
  // Read without a frame in between, since an impulse changes the velocity at once.
  EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f);
  rb->SetFreezeRotation(true);  // Box2D recomputes mass here; the component's must survive it
  EXPECT_NEAR(rb->body()->GetMass(), 2.0f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicMovePositionArrivesInOneStep) {
  world.physics().SetGravity({0, 0});
  GameObject* lift = Body("lift", {0, 0});
  auto* rb = lift->GetComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  Frames(1);
  rb->MovePosition({0, 2});
  Frames(1);
  EXPECT_NEAR(lift->transform().position().y, 2.0f, 1e-4f);
  // The speed that carried the lift must be gone after the step, or the lift would travel on past
  // its target.
  EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, NegativeScaleMirrorsTheOffsetAndScaleSizesTheShape) {
  GameObject* o = GameObject::Create("fighter");
  auto* box = o->AddComponent<BoxCollider2D>();
  box->SetSize({1, 1});
  box->SetOffset({2, 0});
  o->transform().SetLocalScale({-2, 1, 1});
  Frames(1);
  Rect b = box->bounds();
  // Half the width is added to the left edge to get the centre. The offset keeps the sign of the
  // scale, 2 times -2 is -4, while the width takes its size alone, 1 times 2 is 2.
  EXPECT_NEAR(b.x + b.width * 0.5f, -4.0f, 1e-3f);
  EXPECT_NEAR(b.width, 2.0f, 1e-3f);
  o->transform().SetLocalScale({2, 1, 1});  // turning round rebuilds at the next step
  Frames(1);
  b = box->bounds();
  EXPECT_NEAR(b.x + b.width * 0.5f, 4.0f, 1e-3f);
}

TEST_F(PhysicsTest, AStaticColliderLeftAloneForManyStepsIsPlacedAgainWhenAnAncestorIsScaled) {
  // Colliders whose transforms did not change are not placed again each step; a change anywhere up
  // the chain, however late, still reaches the shape.
  GameObject* building = GameObject::Create("building");
  GameObject* floor = GameObject::Create("floor", &building->transform());
  auto* box = floor->AddComponent<BoxCollider2D>();
  box->SetSize({2, 1});
  box->SetOffset({1, 0});
  Frames(30);
  EXPECT_NEAR(box->bounds().width, 2.0f, 1e-3f);
  building->transform().SetLocalScale({-3, 1, 1});
  Frames(1);
  Rect b = box->bounds();
  // The floor's own scale is still 1, so the building's acts alone: the width is 2 times 3 = 6 and
  // the centre 1 times -3 = -3.
  EXPECT_NEAR(b.width, 6.0f, 1e-3f);
  EXPECT_NEAR(b.x + b.width * 0.5f, -3.0f, 1e-3f);
  Frames(30);
  floor->transform().SetParent(nullptr);  // keeps its world scale
  // Would shrink the shape back to 2 if the collider still followed its former parent.
  building->transform().SetLocalScale({1, 1, 1});
  Frames(1);
  EXPECT_NEAR(box->bounds().width, 6.0f, 1e-3f) << "no longer under the building";
  floor->transform().SetLocalScale({1, 1, 1});
  Frames(1);
  EXPECT_NEAR(box->bounds().width, 2.0f, 1e-3f);
}

TEST_F(PhysicsTest, ChildColliderRidesOnTheParentsBody) {
  world.physics().SetGravity({0, 0});
  GameObject* root = GameObject::Create("root");
  auto* rb = root->AddComponent<Rigidbody2D>();
  GameObject* child = GameObject::Create("zone", &root->transform());
  child->transform().SetLocalPosition({1, 0});
  // The child has no Rigidbody2D of its own, so its shape is attached to the body on its parent.
  auto* box = child->AddComponent<BoxCollider2D>();
  Frames(1);
  EXPECT_EQ(box->attachedRigidbody(), rb);
  rb->SetVelocity({5, 0});
  Frames(10);
  EXPECT_NEAR(child->transform().position().x, root->transform().position().x + 1, 1e-3f);
  // Adding 0.5 to the left edge gives the centre of a box one unit wide.
  EXPECT_NEAR(box->bounds().x + 0.5f, child->transform().position().x, 1e-3f);
  // Moving the child against its body moves the shape.
  child->transform().SetLocalPosition({-1, 0});
  Frames(1);
  EXPECT_NEAR(box->bounds().x + 0.5f, child->transform().position().x, 1e-3f);
}

TEST_F(PhysicsTest, CapsuleIsTwoCirclesAndABox) {
  GameObject* o = GameObject::Create("capsule");
  auto* capsule = o->AddComponent<CapsuleCollider2D>();
  capsule->SetSize({1, 3});
  Frames(1);
  // At 1 by 3 the capsule is a circle of radius 0.5 at either end and a box 2 high between them:
  // 0.5 + 2 + 0.5 = 3.
  EXPECT_EQ(capsule->FixtureCount(), 3);
  Rect b = capsule->bounds();
  EXPECT_NEAR(b.height, 3.0f, 1e-3f);
  EXPECT_NEAR(b.width, 1.0f, 1e-3f);
  // Direction and size change together, because the long side has to lie along the new direction
  // to keep the same capsule.
  capsule->SetDirection(CapsuleDirection2D::Horizontal);
  capsule->SetSize({3, 1});
  Frames(1);
  b = capsule->bounds();
  EXPECT_NEAR(b.width, 3.0f, 1e-3f);
  EXPECT_NEAR(b.height, 1.0f, 1e-3f);
  std::vector<DebugShape> shapes;
  world.physics().CollectDebugShapes(shapes);
  ASSERT_EQ(shapes.size(), 3u);
  // A true flag counts as 1, so the sum gives the number of circles whatever order the shapes come
  // in.
  EXPECT_EQ(shapes[0].circle + shapes[1].circle + shapes[2].circle, 2);
}

TEST_F(PhysicsTest, IgnoredLayersPassThrough) {
  GameObject* ground = Ground();
  ground->SetLayer(9);
  GameObject* box = Body("box", {0, 2});
  box->SetLayer(8);
  Physics2D::IgnoreLayerCollision(8, 9, true);
  // Asked with the layers swapped, because an ignored pair has no order.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
  Frames(60);
  // A box stopped by the floor would rest above it; below -1 it has fallen through.
  EXPECT_LT(box->transform().position().y, -1.0f);
  EXPECT_THROW(Physics2D::IgnoreLayerCollision(32, 0), std::out_of_range);
}

TEST_F(PhysicsTest, DebugShapesDescribeEveryFixture) {
  Ground(10);
  GameObject* zone = Zone("zone", {0, 5});
  GameObject* ball = GameObject::Create("ball");
  ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
  ball->transform().SetPosition({3, 3});
  Frames(1);
  // Starts with five entries, so a size of 3 also shows that the collected shapes replace the old
  // contents and are not added to them.
  std::vector<DebugShape> shapes(5);
  world.physics().CollectDebugShapes(shapes);
  ASSERT_EQ(shapes.size(), 3u);
  int triggers = 0, circles = 0, dynamics = 0;
  for (const auto& s : shapes) {
    triggers += s.trigger;
    circles += s.circle;
    dynamics += s.dynamic;
    if (s.circle) {
      EXPECT_NEAR(s.radius, 0.25f, 1e-5f);
    } else {
      EXPECT_EQ(s.vertexCount, 4);
    }
  }
  // The zone is the trigger, while the ball is both the circle and the dynamic shape.
  EXPECT_EQ(triggers, 1);
  EXPECT_EQ(circles, 1);
  EXPECT_EQ(dynamics, 1);
  (void)zone;
}

}  // namespace
}  // namespace physics_test
