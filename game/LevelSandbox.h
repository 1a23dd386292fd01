#pragma once

#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Grimwick {

// Opens a level template on its own, outside the game's scene flow, with the services its characters
// need (scheduled calls, sound, the animation durations, the event bus, the pool, the weapons): the test level from the command line, tools
// and benchmarks. Services that are already registered are used as they are.
class LevelSandbox {
 public:
  // Instantiates "Level/<name>" into the world's current scene and returns its root. Throws
  // std::runtime_error naming the path when there is no such template; nothing is saved either way.
  static engine::GameObject* Open(engine::World& world, const std::string& name);
  // Registers the services without opening anything.
  static void PrepareServices();
};

}  // namespace Grimwick
