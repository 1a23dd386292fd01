#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Grimwick::Controller {

// Checks one level template the way the level controller will use it, without playing it: builds it
// (an unknown template or component, a malformed field fail here) and looks at what it holds. Numbered
// levels (Level_N) must also have a player, an end gate and their time limit; every stop must have a
// stop one floor up or down in its building, every door an exit door, and nothing may spawn inside
// something else.
class LevelChecker {
 public:
  // `name` is the template's name under Level/ ("Level_3"); `file` the path shown in problems.
  LevelChecker(std::string name, std::string file) : _name(std::move(name)), _file(std::move(file)) {}

  // Each problem as "FILE: OBJECT: what is wrong".
  std::vector<std::string> Check();
  // The same checks on a level already built (the editor's view of it); `root` is left as it is.
  std::vector<std::string> CheckBuilt(engine::GameObject& root);

 private:
  void Problem(const engine::GameObject* object, const std::string& text);
  void CheckElevators(engine::GameObject& root);
  void CheckDoors(engine::GameObject& root);
  void CheckSpawns(engine::GameObject& root);
  static std::string PathOf(const engine::GameObject* object);

  std::string _name;
  std::string _file;
  std::vector<std::string> _problems;
};

}  // namespace Grimwick::Controller
