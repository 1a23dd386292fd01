#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/IInputDriver.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/bot/AutoplayRoute.h"
#include "game/bot/ButtonPresser.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace Grimwick {
namespace BehaviorItems {
class ItemsDestroy;
}
namespace Controller {
class ControllerLevel;
}
}  // namespace Grimwick

namespace Grimwick::Bot {

// The autoplay bot: plays the level of the gameplay scene through the input layer only, pressing the
// keys a player would. It reads the level (where the player, the enemies and the cages are) but never
// changes it: it follows the level's AutoplayRoute, and on the way fights every enemy that comes near,
// breaks every prop and cage on its floor, walks over the coins it passes, and keeps the medic kits
// for when it is hurt (then it goes for the nearest on its floor and takes the heal).
class AutoPlayer : public engine::IInputDriver {
 public:
  // What a finished run reports.
  struct Result {
    bool finished = false;
    bool won = false;
    float time = 0;
    float health = 0;
    std::int32_t killed = 0;
    std::int32_t enemies = 0;
    std::int32_t freed = 0;
    std::int32_t hostages = 0;
    std::int32_t coins = 0;
    std::string reason;
    // Where the player stood when the run ended: where it fell, or where it gave up.
    float x = 0;
    float y = 0;
  };

  // How the bot meets enemies: it fights them, or it walks up to them and lets them win (to see what a
  // player who loses sees).
  enum class Style { Fight, Yield };
  struct Settings {
    float slack = 120;  // level seconds past the level's own limit before it gives up
    Style style = Style::Fight;
    // Real seconds after the player fell before it gives up (whoever drives the popups may revive it).
    float downGiveUp = 3;
    ButtonPresser::Way way = ButtonPresser::Way::Mouse;  // how it closes a popup that stops the game
    // Follow a route worked out from the level's floors, elevators and doors even where the level has
    // one of its own (a level without one always gets a worked-out one).
    bool deriveRoute = false;
  };

  AutoPlayer();
  explicit AutoPlayer(const Settings& settings);
  ~AutoPlayer() override;
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  bool Drive(engine::Input& input) override;
  // Ends the run as not won (the level was lost on a screen the bot does not watch), letting go of
  // every key.
  void GiveUp(engine::Input& input, const char* reason) { Finish(input, false, reason); }

  const Result& result() const { return _result; }
  // "Level_N won in 41.2 s, health 14/20, enemies 5/5, hostages 1/1, coins 12".
  std::string Summary() const;

 private:
  enum class Hand { None, Left, Right };

  void Begin(Controller::ControllerLevel& level);
  bool Finish(engine::Input& input, bool won, const char* reason);
  void Press(engine::Input& input, engine::KeyCode key, bool down);
  void Tap(engine::Input& input, engine::KeyCode key);
  void Steer(engine::Input& input, Hand hand);
  // Moves toward `x`; true once there.
  bool WalkTo(engine::Input& input, float x, float tolerance);
  // Something to hit on this floor near the player, or false.
  bool Engage(engine::Input& input);
  void FollowRoute(engine::Input& input);
  // No level to play yet: true (the run given up as not won) once it has not come for too long.
  bool WaitForLevel(engine::Input& input);
  bool Hurt() const;
  // The player's horizontal speed.
  float PlayerSpeed() const;
  // A wall (an obstruction) within `distance` of x at the height of a fighter's chest, toward `side`
  // (+1 east, -1 west).
  bool WallWithin(float x, float y, float side, float distance);
  // Walking on toward `target` (a coin, a medic kit) `distance` away; false once it gets no nearer.
  bool Pursue(engine::GameObject* target, float distance, float now);
  bool Unreachable(const engine::GameObject* target, float now) const;

  Settings _settings;
  ButtonPresser _presser;
  Result _result;
  engine::Ref<engine::GameObject> _levelRoot;
  Controller::ControllerLevel* _level = nullptr;
  std::vector<AutoplayRoute::Step> _steps;
  std::vector<engine::Ref<BehaviorItems::ItemsDestroy>> _props;
  engine::Ref<engine::GameObject> _gate;
  std::size_t _step = 0;
  float _stepTime = 0;     // level time the current step began
  float _stepX = 0;        // where the player stood then
  bool _rideSeen = false;  // the ride of the current step has frozen the player
  float _lastHit = -10;
  engine::Vector3 _rideStart;
  int _hits = 0;
  float _downSince = -1;
  float _wonAt = -1;
  float _limit = -1;
  bool _backingOff = false;  // the level's time limit, read on its first frame
  Hand _hand = Hand::None;
  std::vector<engine::KeyCode> _tapped;  // released on the next frame
  int _logListener = -1;
  std::string _startError;    // the last error logged before the level started
  double _waitingSince = -1;  // real time the bot first waited for a level
  bool _playing = false;
  float _pausedSince = -1;  // real time a popup stopped the game
  bool _healPressed = false;
  std::array<engine::Collider2D*, 32> _overlap{};
  std::array<engine::RaycastHit2D, 8> _rayHits{};
  bool _steppingOut = false;  // off the target's spot, to _outX (since _outSince)
  float _outX = 0;
  float _outSince = 0;
  engine::Ref<engine::GameObject> _pursued;  // walked to, nearest yet _pursuedBest at _pursuedSince
  float _pursuedBest = 0;
  float _pursuedSince = 0;
  std::array<std::pair<const engine::GameObject*, float>, 8> _unreachable{};  // targets left, and when
  std::size_t _nextUnreachable = 0;
};

}  // namespace Grimwick::Bot
