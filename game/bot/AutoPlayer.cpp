#include "game/bot/AutoPlayer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/bot/RouteDeriver.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ControllerPlayer.h"
#include "game/core/ManagerData.h"
#include "game/core/ServiceLocator.h"
#include "game/enemies/ManagerAI.h"
#include "game/level/Coin.h"
#include "game/level/ControllerLevel.h"
#include "game/level/EndGate.h"
#include "game/level/ItemsDestroy.h"
#include "game/level/MedicKit.h"

namespace Grimwick::Bot {

namespace {

using engine::KeyCode;

constexpr float kSameFloor = 1.5f;        // height difference still counted as the player's floor
constexpr float kEnemySight = 7.0f;       // enemies nearer than this are fought first
constexpr float kPropSight = 5.0f;        // props and cages nearer than this are broken on the way
constexpr float kReach = 0.9f;            // close enough to land a punch
constexpr float kYieldDistance = 0.75f;   // where a yielding bot stands in front of an enemy
constexpr float kHitEvery = 0.28f;        // seconds between attack presses
constexpr float kTooClose = 0.35f;        // nearer than this the target is stepped away from...
constexpr float kStandOff = 0.7f;         // ...to about this far on its other side or this one
constexpr float kStepOutFor = 1.0f;       // level seconds a step out may take (something in the way)
constexpr float kStill = 0.3f;            // horizontal speed below which a blow no longer slides
constexpr float kRetryPress = 1.2f;       // an elevator or a door press refused (still busy) is tried again
constexpr float kStepGiveUp = 12.0f;      // a ride or door that never happens
constexpr float kCoinSight = 4.0f;        // coins nearer than this are picked up on the way
constexpr float kCoinGiveUp = 2.5f;       // level seconds without getting nearer before a coin or kit is left...
constexpr float kUnreachableFor = 20.0f;  // ...for this long
constexpr float kLow = 0.35f;             // ...and below this it leaves a fight for one
constexpr float kHurt = 0.6f;             // below this share of its health the bot looks for a medic kit
constexpr float kMedicSight = 30.0f;      // how far along its floor a hurt bot goes for a medic kit
constexpr float kHealWait = 10.0f;        // real seconds the heal's ad may take before the bot closes the offer
// Real seconds (virtual when headless) from the first frame until the level must be playing: the start-up
// pause, the loading screen and its interstitial fit well inside. A level that failed to build never
// comes, and waiting on would hang the run.
constexpr double kStartGiveUp = 30.0;

BehaviorBase::CharacterState* PlayerState() {
  auto* player = ServiceLocator::TryGet<Controller::ControllerPlayer>();
  if (!player) return nullptr;
  return player ? player->gameObject()->GetComponent<BehaviorBase::CharacterState>() : nullptr;
}

}  // namespace

AutoPlayer::AutoPlayer() : AutoPlayer(Settings{}) {}

AutoPlayer::AutoPlayer(const Settings& settings) : _settings(settings), _presser(settings.way) {
  // What went wrong while the level was built is what the run reports when the level never starts.
  _logListener = engine::Log::AddListener([this](engine::LogType type, const std::string& line) {
    if ((type == engine::LogType::Exception || type == engine::LogType::Error) && !_playing) _startError = line;
  });
}

AutoPlayer::~AutoPlayer() { engine::Log::RemoveListener(_logListener); }

bool AutoPlayer::WaitForLevel(engine::Input& input) {
  const double real = engine::Time::unscaledTime();
  if (_waitingSince < 0) _waitingSince = real;
  if (real - _waitingSince <= kStartGiveUp) return false;
  const std::string reason = "the level did not start" + (_startError.empty() ? std::string() : ": " + _startError);
  return Finish(input, false, reason.c_str());
}

void AutoPlayer::Begin(Controller::ControllerLevel& level) {
  _level = &level;
  _levelRoot = level.levelRoot();
  _steps.clear();
  _props.clear();
  _gate = nullptr;
  _step = 0;
  _stepTime = 0;
  _stepX = 0;
  if (auto* playerService = ServiceLocator::TryGet<Controller::ControllerPlayer>()) {
    _stepX = playerService->transform().position().x;
  }
  _rideSeen = false;
  _downSince = -1;
  _wonAt = -1;
  _limit = -1;
  _result = Result{};
  if (engine::GameObject* root = _levelRoot.Get()) {
    auto* route = root->GetComponentInChildren<AutoplayRoute>(true);
    if (route && !_settings.deriveRoute) {
      _steps = route->steps;
    } else {
      RouteDeriver::Result derived = RouteDeriver::Derive(*root);
      for (const std::string& problem : derived.problems) engine::Log::Warning("autoplay route: " + problem);
      std::string route;
      for (const std::string& step : RouteDeriver::Texts(derived.steps)) route += (route.empty() ? "" : ", ") + step;
      engine::Log::Info("autoplay route, worked out from the level: " + route);
      _steps = std::move(derived.steps);
    }
    std::vector<BehaviorItems::ItemsDestroy*> props;
    root->GetComponentsInChildren(props, true);
    for (auto* p : props) _props.emplace_back(p);
    if (auto* gate = root->GetComponentInChildren<Controller::EndGate>(true)) _gate = gate->gameObject();
  }
  _pausedSince = -1;
  _healPressed = false;
  _pursued = nullptr;
  _steppingOut = false;
  _unreachable.fill({nullptr, 0});
  _tapped.reserve(8);
}

void AutoPlayer::Press(engine::Input& input, KeyCode key, bool down) { input.FeedKey(key, down); }

// The key stays down until the next Drive call, or Finish, releases everything in _tapped.
void AutoPlayer::Tap(engine::Input& input, KeyCode key) {
  Press(input, key, true);
  _tapped.push_back(key);
}

// Keeps at most one arrow key held. The old key goes up before the new one goes down, and an
// unchanged direction feeds nothing.
void AutoPlayer::Steer(engine::Input& input, Hand hand) {
  if (hand == _hand) return;
  if (_hand == Hand::Left) Press(input, KeyCode::LeftArrow, false);
  if (_hand == Hand::Right) Press(input, KeyCode::RightArrow, false);
  if (hand == Hand::Left) Press(input, KeyCode::LeftArrow, true);
  if (hand == Hand::Right) Press(input, KeyCode::RightArrow, true);
  _hand = hand;
}

// True once the player is within tolerance of x, with the arrows released. For x 10 and tolerance
// 0.3, a player at 9.8 has arrived, while one at 9 gets the right arrow held.
bool AutoPlayer::WalkTo(engine::Input& input, float x, float tolerance) {
  auto* player = ServiceLocator::GetService<Controller::ControllerPlayer>();
  const float dx = x - player->transform().position().x;
  if (std::fabs(dx) <= tolerance) {
    Steer(input, Hand::None);
    return true;
  }
  Steer(input, dx > 0 ? Hand::Right : Hand::Left);
  return false;
}

bool AutoPlayer::Engage(engine::Input& input) {
  auto* player = ServiceLocator::GetService<Controller::ControllerPlayer>();
  const engine::Vector3 p = player->transform().position();
  float bestDistance = 1e9f;
  float targetX = 0;
  bool targetFacesRight = true;
  bool found = false;
  if (auto* ai = ServiceLocator::TryGet<Manager::ManagerAI>()) {
    for (const auto& ref : ai->listAi()) {
      BehaviorBase::CharacterState* enemy = ref.Get();
      if (!enemy || enemy->Health() <= 0 || !enemy->gameObject()->activeInHierarchy()) continue;
      const engine::Vector3 e = enemy->transform().position();
      const float d = std::fabs(e.x - p.x);
      if (std::fabs(e.y - p.y) > kSameFloor || d > kEnemySight || d >= bestDistance) continue;
      bestDistance = d;
      targetX = e.x;
      targetFacesRight = enemy->transform().localScale().x > 0;
      found = true;
    }
  }
  const float now = _level->timeCompleted();
  // A medic kit heals once: kept for when it is needed, then sought out along the floor; near the end of
  // its health the bot breaks off a fight for one.
  const BehaviorBase::CharacterState* own = PlayerState();
  const bool low = own && own->Health() < own->maxHealth * kLow;
  if ((!found || low) && _settings.style == Style::Fight && Hurt()) {
    engine::GameObject* kit = nullptr;
    float kitDistance = found ? 1e9f : bestDistance;
    float kitX = 0;
    for (const auto& ref : _props) {
      BehaviorItems::ItemsDestroy* prop = ref.Get();
      if (!prop || !prop->CanTakeDamage() || !dynamic_cast<BehaviorItems::MedicKit*>(prop)) continue;
      if (Unreachable(prop->gameObject(), now)) continue;
      const engine::Vector3 e = prop->transform().position();
      const float d = std::fabs(e.x - p.x);
      if (std::fabs(e.y - p.y) > kSameFloor || d > kMedicSight || d >= kitDistance) continue;
      kitDistance = d;
      kitX = e.x;
      kit = prop->gameObject();
    }
    if (kit && Pursue(kit, kitDistance, now)) {
      bestDistance = kitDistance;
      targetX = kitX;
      found = true;
    }
  }
  if (!found && _settings.style == Style::Fight) {
    // Coins it passes: standing on one is enough, it is taken once it may be.
    const int n = engine::Physics2D::OverlapBox({p.x, p.y + 0.5f}, {2 * kCoinSight, 2 * kSameFloor}, 0, _overlap.data(),
                                                static_cast<int>(_overlap.size()));
    engine::GameObject* coin = nullptr;
    for (int i = 0; i < n; ++i) {
      engine::GameObject* o = _overlap[static_cast<std::size_t>(i)]->gameObject();
      if (!o->activeInHierarchy() || !o->GetComponent<BehaviorItems::Coin>() || Unreachable(o, now)) continue;
      const engine::Vector3 e = o->transform().position();
      const float d = std::fabs(e.x - p.x);
      if (d >= bestDistance) continue;
      bestDistance = d;
      targetX = e.x;
      coin = o;
      found = true;
    }
    if (found && !Pursue(coin, bestDistance, now)) found = false;
    if (found) {
      if (std::fabs(targetX - p.x) > 0.2f) {
        Steer(input, targetX > p.x ? Hand::Right : Hand::Left);
      } else {
        Steer(input, Hand::None);
      }
      return true;
    }
  }
  if (!found && _settings.style == Style::Fight) {
    for (const auto& ref : _props) {
      BehaviorItems::ItemsDestroy* prop = ref.Get();
      if (!prop || !prop->CanTakeDamage() || dynamic_cast<BehaviorItems::MedicKit*>(prop)) continue;
      const engine::Vector3 e = prop->transform().position();
      const float d = std::fabs(e.x - p.x);
      if (std::fabs(e.y - p.y) > kSameFloor || d > kPropSight || d >= bestDistance) continue;
      bestDistance = d;
      targetX = e.x;
      found = true;
    }
  }
  if (!found) {
    _steppingOut = false;
    return false;
  }

  const float dx = targetX - p.x;
  if (_settings.style == Style::Yield) {
    // In front of the enemy, where it strikes: one that has walked past the player does not turn round.
    const float front = targetX + (targetFacesRight ? kYieldDistance : -kYieldDistance);
    if (std::fabs(front - p.x) > 0.15f) {
      Steer(input, front > p.x ? Hand::Right : Hand::Left);
    } else {
      Steer(input, Hand::None);
    }
    return true;
  }
  // A blow lands only on what is in front, and fighters pass through each other: standing on top of the
  // target (pressed into a wall with it, or carried there by a lunge) every blow misses while the
  // target's own land. The bot steps out first, to the side with room, and comes back facing it.
  if (_steppingOut) {
    if (std::fabs(_outX - p.x) > 0.1f && now - _outSince < kStepOutFor) {
      Steer(input, _outX > p.x ? Hand::Right : Hand::Left);
      return true;
    }
    _steppingOut = false;
  }
  if (std::fabs(dx) < kTooClose) {
    float side = dx > 0 ? -1.0f : 1.0f;
    if (WallWithin(targetX, p.y, side, kStandOff + 0.3f)) side = -side;
    _outX = targetX + side * kStandOff;
    _outSince = now;
    _steppingOut = true;
    Steer(input, _outX > p.x ? Hand::Right : Hand::Left);
    return true;
  }
  const bool facingRight = player->transform().localScale().x > 0;
  if (std::fabs(dx) > kReach) {
    Steer(input, dx > 0 ? Hand::Right : Hand::Left);
    return true;
  }
  if ((dx > 0) != facingRight) {
    Steer(input, dx > 0 ? Hand::Right : Hand::Left);  // turn round
    return true;
  }
  Steer(input, Hand::None);
  // A blow started on the run keeps the run's speed and slides on through the target: it waits for the
  // stop.
  if (std::fabs(PlayerSpeed()) > kStill) return true;
  if (now - _lastHit >= kHitEvery) {
    Tap(input, (_hits++ % 3 == 2) ? KeyCode::K : KeyCode::J);
    _lastHit = now;
  }
  return true;
}

float AutoPlayer::PlayerSpeed() const {
  auto* player = ServiceLocator::GetService<Controller::ControllerPlayer>();
  const auto* body = player->gameObject()->GetComponent<engine::Rigidbody2D>();
  return body ? body->velocity().x : 0.0f;
}

bool AutoPlayer::WallWithin(float x, float y, float side, float distance) {
  const int n = engine::Physics2D::Raycast({x, y + 0.9f}, {side, 0}, distance, _rayHits.data(),
                                           static_cast<int>(_rayHits.size()));
  for (int i = 0; i < n; ++i) {
    const engine::Collider2D* hit = _rayHits[static_cast<std::size_t>(i)].collider;
    if (hit && !hit->isTrigger() && hit->gameObject()->CompareTag("obstructions")) return true;
  }
  return false;
}

void AutoPlayer::FollowRoute(engine::Input& input) {
  BehaviorBase::CharacterState* state = PlayerState();
  const float now = _level->timeCompleted();
  auto next = [&] {
    ++_step;
    _stepTime = now;
    _stepX = ServiceLocator::GetService<Controller::ControllerPlayer>()->transform().position().x;
    _rideSeen = false;
    _lastHit = -10;
  };
  if (_step >= _steps.size()) {
    // Without a route (or at its end) the way is straight to the gate. The gate only judges a new touch,
    // so a player turned away (a hostage still locked) steps back before trying again.
    engine::GameObject* gate = _gate.Get();
    if (!gate) return;
    const float gateX = gate->transform().position().x;
    const float px = ServiceLocator::GetService<Controller::ControllerPlayer>()->transform().position().x;
    if (_backingOff) {
      if (WalkTo(input, gateX + (px < gateX ? -3.0f : 3.0f), 0.3f)) _backingOff = false;
    } else if (std::fabs(gateX - px) < 1.2f && state->Free() && now - _stepTime > 1.5f) {
      _backingOff = true;
      _stepTime = now;
    } else {
      WalkTo(input, gateX, 0.0f);
    }
    return;
  }
  const AutoplayRoute::Step& step = _steps[_step];
  switch (step.kind) {
    case AutoplayRoute::Kind::Walk:
      if (WalkTo(input, step.x, 0.3f)) next();
      return;
    case AutoplayRoute::Kind::Up:
    case AutoplayRoute::Kind::Down:
    case AutoplayRoute::Kind::Door: {
      const bool door = step.kind == AutoplayRoute::Kind::Door;
      if (_rideSeen) {
        Steer(input, Hand::None);
        if (state->Free()) next();
        return;
      }
      // Back to where the step began (the stop or the door) after a fight or a medic kit drew it away.
      if (!WalkTo(input, _stepX, 0.3f)) {
        _stepTime = now;
        return;
      }
      if (now - _lastHit >= kRetryPress && state->Free()) {
        Tap(input, door ? KeyCode::E : step.kind == AutoplayRoute::Kind::Up ? KeyCode::R : KeyCode::V);
        _lastHit = now;
        _rideStart = ServiceLocator::GetService<Controller::ControllerPlayer>()->transform().position();
      } else if (now - _stepTime > kStepGiveUp) {
        Finish(input, false, door ? "no door to go through" : "no elevator to ride");
      }
      return;
    }
    case AutoplayRoute::Kind::Wait:
      Steer(input, Hand::None);
      if (_level->rescued() >= _level->numOfHostages()) next();
      return;
    case AutoplayRoute::Kind::Gate:
      _step = _steps.size();
      return;
  }
}

bool AutoPlayer::Pursue(engine::GameObject* target, float distance, float now) {
  // Something out of reach (behind a wall, in the next building) is left once walking gets no nearer.
  if (_pursued.Get() != target || distance < _pursuedBest - 0.3f) {
    _pursued = target;
    _pursuedBest = distance;
    _pursuedSince = now;
    return true;
  }
  if (now - _pursuedSince <= kCoinGiveUp) return true;
  _unreachable[_nextUnreachable++ % _unreachable.size()] = {target, now};
  _pursued = nullptr;
  return false;
}

bool AutoPlayer::Unreachable(const engine::GameObject* coin, float now) const {
  for (const auto& [object, since] : _unreachable) {
    if (object == coin && now - since < kUnreachableFor) return true;
  }
  return false;
}

bool AutoPlayer::Hurt() const {
  const BehaviorBase::CharacterState* state = PlayerState();
  return state && state->Health() < state->maxHealth * kHurt;
}

bool AutoPlayer::Finish(engine::Input& input, bool won, const char* reason) {
  if (_result.finished) return true;
  // Nothing stays held into what comes after the level (the popups, the next level).
  Steer(input, Hand::None);
  for (KeyCode key : _tapped) Press(input, key, false);
  _tapped.clear();
  _result.finished = true;
  _result.won = won;
  _result.reason = reason;
  if (!won && _step < _steps.size()) _result.reason += " at route step " + std::to_string(_step + 1);
  if (_level) {
    _result.time = _level->timeCompleted();
    _result.killed = _level->eliminated();
    _result.enemies = _level->numOfEnemies();
    _result.freed = _level->rescued();
    _result.hostages = _level->numOfHostages();
  }
  if (BehaviorBase::CharacterState* state = PlayerState()) {
    _result.health = state->Health();
    const engine::Vector3 p = state->transform().position();
    _result.x = p.x;
    _result.y = p.y;
  }
  if (auto* dataService = ServiceLocator::TryGet<Manager::ManagerData>()) {
    _result.coins = dataService->coinEarn;
  }
  return true;
}

std::string AutoPlayer::Summary() const {
  // The reason may quote a long template error: it goes in whole, outside the fixed-size part.
  char tail[160];
  std::snprintf(tail, sizeof tail, "), health %.0f, enemies killed %d/%d, hostages freed %d/%d, coins %d",
                _result.health, _result.killed, _result.enemies, _result.freed, _result.hostages, _result.coins);
  char head[64];
  std::snprintf(head, sizeof head, "%s in %.1f s (", _result.won ? "won" : "not won", _result.time);
  return head + _result.reason + tail;
}

bool AutoPlayer::Drive(engine::Input& input) {
  _presser.Release(input);
  for (KeyCode key : _tapped) Press(input, key, false);
  _tapped.clear();
  if (_result.finished) return true;
  auto* level = ServiceLocator::TryGet<Controller::ControllerLevel>();
  if (!level) return WaitForLevel(input);
  BehaviorBase::CharacterState* state = PlayerState();
  if (!state || !level->levelRoot()) return WaitForLevel(input);
  if (level != _level) Begin(*level);
  _playing = true;
  const float now = level->timeCompleted();

  if (level->won) {
    Steer(input, Hand::None);
    // Real time: the victory popup stops the level's clock.
    const float real = static_cast<float>(engine::Time::unscaledTime());
    if (_wonAt < 0) _wonAt = real;
    return real - _wonAt > 0.5f ? Finish(input, true, "at the gate") : false;
  }
  if (level->gameOver) return Finish(input, false, "the rescue time ran out");
  if (state->Health() <= 0) {
    Steer(input, Hand::None);
    // Real time: the defeat popup stops the level's clock while it offers the revive.
    const float real = static_cast<float>(engine::Time::unscaledTime());
    if (_downSince < 0) _downSince = real;
    if (real - _downSince > _settings.downGiveUp) return Finish(input, false, "the player fell");
    return false;
  }
  _downSince = -1;
  // A popup that stops the game while the player stands: the heal offer of a medic kit the bot broke
  // (sought out when hurt, or caught by a blow in a fight). Short of full health it takes the heal (an
  // ad to watch), and it closes an offer that does not answer.
  if (engine::Time::timeScale() == 0) {
    Steer(input, Hand::None);
    const float real = static_cast<float>(engine::Time::unscaledTime());
    if (_pausedSince < 0) _pausedSince = real;
    if (real - _pausedSince < kHealWait && state->Health() < state->maxHealth && ButtonPresser::Find("BtnHealUp")) {
      if (!_healPressed && _presser.Press(input, "BtnHealUp")) _healPressed = true;
    } else {
      _presser.Press(input, "BtnClose");
    }
    return false;
  }
  _pausedSince = -1;
  _healPressed = false;
  if (_limit < 0) _limit = level->duration();
  if (now > _limit + _settings.slack) return Finish(input, false, "out of time");
  if (!state->active) {
    // Riding: the press took.
    Steer(input, Hand::None);
    _rideSeen = true;
    return false;
  }
  const bool routeWaits = _step < _steps.size() && _steps[_step].kind != AutoplayRoute::Kind::Walk &&
                          _steps[_step].kind != AutoplayRoute::Kind::Gate;
  if (!(routeWaits && _rideSeen) && Engage(input)) return false;
  FollowRoute(input);
  if (_step < _steps.size() && _steps[_step].kind == AutoplayRoute::Kind::Door && !_rideSeen) {
    const engine::Vector3 p = ServiceLocator::GetService<Controller::ControllerPlayer>()->transform().position();
    if (_lastHit > -10 && std::fabs(p.x - _rideStart.x) + std::fabs(p.y - _rideStart.y) > 3) _rideSeen = true;
  }
  return _result.finished;
}

}  // namespace Grimwick::Bot
