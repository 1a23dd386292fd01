/*
 * Tests bone animation from the parsed rig to the posed figure. Clips advance in an
 * AnimationState, Apply writes them into the Skeleton's local bones and slots, and
 * UpdateWorldTransform chains the bones into world poses; the tests read whichever stage they are
 * about. Further tests check that broken rigs are reported by place, and that a BoneFollower can
 * either move its object with a bone or turn the bone with its object.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/AnimationDataError.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/BoneFollower.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

using namespace engine;

// A two-bone arm: the shoulder at (0, 1) pointing right, the forearm 1 unit along it.
const char* kRig = R"({
  "bones": [{"name": "root"}, {"name": "upper", "parent": "root", "y": 1, "length": 1},
            {"name": "lower", "parent": "upper", "x": 1, "angle": 90, "length": 1}],
  "slots": [{"name": "hand", "bone": "lower", "attachment": "weapon"}, {"name": "gun", "bone": "lower"}],
  "skins": {"default": {"gun": {"pistol": {"length": 0.3}}},
            "pipe": {"hand": {"weapon": {"length": 0.8}}}},
  "animations": {
    "swing": {"duration": 1, "rotate": {"upper": [[0, 0], [1, 90]]}, "translate": {"root": [[0, 0, 0], [1, 2, 0]]}},
    "aim": {"duration": 0.5, "slots": {"gun": [[0, "pistol"]]}}
  }})";

class SkeletonTest : public ::testing::Test {
 protected:
  SkeletonTest() : data(SkeletonData::Parse(kRig, "rig.json")), skeleton(data.get()), state(data.get()) {}
  // The index from FindBone is used unchecked, so the name must be one from the rig. The position
  // is as old as the last UpdateWorldTransform.
  Vector2 At(const char* bone) const {
    return skeleton.world()[static_cast<std::size_t>(data->FindBone(bone))].position;
  }

  // Must stay ahead of skeleton and state: members are initialised in declaration order, and both
  // take the pointer held here. It is also destroyed after them.
  std::unique_ptr<SkeletonData> data;
  Skeleton skeleton;
  AnimationState state;
};

// Nothing is applied or updated here, so the world poses must already be right after construction.
// The forearm sits at (0, 1) + (1, 0) = (1, 1).
TEST_F(SkeletonTest, SetupPoseChainsBonesThroughTheirParents) {
  EXPECT_NEAR(At("upper").x, 0, 1e-5);
  EXPECT_NEAR(At("upper").y, 1, 1e-5);
  EXPECT_NEAR(At("lower").x, 1, 1e-5);
  EXPECT_NEAR(At("lower").y, 1, 1e-5);
  // Bones keep the order of the rig: root is 0, upper 1, lower 2.
  EXPECT_FLOAT_EQ(skeleton.world()[2].angle, 90);
}

TEST_F(SkeletonTest, ClipsInterpolateOffsetsFromTheSetupPoseAndLoopOrHold) {
  state.SetAnimation(0, "swing", false);
  // Half way through a one-second clip the upper arm has turned 0 + 0.5 * 90 = 45 degrees, and the
  // root has moved 0.5 * 2 = 1 unit, carrying its children with it.
  state.Update(0.5f);
  state.Apply(skeleton);
  skeleton.UpdateWorldTransform();
  EXPECT_FLOAT_EQ(skeleton.world()[1].angle, 45);
  EXPECT_NEAR(At("upper").x, 1, 1e-5) << "the root moved half way";
  // The clock now stands at 5.5 s, past the duration of 1. The checks below read the local bones,
  // which Apply has written, so no world update is needed.
  state.Update(5);
  state.Apply(skeleton);
  EXPECT_FLOAT_EQ(skeleton.bones()[1].angle, 90) << "a clip that does not loop holds its last pose";
  EXPECT_TRUE(state.GetCurrent(0)->Complete());
  state.SetAnimation(0, "swing", true);
  // Setting the clip again starts it from zero, so 1.25 s wraps to 0.25 s and the angle is 0.25 *
  // 90 = 22.5.
  state.Update(1.25f);
  state.Apply(skeleton);
  EXPECT_FLOAT_EQ(skeleton.bones()[1].angle, 22.5f) << "looping wraps";
}

TEST_F(SkeletonTest, SkinsFallBackToTheDefaultSkinAndClipsKeySlots) {
  const int hand = data->FindSlot("hand");
  const int gun = data->FindSlot("gun");
  EXPECT_EQ(skeleton.GetAttachment(hand), nullptr) << "the default skin holds no weapon";
  // An unknown skin is refused with false rather than an exception, unlike an error in the rig's
  // text.
  EXPECT_FALSE(skeleton.SetSkin("axe"));
  ASSERT_TRUE(skeleton.SetSkin("pipe"));
  ASSERT_NE(skeleton.GetAttachment(hand), nullptr);
  EXPECT_FLOAT_EQ(skeleton.GetAttachment(hand)->length, 0.8f);
  // The default skin does hold a pistol for this slot, but the slot's setup names no attachment,
  // so there is nothing to look up.
  EXPECT_EQ(skeleton.GetAttachment(gun), nullptr);
  state.SetAnimation(0, "aim", true);
  // No Update is needed, because the key at time 0 is already in force when the clip starts. The
  // active skin is still "pipe", so the pistol is found only through the fallback.
  state.Apply(skeleton);
  ASSERT_NE(skeleton.GetAttachment(gun), nullptr) << "found in the default skin";
  EXPECT_FLOAT_EQ(skeleton.GetAttachment(gun)->length, 0.3f);
  state.SetAnimation(0, "swing", true);
  state.Apply(skeleton);
  EXPECT_EQ(skeleton.GetAttachment(gun), nullptr) << "a clip that does not key the slot shows the setup";
}

TEST_F(SkeletonTest, AnUnknownClipLeavesTheTrackAsItWas) {
  // The echo setting belongs to Log and not to the fixture, so it is switched back on below before
  // later tests run.
  Log::SetConsoleEcho(false);
  state.SetAnimation(0, "swing", true);
  EXPECT_EQ(state.SetAnimation(0, "fly", true), nullptr);
  // The clip exists this time; it is the track number that is refused. Both refusals return null
  // and leave "swing" playing on track 0.
  EXPECT_EQ(state.SetAnimation(7, "swing", true), nullptr);
  Log::SetConsoleEcho(true);
  EXPECT_EQ(state.GetCurrent(0)->animation->name, "swing");
}

TEST(SkeletonDataTest, BrokenRigsNameThePlace) {
  // Each pair is a broken rig and a piece of text its error message must contain. A duration of
  // 1e300 fits a double but not a float, so it fails as out of range, while 1e400 overflows in the
  // JSON reader itself, at column 40 where the number ends. The byte ff can never occur in valid
  // UTF-8. Most other rows expect the path of the faulty entry, so renaming a key or changing the
  // path format breaks them.
  const std::string cases[][2] = {
      {R"({"bones": [{"name": "a", "length": 1e400}], "skins": {"default": {}}, "animations": {}})",
       "rig.json: bad JSON value at line 1, column 40: number overflow"},
      {R"({"bones": [{"name": "a"}], "skins": {"default": {}}, "animations": {"x": {"duration": 1e300}}})",
       "animations.x.duration: is out of range"},
      {"{\"bones\": [{\"name\": \"\xff\"}]}", "rig.json: JSON syntax error at line 1"},
      {"{\"bones\": " + std::string(50000, '['), "rig.json: JSON nested too deeply"},
      {R"({"bones": [{"name": "a"}, {"name": "b", "parent": "zz"}], "skins": {"default": {}}, "animations": {}})",
       "bones[1].parent"},
      {R"({"bones": [{"name": "a"}], "skins": {"pipe": {}}, "animations": {}})", "default"},
      {R"({"bones": [{"name": "a"}], "skins": {"default": {}}, "animations": {"x": {"rotate": {"q": [[0, 1]]}}}})",
       "animations.x.rotate.q"},
      {R"({"bones": [{"name": "a"}], "skins": {"default": {}}, "animations": {"x": {"duration": 0}}})",
       "animations.x.duration"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "q"}], "skins": {"default": {}}, "animations": {}})",
       "slots[0].bone: no bone \"q\""},
      {R"({"bones": [{"name": "a"}], "skins": {"default": {"q": {}}}, "animations": {}})", "skins.default.q: no such slot"},
      // Each kind of track: not an object of tracks, no keys, an unknown bone or slot, a key of the wrong shape.
      {R"({"bones": [{"name": "a"}], "skins": {"default": {}}, "animations": {"x": {"rotate": []}}})",
       "animations.x.rotate: expected bones"},
      {R"({"bones": [{"name": "a"}], "skins": {"default": {}}, "animations": {"x": {"rotate": {"a": []}}}})",
       "animations.x.rotate.a: expected a list of keys"},
      {R"({"bones": [{"name": "a"}], "skins": {"default": {}}, "animations": {"x": {"rotate": {"a": [[0, "up"]]}}}})",
       "animations.x.rotate.a[0]: expected [time, angle]"},
      {R"({"bones": [{"name": "a"}], "skins": {"default": {}}, "animations": {"x": {"translate": {"q": [[0, 1, 1]]}}}})",
       "animations.x.translate.q: no such bone"},
      {R"({"bones": [{"name": "a"}], "skins": {"default": {}}, "animations": {"x": {"translate": {"a": [[0, 1]]}}}})",
       "animations.x.translate.a[0]: expected [time, x, y]"},
      {R"({"bones": [{"name": "a"}], "skins": {"default": {}}, "animations": {"x": {"translate": {"a": [["0", 1, 1]]}}}})",
       "animations.x.translate.a[0]: expected [time, ...]"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "skins": {"default": {}},
           "animations": {"x": {"slots": {"q": [[0, null]]}}}})",
       "animations.x.slots.q: no such slot"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "skins": {"default": {}},
           "animations": {"x": {"slots": {"s": [[0, 5]]}}}})",
       "animations.x.slots.s[0]: expected [time, attachment or null]"},
      {R"({"bones": [{"name": "a"}], "skins": {"default": {}}, "animations": {"x": {"slots": 3}}})",
       "animations.x.slots: expected slots"},
      // Thickness and the ends of what a slot holds.
      {R"({"bones": [{"name": "a", "length": 1, "width": -0.1}], "skins": {"default": {}}, "animations": {}})",
       "bones[0].width: must not be negative"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
           "skins": {"default": {"s": {"p": {"length": 1, "width": -1}}}}, "animations": {}})",
       "skins.default.s.p.width: must not be negative"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
           "skins": {"default": {"s": {"p": {"length": 1, "shape": "star"}}}}, "animations": {}})",
       "skins.default.s.p.shape: expected \"square\" or \"round\""},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
           "skins": {"default": {"s": {"p": {"length": 1, "shape": 3}}}}, "animations": {}})",
       "skins.default.s.p.shape: expected a string"},
  };
  for (const auto& c : cases) {
    try {
      SkeletonData::Parse(c[0], "rig.json");
      // Parse must throw; a rig that loads is the failure. An exception of another type is not
      // caught here and fails the test as well.
      ADD_FAILURE() << c[0].substr(0, 80);
    } catch (const AnimationDataError& e) {
      EXPECT_NE(std::string(e.what()).find(c[1]), std::string::npos) << e.what();
    }
  }
}

TEST(BoneFollowerTest, FollowsTheBoneThroughTheFiguresFacing) {
  World world;
  auto data = SkeletonData::Parse(kRig, "rig.json");
  GameObject* character = GameObject::Create("character");
  character->transform().SetPosition({5, 0});
  // The negative x scale turns the figure to the left. The forearm's origin at (1, 1) in the
  // figure then lands at 5 - 1 = 4 across and 1 up.
  character->transform().SetLocalScale({-1, 1, 1});
  auto* figure = character->AddComponent<SkeletonAnimation>();
  figure->Initialize(data.get());
  figure->ApplyNow();
  // A separate object and not a child of the character, so its position can only come from the
  // follower.
  GameObject* muzzle = GameObject::Create("muzzle");
  auto* follower = muzzle->AddComponent<BoneFollower>();
  follower->skeletonAnimation = figure;
  follower->boneName = "lower";
  // One frame lets the follower do its work; its Follow is not called by hand here.
  world.Frame(0.02);
  EXPECT_NEAR(muzzle->transform().position().x, 4, 1e-4) << "mirrored: one unit to the left of the character";
  EXPECT_NEAR(muzzle->transform().position().y, 1, 1e-4);
}

TEST(BoneFollowerTest, InOverrideModeTheBonePointsWhereTheObjectIsTurnedAndStraightensBelowIt) {
  World world;
  auto data = SkeletonData::Parse(kRig, "rig.json");
  GameObject* character = GameObject::Create("character");
  auto* figure = character->AddComponent<SkeletonAnimation>();
  figure->Initialize(data.get());
  figure->ApplyNow();
  GameObject* aim = GameObject::Create("aim");
  auto* follower = aim->AddComponent<BoneFollower>();
  follower->skeletonAnimation = figure;
  follower->boneName = "upper";
  // In this test the object's rotation is the input that steers the bone, so it must not be taken
  // from the bone.
  follower->followBoneRotation = false;
  world.Frame(0.02);
  const int upper = data->FindBone("upper");
  const int lower = data->FindBone("lower");
  struct Case {
    float facing;
    float fromDown;     // the object's rotation: 0 hangs straight down
    float figureAngle;  // where the bone then points in the figure's own frame
  };
  // Facing right, the bone's angle is the object's rotation less 90, as 0 means straight down: 180
  // gives 90. Facing left, the figure's frame is mirrored, so the angle becomes 180 - (rotation -
  // 90): 135 gives 135, and -90 gives 360, which must come back as 0.
  for (Case c : {Case{1, 90, 0}, Case{1, 180, 90}, Case{-1, -90, 0}, Case{-1, 135, 135}}) {
    character->transform().SetLocalScale({c.facing, 1, 1});
    follower->SetMode(BoneFollower::Mode::Override);
    aim->transform().SetRotationZ(c.fromDown);
    // Follow passes the rotation to the figure as an override, and ApplyNow then rebuilds the pose
    // with it. Reading the angles between the two would show the previous case.
    follower->Follow();
    figure->ApplyNow();
    EXPECT_NEAR(figure->skeleton().world()[static_cast<std::size_t>(upper)].angle, c.figureAngle, 1e-3)
        << c.facing << " " << c.fromDown;
    // In the setup pose the forearm is bent by 90 degrees. Below an overridden bone that bend is
    // dropped, so both bones share one world angle.
    EXPECT_NEAR(figure->skeleton().world()[static_cast<std::size_t>(lower)].angle, c.figureAngle, 1e-3)
        << "the forearm is straight";
  }
  // Leaving override mode must also remove the override from the figure; otherwise the arm would
  // stay where the last case put it. With it gone the upper arm is back at 0 and the forearm at 0
  // + 90.
  follower->SetMode(BoneFollower::Mode::Follow);
  figure->ApplyNow();
  EXPECT_FALSE(figure->HasBoneOverride(upper));
  EXPECT_NEAR(figure->skeleton().world()[static_cast<std::size_t>(lower)].angle, 90, 1e-3) << "the pose is back";
}

}  // namespace
