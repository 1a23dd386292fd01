#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "async/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
World* g_current = nullptr;

// As many steps as the longest frame's game time holds, so that fixed time stays in step with game
// time for every frame the clamp lets through (per-step rules must not drift against per-frame ones).
// Rounded up: with a remainder kept from the last frame, a clamped frame may hold one step more than
// its own length. A double, so that a tiny step cannot overflow the count.
double MaxPhysicsStepsPerFrame(const TimeState& time) {
  return std::ceil(static_cast<double>(time.maximumDeltaTime) * time.timeScale / time.fixedDeltaTime);
}
}  // namespace

World::World() : _physics(std::make_unique<PhysicsWorld>()), _input(std::make_unique<Input>()) {
  _previous = g_current;
  g_current = this;
  // Work left over from an earlier world points into objects that are gone.
  async::Runtime::Main().Reset();
}

World::~World() {
  _shuttingDown = true;
  // Release coroutines waiting on delays while the objects they may touch on the way out still exist.
  async::Runtime::Main().Reset();
  // Roots first; DestroyNow takes the subtree.
  while (!_objects.empty()) {
    GameObject* object = _objects.back().get();
    while (object->transform().parent()) object = object->transform().parent()->gameObject();
    DestroyNow(object);
  }
  _physics.reset();
  g_current = _previous;
  async::Runtime::Main().Reset();
}

World& World::Current() {
  if (!g_current) throw std::logic_error("no engine world exists");
  return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

// ---- objects ------------------------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, Transform* parent) {
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* raw = object.get();
  raw->_worldIndex = _objects.size();
  raw->_sceneId = _sceneId;
  _objects.push_back(std::move(object));
  if (parent) raw->transform().SetParent(parent, false);
  return raw;
}

void World::ObjectBecameActive(GameObject* object) {
  // Index loop: Awake and OnEnable may add components to the same object.
  for (std::size_t i = 0; i < object->_components.size(); ++i) {
    Component* c = object->_components[i].get();
    if (c->IsDestroyed() || !object->_activeInHierarchy) continue;
    if (!c->_awoken) {
      c->_awoken = true;
      Guard([c] { c->Awake(); });
    }
    if (c->_enabled && !c->_live && object->_activeInHierarchy) MakeLive(c);
  }
}

void World::ObjectBecameInactive(GameObject* object) {
  for (std::size_t i = 0; i < object->_components.size(); ++i) {
    Component* c = object->_components[i].get();
    if (c->_live) MakeDead(c);
  }
}

void World::ComponentAttached(GameObject* object, Component* component) {
  if (!object->_activeInHierarchy) return;
  component->_awoken = true;
  Guard([component] { component->Awake(); });
  if (component->_enabled && !component->_live && object->_activeInHierarchy && !component->IsDestroyed()) {
    MakeLive(component);
  }
}

// Start order: a behaviour joins the start queue as it becomes live, just before its OnEnable, and the
// queue is started in that order at the next start pass (each physics step, before Update, before
// LateUpdate). So everything a scene load or an Instantiate wakes is awake and enabled before the first
// of their Starts; objects wake depth-first in the order of the scene's records and of the template's
// tree, each object's components in their order. A behaviour woken inside another's Awake (a level
// controller instantiating its level) becomes live before the one that woke it, whose OnEnable only
// follows its Awake, and so also starts before it; one woken inside another's OnEnable starts after
// it. A step that must come before the Starts of what a component woke in its Awake (the enemy
// registry's new game before the enemies register) belongs in that component's OnEnable, not its Start.
void World::MakeLive(Component* component) {
  component->_live = true;
  if (auto* b = component->As<Behaviour>()) {
    Register(b);
    if (!b->_started && !b->_startQueued) {
      b->_startQueued = true;
      _startQueue.push_back(b);
    }
  }
  Guard([component] { component->OnEnable(); });
}

void World::MakeDead(Component* component) {
  component->_live = false;
  if (auto* b = component->As<Behaviour>()) Unregister(b);
  Guard([component] { component->OnDisable(); });
}

void World::QueueDestroy(GameObject* object) {
  if (!object || object->IsDestroyed() || object->_pendingDestroy) return;
  object->_pendingDestroy = true;
  _destroyQueue.emplace_back(object);
}

void World::QueueDestroy(Component* component) {
  if (!component || component->IsDestroyed()) return;
  _destroyComponentQueue.emplace_back(component);
}

void World::DestroyComponentNow(Component* component) {
  GameObject* owner = component->_gameObject;
  if (component->_live) MakeDead(component);
  if (auto* b = component->As<Behaviour>(); b && b->_startQueued) {
    std::replace(_startQueue.begin(), _startQueue.end(), b, static_cast<Behaviour*>(nullptr));
    b->_startQueued = false;
  }
  if (component->_awoken) Guard([component] { component->OnDestroy(); });
  component->MarkDestroyed();
  auto& list = owner->_components;
  auto it = std::find_if(list.begin(), list.end(), [component](const auto& p) { return p.get() == component; });
  if (it != list.end()) list.erase(it);
}

void World::DestroyNow(GameObject* object) {
  if (object->IsDestroyed()) return;
  object->_pendingDestroy = true;
  // Children first, so a parent's OnDestroy still sees a consistent subtree of nothing.
  while (!object->transform().Children().empty()) {
    DestroyNow(object->transform().Children().back()->gameObject());
  }
  for (std::size_t i = object->_components.size(); i-- > 0;) {
    if (i >= object->_components.size()) continue;
    Component* c = object->_components[i].get();
    if (c->_live) MakeDead(c);
    if (auto* b = c->As<Behaviour>(); b && b->_startQueued) {
      std::replace(_startQueue.begin(), _startQueue.end(), b, static_cast<Behaviour*>(nullptr));
      b->_startQueued = false;
    }
  }
  for (std::size_t i = object->_components.size(); i-- > 0;) {
    if (i >= object->_components.size()) continue;
    Component* c = object->_components[i].get();
    if (c->_awoken) Guard([c] { c->OnDestroy(); });
    c->MarkDestroyed();
  }
  object->MarkDestroyed();
  object->transform().SetParent(nullptr, false);
  // Swap-remove from the flat store; the unique_ptr frees the object and its components.
  std::size_t index = object->_worldIndex;
  std::unique_ptr<GameObject> doomed = std::move(_objects[index]);
  if (index != _objects.size() - 1) {
    _objects[index] = std::move(_objects.back());
    _objects[index]->_worldIndex = index;
  }
  _objects.pop_back();
  doomed.reset();
}

void World::SetSceneRecursive(GameObject* object, int sceneId) {
  object->_sceneId = sceneId;
  for (Transform* child : object->transform().Children()) SetSceneRecursive(child->gameObject(), sceneId);
}

// ---- hook lists -----------------------------------------------------------------------------------------

void World::Register(Behaviour* b) {
  for (int list = 0; list < 3; ++list) {
    if (!(b->_hooks & (1u << list))) continue;
    b->_slot[list] = static_cast<std::int32_t>(_hooks[list].size());
    _hooks[list].push_back(b);
  }
}

void World::Unregister(Behaviour* b) {
  for (int list = 0; list < 3; ++list) {
    std::int32_t slot = b->_slot[list];
    if (slot < 0) continue;
    _hooks[list][static_cast<std::size_t>(slot)] = nullptr;
    b->_slot[list] = -1;
    ++_holes[list];
  }
}

void World::Compact(HookList list) {
  if (_holes[list] == 0 || _walking[list] > 0) return;
  auto& hooks = _hooks[list];
  std::size_t out = 0;
  for (std::size_t i = 0; i < hooks.size(); ++i) {
    Behaviour* b = hooks[i];
    if (!b) continue;
    b->_slot[list] = static_cast<std::int32_t>(out);
    hooks[out++] = b;
  }
  hooks.resize(out);
  _holes[list] = 0;
}

namespace {
// Behaviours live wherever their objects were allocated, so the walk is a pointer chase; asking for
// the behaviour a few slots ahead hides most of the cache misses.
constexpr std::size_t kPrefetchAhead = 8;

template <class Call>
void WalkHooks(const std::vector<Behaviour*>& hooks, std::size_t count, Call call) {
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kPrefetchAhead < count) {
      // A behaviour's fields straddle two cache lines as often as not (the allocator aligns to 16).
      // A slot left by a behaviour gone this frame is null, and an offset from null is undefined.
      if (const char* ahead = reinterpret_cast<const char*>(hooks[i + kPrefetchAhead])) {
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 63);
      }
    }
    Behaviour* b = hooks[i];
    if (!b) continue;
    try {
      call(b);
    } catch (const std::exception& e) {
      Log::Write(LogType::Exception, e.what());
    } catch (...) {
      Log::Write(LogType::Exception, "unknown exception in a script callback");
    }
  }
}
}  // namespace

void World::RunHook(HookList list) {
  auto& hooks = _hooks[list];
  ++_walking[list];
  // Behaviours made live during the walk wait for the next frame; the bound is fixed up front.
  const std::size_t count = hooks.size();
  switch (list) {
    case kUpdateList: WalkHooks(hooks, count, [](Behaviour* b) { b->Update(); }); break;
    case kFixedList: WalkHooks(hooks, count, [](Behaviour* b) { b->FixedUpdate(); }); break;
    case kLateList: WalkHooks(hooks, count, [](Behaviour* b) { b->LateUpdate(); }); break;
  }
  --_walking[list];
  Compact(list);
}

void World::RunStarts() {
  if (_startQueue.empty()) return;
  // In the order the behaviours became live; see MakeLive.
  // Index loop: a Start may make further behaviours live; they start in the same pass.
  for (std::size_t i = 0; i < _startQueue.size(); ++i) {
    Behaviour* b = _startQueue[i];
    if (!b) continue;
    b->_startQueued = false;
    if (b->IsDestroyed() || !b->_live) continue;
    b->_started = true;
    Guard([b] { b->Start(); });
  }
  _startQueue.clear();
}

// ---- frame ------------------------------------------------------------------------------------------------

void World::Frame(double realDeltaSeconds) {
  if (realDeltaSeconds < 0) realDeltaSeconds = 0;
  ++_time.frameCount;
  _time.unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
  _time.unscaledTime += realDeltaSeconds;
  _time.realtimeSinceStartup += realDeltaSeconds;
  const double clamped = std::min<double>(realDeltaSeconds, _time.maximumDeltaTime);
  const double scaled = clamped * _time.timeScale;
  _time.deltaTime = static_cast<float>(scaled);
  _time.time += scaled;
  async::Runtime::Main().SetNow(_time.realtimeSinceStartup * 1000.0);
  _input->BeginFrame();

  _accumulator += scaled;
  const double step = _time.fixedDeltaTime;
  const double maxSteps = step > 0 ? MaxPhysicsStepsPerFrame(_time) : 0;
  double steps = 0;
  // A hair of slack so that a step due exactly at this frame is not pushed to the next by rounding.
  while (step > 0 && _accumulator + 1e-9 >= step && steps < maxSteps) {
    _time.inFixedStep = true;
    RunStarts();
    RunHook(kFixedList);
    _physics->Step(static_cast<float>(step));
    _time.fixedTime += step;
    _accumulator -= step;
    _time.inFixedStep = false;
    ++steps;
  }
  _physics->DeliverPending();

  RunStarts();
  RunHook(kUpdateList);
  async::Runtime::Main().RunPending();
  // What Update or the async work made live gets no Update this frame, but it does get this LateUpdate,
  // and no hook may come before Start.
  RunStarts();
  RunHook(kLateList);
  ProcessDestroyQueue();
  ProcessSceneLoad();
}

void World::ProcessDestroyQueue() {
  while (!_destroyComponentQueue.empty() || !_destroyQueue.empty()) {
    auto components = std::move(_destroyComponentQueue);
    _destroyComponentQueue.clear();
    for (auto& ref : components) {
      if (Component* c = ref.Get()) DestroyComponentNow(c);
    }
    auto objects = std::move(_destroyQueue);
    _destroyQueue.clear();
    for (auto& ref : objects) {
      if (GameObject* o = ref.Get()) DestroyNow(o);
    }
  }
}

void World::LoadSceneNow(const std::string& name) {
  // Everything of the old scene goes; persistent objects stay.
  std::vector<Ref<GameObject>> roots;
  for (auto& object : _objects) {
    if (object->_sceneId != kPersistentSceneId && object->transform().parent() == nullptr) {
      roots.emplace_back(object.get());
    }
  }
  for (auto& root : roots) {
    if (GameObject* object = root.Get()) DestroyNow(object);
  }
  _sceneId = _nextSceneId++;
  _sceneName = name;
  Log::Info("scene \"" + name + "\" loaded");
  if (_sceneLoader) _sceneLoader(*this, name);
  for (auto& listener : _sceneLoadedListeners) Guard([&] { listener(name); });
}

void World::ProcessSceneLoad() {
  if (!_hasPendingScene) return;
  _hasPendingScene = false;
  std::string name = std::move(_pendingScene);
  _pendingScene.clear();
  LoadSceneNow(name);
}

// ---- application notices ----------------------------------------------------------------------------------

namespace {
// Snapshot first: a notice may create or destroy objects.
std::vector<Ref<Behaviour>> LiveBehaviours(const std::vector<std::unique_ptr<GameObject>>& objects) {
  std::vector<Ref<Behaviour>> targets;
  for (auto& object : objects) {
    for (auto& c : object->Components()) {
      if (auto* b = c->As<Behaviour>(); b && b->IsActiveAndEnabled()) targets.emplace_back(b);
    }
  }
  return targets;
}
}  // namespace

void World::NotifyApplicationPause(bool paused) {
  for (auto& ref : LiveBehaviours(_objects)) {
    if (Behaviour* b = ref.Get()) Guard([b, paused] { b->OnApplicationPause(paused); });
  }
}

void World::NotifyApplicationQuit() {
  for (auto& ref : LiveBehaviours(_objects)) {
    if (Behaviour* b = ref.Get()) Guard([b] { b->OnApplicationQuit(); });
  }
}

}  // namespace engine
