// Working out the bot's route of a large level, as the editor does at each save: BM_RouteDeriver/N
// builds a level of N enemies and N/4 prisons spread over the street and the floors of buildings of
// four floors each (an elevator stop per floor), then times RouteDeriver::Derive on the built level.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/templates/JsonTemplate.h"
#include "game/LevelSandbox.h"
#include "game/bot/RouteDeriver.h"
#include "game/core/ServiceLocator.h"

namespace {

// Builds the level as JSON text. Every child after the ground brings its own leading comma, so the
// ground must stay first in the list.
std::string LargeLevel(int enemies) {
  std::string children = R"({"name": "Ground", "tag": "land", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "size": [4000, 1]}]})";
  // The enemies fill 20 to a building, and the extra one keeps the count above zero: 100 enemies
  // give 6 buildings, the last of them empty.
  const int buildings = enemies / 20 + 1;
  for (int b = 0; b < buildings; ++b) {
    // Buildings start every 40 units and their floors are 20 wide, which leaves 20 units of open
    // street between neighbours.
    const float x0 = 20.0f + 40.0f * static_cast<float>(b);
    for (int f = 0; f < 4; ++f) {
      // Floor 0 is the street itself, so only the upper three get a slab. Its centre lies 0.25
      // below 5 * f and it is 0.5 thick, which puts the top at exactly 5 * f, where the enemies
      // stand.
      if (f > 0) {
        children += R"(, {"name": "Floor)" + std::to_string(b) + "_" + std::to_string(f) + R"(", "tag": "land", "position": [)" +
                    std::to_string(x0 + 10) + ", " + std::to_string(5 * f - 0.25) +
                    R"(], "components": [{"type": "BoxCollider2D", "size": [20, 0.5]}]})";
      }
      children += R"(, {"template": "Prefab/Level/ElevatorStop", "name": "Stop)" + std::to_string(b) + "_" + std::to_string(f) +
                  R"(", "position": [)" + std::to_string(x0 + 1.5) + ", " + std::to_string(5 * f + 2.3) +
                  R"(], "overrides": {"components": {"Elevator": {"buildingIndex": )" + std::to_string(b) +
                  R"(, "floorIndex": )" + std::to_string(f) + "}}}}";
    }
  }
  for (int i = 0; i < enemies; ++i) {
    const int b = i / 20;
    const int f = i % 4;
    // The offset runs from 3 to 19 and stays within the 20-wide floor. Enemy 37 goes to building
    // 1, floor 1, at x = 20 + 40 + 3 + 3 = 66, y = 5.
    const float x = 20.0f + 40.0f * static_cast<float>(b) + 3 + static_cast<float>(i % 17);
    children += R"(, {"template": "Prefab/Characters/EnemyBrawler", "name": "Enemy)" + std::to_string(i) +
                R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(5 * f) + "]}";
    // The floor is i % 4 as well, so each prison stands at street level, half a unit right of its
    // enemy.
    if (i % 4 == 0) {
      children += R"(, {"template": "Prefab/Level/Prison", "name": "Prison)" + std::to_string(i) + R"(", "position": [)" +
                  std::to_string(x + 0.5f) + ", " + std::to_string(5 * f) + "]}";
    }
  }
  // The last building ends at 40 * buildings, so the gate stands 30 units past it: x = 270 for 100
  // enemies.
  children += R"(, {"name": "EndGate", "position": [)" + std::to_string(40 * buildings + 30) +
              R"(, 1.5], "components": [{"type": "EndGate"}]})";
  children += R"(, {"template": "Prefab/Characters/Player", "name": "Player", "position": [0, 0]})";
  return R"({"name": "Large", "components": [{"type": "FightLayers"}], "children": [)" + children + "]}";
}

void BM_RouteDeriver(benchmark::State& state) {
  engine::Log::SetConsoleEcho(false);
  engine::Resources::SetContentRoot(GRIMWICK_CONTENT_DIR);
  Grimwick::ServiceLocator::Reset();
  {
    // The inner scope destroys the level and the world before the services are reset below.
    engine::World world;
    Grimwick::LevelSandbox::PrepareServices();
    const std::string text = LargeLevel(static_cast<int>(state.range(0)));
    const engine::JsonTemplate level("Level/Large", "Large.json", text, engine::JsonTemplate::Parse("Large.json", text));
    const engine::GameObject* root = level.Instantiate();
    std::size_t steps = 0;
    std::size_t problems = 0;
    // Each pass derives from the same instantiated level, so parsing and building stay outside the
    // timing. The counters show the last pass.
    for (auto _ : state) {
      const Grimwick::Bot::RouteDeriver::Result result = Grimwick::Bot::RouteDeriver::Derive(*root);
      steps = result.steps.size();
      problems = result.problems.size();
      benchmark::DoNotOptimize(steps);
    }
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["problems"] = static_cast<double>(problems);
  }
  Grimwick::ServiceLocator::Reset();
}
BENCHMARK(BM_RouteDeriver)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
