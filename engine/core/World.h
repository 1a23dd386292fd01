#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

class PhysicsWorld;
class Input;

// Owns every game object and runs the frame: the Game Loop and Update Method patterns. One world is
// current at a time (the game has one; each test makes its own).
//
// A frame, in order: clock → due timers → physics steps (each: Start of new behaviours, FixedUpdate,
// the Box2D step, contacts) → Start → Update → the main thread's async work → Start → LateUpdate →
// destruction of objects marked during the frame → a requested scene load. No hook of a behaviour runs
// before its Start; one made live during a walk over a hook list joins that list from the next walk.
class World {
 public:
  using SceneLoader = std::function<void(World&, const std::string& sceneName)>;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool HasCurrent();

  // One frame that took `realDeltaSeconds` of real time.
  void Frame(double realDeltaSeconds);

  TimeState& time() { return _time; }
  const TimeState& time() const { return _time; }
  PhysicsWorld& physics() { return *_physics; }
  Input& input() { return *_input; }

  // Scenes. The first scene is loaded at once; later loads happen at the end of the frame that asked.
  void SetSceneLoader(SceneLoader loader) { _sceneLoader = std::move(loader); }
  void LoadSceneNow(const std::string& name);
  void RequestSceneLoad(const std::string& name) { _pendingScene = name; _hasPendingScene = true; }
  const std::string& ActiveSceneName() const { return _sceneName; }
  int ActiveSceneId() const { return _sceneId; }
  static constexpr int kPersistentSceneId = -1;
  // Called after every scene load with the scene's name.
  void AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
    _sceneLoadedListeners.push_back(std::move(listener));
  }

  // Application notices, delivered to every live behaviour.
  void NotifyApplicationPause(bool paused);
  void NotifyApplicationQuit();
  void RequestQuit() { _quitRequested = true; }
  bool QuitRequested() const { return _quitRequested; }

  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
  std::size_t ObjectCount() const { return _objects.size(); }

  // Runs `hook`; an exception it throws is written to the log and goes no further, as the engine does
  // for every script callback. False when it threw.
  template <class F>
  static bool Guard(F&& hook);

 private:
  friend class GameObject;
  friend class Component;

  GameObject* CreateObject(std::string name, Transform* parent);
  void ObjectBecameActive(GameObject* object);
  void ObjectBecameInactive(GameObject* object);
  void ComponentAttached(GameObject* object, Component* component);
  void MakeLive(Component* component);
  void MakeDead(Component* component);
  void QueueDestroy(GameObject* object);
  void QueueDestroy(Component* component);
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  void SetSceneRecursive(GameObject* object, int sceneId);

  enum HookList { kUpdateList = 0, kFixedList = 1, kLateList = 2 };
  void Register(Behaviour* behaviour);
  void Unregister(Behaviour* behaviour);
  void RunHook(HookList list);
  void Compact(HookList list);
  void RunStarts();
  void ProcessDestroyQueue();
  void ProcessSceneLoad();

  TimeState _time;
  double _accumulator = 0;
  std::unique_ptr<PhysicsWorld> _physics;
  std::unique_ptr<Input> _input;

  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<Behaviour*> _hooks[3];
  std::size_t _holes[3] = {0, 0, 0};
  int _walking[3] = {0, 0, 0};
  std::vector<Behaviour*> _startQueue;
  std::vector<Ref<GameObject>> _destroyQueue;
  std::vector<Ref<Component>> _destroyComponentQueue;

  SceneLoader _sceneLoader;
  std::vector<std::function<void(const std::string&)>> _sceneLoadedListeners;
  std::string _sceneName;
  int _sceneId = 0;
  int _nextSceneId = 1;
  std::string _pendingScene;
  bool _hasPendingScene = false;
  bool _quitRequested = false;
  bool _shuttingDown = false;
  World* _previous = nullptr;
};

}  // namespace engine

#include "engine/core/Log.h"

namespace engine {
template <class F>
bool World::Guard(F&& hook) {
  try {
    hook();
    return true;
  } catch (const std::exception& e) {
    Log::Write(LogType::Exception, e.what());
  } catch (...) {
    Log::Write(LogType::Exception, "unknown exception in a script callback");
  }
  return false;
}
}  // namespace engine
