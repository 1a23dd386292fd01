#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/templates/SceneLoader.h"
#include "game/characters/CharacterState.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace {

// Everything that tells two fights apart, frame by frame: every fighter's place, health and state.
struct Snapshot {
  // Six floats per fighter in the order Take writes them: x, y, health, state, delay, active flag.
  // The defaulted comparison is exact, so even a rounding difference is a mismatch.
  std::vector<float> values;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(engine::GameObject* level) {
  Snapshot s;
  std::vector<Grimwick::BehaviorBase::CharacterState*> fighters;
  level->GetComponentsInChildren(fighters, true);
  for (auto* f : fighters) {
    engine::Vector3 p = f->transform().position();
    s.values.insert(s.values.end(), {p.x, p.y, f->Health(), static_cast<float>(f->state), f->delayDuration,
                                     f->gameObject()->activeSelf() ? 1.0f : 0.0f});
  }
  return s;
}

class ReplayTest : public GrimwickTest::CharacterWorldTest {};

// Runs the test level from `script` the way the headless loop does, optionally recording.
std::vector<Snapshot> Fight(engine::World& world, engine::InputScript& script, engine::InputRecorder* recorder) {
  engine::Random::InitState(7);
  engine::GameObject* level = Grimwick::LevelSandbox::Open(world, "TestLevel");
  if (recorder) world.input().SetRecorder(recorder);
  std::vector<Snapshot> frames;
  const double step = 1.0 / 60.0;
  bool quit = false;
  for (int i = 0; i < 480 && !quit; ++i) {
    double clock = world.time().realtimeSinceStartup + step;
    if (recorder) recorder->BeginFrame(clock);
    // The quit flag is tested at the top of the loop, so the frame that brings it is still run and
    // stored. Without a quit the fight ends after 480 frames, which is 8 seconds.
    quit = script.FeedDue(clock, world.input());
    world.Frame(step);
    frames.push_back(Take(level));
  }
  // The recorder is a local of the test and the fixture's world outlives it, so it must not stay
  // attached.
  world.input().SetRecorder(nullptr);
  return frames;
}

TEST_F(ReplayTest, ARecordedFightReplaysFrameForFrame) {
  engine::InputScript original =
      engine::InputScript::Load(std::string(GRIMWICK_CONTENT_DIR) + "/../tests/game/combat/TestLevelBrawl.input");
  engine::InputRecorder recorder;
  std::vector<Snapshot> first = Fight(world, original, &recorder);
  ASSERT_GT(recorder.Count(), 20u);
  // The brawl is a real fight: someone got hurt.
  bool hurt = false;
  for (std::size_t i = 0; i + 1 < first.back().values.size(); i += 6) hurt = hurt || first.back().values[i + 2] < 10;
  EXPECT_TRUE(hurt);

  // The first run's objects leave its services before they go; the replay starts from a new process's state.
  EndWorld();
  engine::World second;
  Grimwick::ServiceLocator::Reset();
  Grimwick::LevelSandbox::PrepareServices();
  engine::InputScript replay = engine::InputScript::Parse(recorder.Text(), "recorded");
  std::vector<Snapshot> again = Fight(second, replay, nullptr);
  ASSERT_EQ(again.size(), first.size()) << "the recorded quit ends the replay on the same frame";
  for (std::size_t i = 0; i < first.size(); ++i) ASSERT_TRUE(first[i] == again[i]) << "frame " << i;
}

}  // namespace
