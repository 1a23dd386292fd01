#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ControllerAnimator.h"
#include "game/characters/ControllerStick.h"
#include "game/LevelSandbox.h"
#include "game/characters/Movement.h"
#include "game/core/ServiceLocator.h"
#include "tests/support/PrefsSandbox.h"

namespace GrimwickTest {

// One fighter built from the shipped template, with handles on the parts tests poke at.
struct Fighter {
  // The handles own nothing: copying a Fighter copies the pointers, not the character, and they
  // are of use only while the object exists.
  engine::GameObject* object = nullptr;
  Grimwick::BehaviorBase::CharacterState* state = nullptr;
  Grimwick::BehaviorBase::Movement* movement = nullptr;
  Grimwick::Controller::ControllerAnimator* animator = nullptr;
  Grimwick::Controller::ControllerStick* stick = nullptr;
  engine::Rigidbody2D* body = nullptr;
  engine::Animator* graph = nullptr;

  engine::Vector2 Position() const { return object->transform().position(); }
  engine::Vector2 Velocity() const { return body->velocity(); }
  std::string_view GraphState() const { return graph->currentStateName(); }
  // The jump button as the player's controller applies it.
  bool PressJump() const {
    if (!state->CanJump() && !state->CanJumpX2()) return false;
    // The index counts jumps already made, so presses at 0, 1 and 2 can pass and one at 3 is
    // refused.
    if (stick->jumpIndex > 2) return false;
    stick->StopFall();
    // The animator gets the index before it is raised: a press at 1 plays jump 1 and leaves 2 for
    // the next.
    animator->Jump(stick->jumpIndex);
    stick->jumpIndex += 1;
    return true;
  }
};

// A world with the game's services as a level sees them, on the physics step: one frame is one step.
class CharacterWorldTest : public ::testing::Test {
 protected:
  CharacterWorldTest() {
    engine::Log::SetConsoleEcho(false);
    Grimwick::ServiceLocator::Reset();
    engine::Resources::SetContentRoot(GRIMWICK_CONTENT_DIR);
    Grimwick::LevelSandbox::PrepareServices();
  }
  ~CharacterWorldTest() override {
    // The world's objects look up the services on their way out, so the services go after them.
    EndWorld();
    Grimwick::ServiceLocator::Reset();
    engine::Log::SetConsoleEcho(true);
  }

  // Destroys the world and its objects now: for a fixture whose own members they still look up, and for
  // a test that goes on in a world of its own. `world` must not be used after it.
  void EndWorld() { _world.reset(); }

  float Step() const { return world.time().fixedDeltaTime; }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) world.Frame(Step());
  }
  // Adding 0.5 before the cast rounds to the nearest step. With a step of 0.02, 0.7 s gives about
  // 35.5 and is cut to 35, whereas a quotient just under 35 would otherwise lose a step.
  void Seconds(float seconds) { Steps(static_cast<int>(seconds / Step() + 0.5f)); }

  // The size is the full width and height around the centre, and the tag decides whether the
  // ground probe counts the box.
  engine::GameObject* Box(const std::string& name, const std::string& tag, engine::Vector2 center,
                          engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetTag(tag);
    go->transform().SetPosition(center);
    go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return go;
  }
  // A wide floor tagged "land" whose top is at y = `top`.
  engine::GameObject* Floor(float top = 0) { return Box("Ground", "land", {0, top - 0.5f}, {60, 1}); }

  Fighter Spawn(const std::string& path, engine::Vector2 feet) {
    const engine::Template* t = engine::Template::Load(path);
    EXPECT_NE(t, nullptr) << path;
    Fighter f;
    f.object = t->Instantiate();
    // Moved before any frame runs, so the fighter's first step already finds it in place.
    f.object->transform().SetPosition(feet);
    f.state = f.object->GetComponent<Grimwick::BehaviorBase::CharacterState>();
    f.movement = f.object->GetComponent<Grimwick::BehaviorBase::Movement>();
    f.animator = f.object->GetComponent<Grimwick::Controller::ControllerAnimator>();
    f.stick = f.object->GetComponent<Grimwick::Controller::ControllerStick>();
    f.body = f.object->GetComponent<engine::Rigidbody2D>();
    f.graph = f.object->GetComponent<engine::Animator>();
    return f;
  }
  Fighter Player(engine::Vector2 feet = {0, 0}) { return Spawn("Prefab/Characters/Player", feet); }

  PrefsSandbox prefs;

 private:
  std::optional<engine::World> _world{std::in_place};

 protected:
  engine::World& world = *_world;
};

}  // namespace GrimwickTest
