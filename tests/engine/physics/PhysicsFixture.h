/*
 * Gives the physics tests a world, short helpers to build scenes and a shared record of contact
 * calls. A test creates objects, attaches a ContactLog to those it wants to hear from, runs frames
 * and then reads the log whole, sorted or by receiver. All listeners append to the one vector, so
 * it also keeps the order of calls across objects.
 */
#pragma once

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

// A collider already destroyed is passed as null, and the tests expect to read "null" for it.
inline std::string NameOf(const Collider2D* c) { return c ? c->gameObject()->name() : std::string("null"); }

// Writes every contact call its object gets as "receiver:Event:other", and checks that Box2D is not in
// the middle of a step while game code runs.
class ContactLog : public Behaviour {
 public:
  // The vector is borrowed and must outlive the calls this component receives.
  explicit ContactLog(std::vector<std::string>* log) : Behaviour(0), _log(log) {}

  void OnCollisionEnter2D(const Collision2D& c) override {
    Note("CollisionEnter", c.gameObject ? c.gameObject->name() : "null");
    lastEnter = c;
  }
  void OnCollisionExit2D(const Collision2D& c) override {
    Note("CollisionExit", c.gameObject ? c.gameObject->name() : "null");
  }
  void OnTriggerEnter2D(Collider2D* other) override { Note("TriggerEnter", NameOf(other)); }
  void OnTriggerExit2D(Collider2D* other) override { Note("TriggerExit", NameOf(other)); }

  // Overwritten by each new collision enter, so it holds the latest one; triggers and exits leave
  // it alone.
  Collision2D lastEnter;

 private:
  void Note(const char* event, const std::string& other) {
    EXPECT_FALSE(World::Current().physics().box2d().IsLocked()) << "game code called inside a Box2D step";
    _log->push_back(gameObject()->name() + ":" + event + ":" + other);
  }
  std::vector<std::string>* _log;
};

class PhysicsTest : public ::testing::Test {
 protected:
  // Each frame lasts 0.02 s, so Frames(50) is one second of game time.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.02);
  }

  // A static floor whose top is at y = 0.
  GameObject* Ground(float width = 40) {
    GameObject* g = GameObject::Create("ground");
    g->transform().SetPosition({0, -0.5f});
    g->AddComponent<BoxCollider2D>()->SetSize({width, 1});
    return g;
  }

  GameObject* Body(const std::string& name, Vector2 at, Vector2 size = {1, 1}) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    o->AddComponent<Rigidbody2D>();
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    return o;
  }

  // Has no Rigidbody2D, so it is static unless a test adds one or puts it under an object that has
  // one.
  GameObject* Zone(const std::string& name, Vector2 at, Vector2 size = {2, 2}) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return o;
  }

  ContactLog* Listen(GameObject* o) { return o->AddComponent<ContactLog>(&log); }

  // The entries of the log that mention `receiver` as the one told.
  std::vector<std::string> LogOf(const std::string& receiver) const {
    std::vector<std::string> out;
    for (const auto& line : log) {
      // Searching backwards from position 0 can match just at the start, which makes this a prefix
      // test. The colon keeps receiver "b" from also matching "body:...".
      if (line.rfind(receiver + ":", 0) == 0) out.push_back(line);
    }
    return out;
  }

  // Works on a copy, so the log keeps its real order. Use it where either side may be told first.
  std::vector<std::string> Sorted() const {
    std::vector<std::string> out = log;
    std::sort(out.begin(), out.end());
    return out;
  }

  World world;
  std::vector<std::string> log;
};

}  // namespace physics_test
