/*
 * Builds a level from its template, or takes one already built, and returns the problems found in
 * it as text. Check loads and instantiates the template, hands the root to CheckBuilt and destroys
 * it afterwards; a failure to load or build becomes a problem itself and ends the check.
 * CheckBuilt runs separate passes over stops, doors and spawns, each gathering its components from
 * the root and reporting through Problem into the shared _problems list. No pass uses another's
 * result, so their order decides only the order of the report.
 */
#include "game/level/LevelChecker.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/Template.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ControllerPlayer.h"
#include "game/level/Door.h"
#include "game/level/Elevator.h"
#include "game/level/EndGate.h"
#include "game/level/ItemsDestroy.h"
#include "game/level/LevelDataBase.h"

namespace Grimwick::Controller {

namespace {

// Half widths of the areas a character stands in to use a door or a stop, and of a fighter and a prop.
constexpr float kDoorHalf = 0.7f;
constexpr float kStopHalf = 0.8f;
constexpr float kFighterHalf = 0.3f;
constexpr float kPropHalf = 0.5f;
// Feet within this height count as standing on the same floor.
constexpr float kSameFloor = 1.0f;

template <class T>
std::vector<T*> All(engine::GameObject& root) {
  std::vector<T*> found;
  root.GetComponentsInChildren(found, true);
  return found;
}

// True for "Level_" followed by digits alone: "Level_12" passes, "Level_" and "Level_3b" do not.
// The 6 is the length of the prefix.
bool Numbered(const std::string& name) {
  if (name.rfind("Level_", 0) != 0 || name.size() == 6) return false;
  for (std::size_t i = 6; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
  }
  return true;
}

}  // namespace

// Walks from the object up to the root, putting each parent's name in front, so a door reads
// "Level_3/House/Door". A null object gives "(level)".
std::string LevelChecker::PathOf(const engine::GameObject* object) {
  std::string path;
  for (const engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
    path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
  }
  return path.empty() ? "(level)" : path;
}

void LevelChecker::Problem(const engine::GameObject* object, const std::string& text) {
  _problems.push_back(_file + ": " + PathOf(object) + ": " + text);
}

std::vector<std::string> LevelChecker::Check() {
  _problems.clear();
  engine::GameObject* root = nullptr;
  try {
    const engine::Template* level = engine::Template::Load("Level/" + _name);
    if (!level) {
      _problems.push_back(_file + ": no such level template");
      return _problems;
    }
    root = level->Instantiate();
  } catch (const std::exception& e) {
    _problems.push_back(_file + ": " + e.what());
    return _problems;
  }
  CheckBuilt(*root);
  // The problems hold text and no pointers into the level, so they outlive the objects destroyed
  // here.
  engine::GameObject::DestroyImmediate(root);
  return _problems;
}

std::vector<std::string> LevelChecker::CheckBuilt(engine::GameObject& root) {
  if (Numbered(_name)) {
    const auto players = All<ControllerPlayer>(root);
    if (players.empty()) Problem(&root, "no player start (a ControllerPlayer)");
    // Names the second player found; a third adds no further problem.
    if (players.size() > 1) Problem(players[1]->gameObject(), "a second player");
    if (All<EndGate>(root).empty()) Problem(&root, "no end gate");
    if (All<LevelDataBase>(root).empty()) Problem(&root, "no time limit (a LevelDataBase)");
  }
  CheckElevators(root);
  CheckDoors(root);
  CheckSpawns(root);
  return _problems;
}

void LevelChecker::CheckElevators(engine::GameObject& root) {
  std::map<std::pair<int, int>, Elevator*> stops;
  const auto all = All<Elevator>(root);
  for (auto* stop : all) {
    auto key = std::make_pair(stop->buildingIndex, stop->floorIndex);
    if (!stops.emplace(key, stop).second) {
      Problem(stop->gameObject(), "a second stop for building " + std::to_string(key.first) + " floor " +
                                      std::to_string(key.second) + " (only the first is a destination)");
    }
  }
  // A second pass, because a stop's neighbour may come later in the list than the stop itself.
  // With stops on floors 1 and 3 of a building and none on 2, both are reported.
  for (auto* stop : all) {
    const int b = stop->buildingIndex;
    const int f = stop->floorIndex;
    if (!stops.contains({b, f - 1}) && !stops.contains({b, f + 1})) {
      Problem(stop->gameObject(), "elevator stop of building " + std::to_string(b) + " floor " + std::to_string(f) +
                                      " has no stop on floor " + std::to_string(f - 1) + " or " +
                                      std::to_string(f + 1));
    }
  }
}

void LevelChecker::CheckDoors(engine::GameObject& root) {
  const auto stops = All<Elevator>(root);
  for (auto* door : All<BehaviorItems::Door>(root)) {
    engine::GameObject* exit = door->exitDoor.Get();
    if (!exit) {
      Problem(door->gameObject(), "door without an exit door");
    } else if (exit == door->gameObject()) {
      Problem(door->gameObject(), "door whose exit is itself");
    }
    // A key pressed where a door's area meets a stop's goes to both: the character would ride and be
    // moved through the door at once.
    const engine::Vector3 d = door->transform().position();
    // The two positions sit at different heights above their floors, so each is brought down to
    // its feet before the heights are compared. Sideways the areas meet below 0.7 + 0.8 = 1.5
    // units: a door at x 10 clashes with a stop at x 11 on the same floor, but not with one at x
    // 12.
    for (auto* stop : stops) {
      const engine::Vector3 s = stop->transform().position();
      const float dFeet = d.y - BehaviorItems::Door::kExitDrop;
      const float sFeet = s.y - Elevator::kDoorDrop;
      if (std::fabs(dFeet - sFeet) < kSameFloor && std::fabs(d.x - s.x) < kDoorHalf + kStopHalf) {
        Problem(door->gameObject(), "door overlaps the elevator stop " + PathOf(stop->gameObject()));
      }
    }
  }
}

void LevelChecker::CheckSpawns(engine::GameObject& root) {
  struct Spawn {
    engine::GameObject* object;
    float half;
    engine::Vector3 at;
  };
  std::vector<Spawn> spawns;
  for (auto* c : All<BehaviorBase::CharacterState>(root)) spawns.push_back({c->gameObject(), kFighterHalf, {}});
  for (auto* p : All<BehaviorItems::ItemsDestroy>(root)) spawns.push_back({p->gameObject(), kPropHalf, {}});
  for (Spawn& spawn : spawns) spawn.at = spawn.object->transform().position();
  // Swept in order of x, so a level of thousands of spawns is checked without comparing every pair; the
  // pairs found are then reported in the order of the spawns, as comparing every pair would.
  std::vector<std::size_t> byX(spawns.size());
  for (std::size_t i = 0; i < byX.size(); ++i) byX[i] = i;
  std::sort(byX.begin(), byX.end(), [&spawns](std::size_t a, std::size_t b) { return spawns[a].at.x < spawns[b].at.x; });
  const float widest = std::max(kFighterHalf, kPropHalf);
  std::vector<std::pair<std::size_t, std::size_t>> overlaps;
  for (std::size_t k = 0; k < byX.size(); ++k) {
    const Spawn& a = spawns[byX[k]];
    for (std::size_t m = k + 1; m < byX.size(); ++m) {
      const Spawn& b = spawns[byX[m]];
      // Later spawns lie at least as far right, so none of them can reach a either. The limit
      // takes the widest half, not b's own: from a fighter at x 0, another fighter at 0.7 is clear
      // (0.3 + 0.3), yet a prop behind it at 0.75 still overlaps (0.3 + 0.5).
      if (b.at.x - a.at.x >= a.half + widest) break;
      if (std::fabs(a.at.y - b.at.y) < kSameFloor && std::fabs(a.at.x - b.at.x) < a.half + b.half) {
        // The smaller index goes first, so sorting the pairs restores the order of the spawns and
        // the later spawn of a pair is the one reported.
        overlaps.emplace_back(std::min(byX[k], byX[m]), std::max(byX[k], byX[m]));
      }
    }
  }
  std::sort(overlaps.begin(), overlaps.end());
  for (const auto& [i, j] : overlaps) Problem(spawns[j].object, "spawns overlapping " + PathOf(spawns[i].object));
}

}  // namespace Grimwick::Controller
