/*
 * Checks that templates can build the engine's components from their type names. The tests open a
 * World, call RegisterEngineComponents, then ask the registry for a component by name and compare
 * its dynamic type with the one expected. The registry is reached through static calls and shared
 * by the tests, so one that changes an entry has to put it back.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/EngineComponents.h"
#include "engine/animation/Animator.h"
#include "engine/animation/BoneFollower.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/BoxSprite.h"
#include "engine/render/Camera2D.h"
#include "engine/render/CameraRig2D.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FieldReader.h"

namespace {

using namespace engine;

// The empty record sets no fields, so the component has to be creatable from its defaults alone. A
// null result and a component of another type both give false, because dynamic_cast yields null
// for either.
template <class T>
bool Makes(const char* typeName) {
  GameObject* object = GameObject::Create(typeName);
  const nlohmann::json record = nlohmann::json::object();
  FieldReader fields(record, typeName, nullptr);
  return dynamic_cast<T*>(ComponentRegistry::Create(typeName, *object, fields)) != nullptr;
}

TEST(EngineComponentsTest, EveryEngineComponentIsKnownToTemplatesByItsName) {
  World world;
  RegisterEngineComponents();
  RegisterEngineComponents();  // a second call changes nothing
  EXPECT_TRUE(Makes<Rigidbody2D>("Rigidbody2D"));
  EXPECT_TRUE(Makes<BoxCollider2D>("BoxCollider2D"));
  EXPECT_TRUE(Makes<CircleCollider2D>("CircleCollider2D"));
  EXPECT_TRUE(Makes<CapsuleCollider2D>("CapsuleCollider2D"));
  EXPECT_TRUE(Makes<AudioSource>("AudioSource"));
  EXPECT_TRUE(Makes<AudioListener>("AudioListener"));
  EXPECT_TRUE(Makes<Camera2D>("Camera2D"));
  EXPECT_TRUE(Makes<CameraRig2D>("CameraRig2D"));
  EXPECT_TRUE(Makes<BoxSprite>("BoxSprite"));
  EXPECT_TRUE(Makes<Animator>("Animator"));
  EXPECT_TRUE(Makes<SkeletonAnimation>("SkeletonAnimation"));
  EXPECT_TRUE(Makes<BoneFollower>("BoneFollower"));
}

TEST(EngineComponentsTest, AStandInRegisteredFirstStays) {
  World world;
  ComponentRegistry::Register<BoxSprite>("Rigidbody2D");
  RegisterEngineComponents();
  EXPECT_TRUE(Makes<BoxSprite>("Rigidbody2D"));
  // Puts the real type back; otherwise a later test in the same process could still get a
  // BoxSprite under this name.
  ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D");
}

}  // namespace
