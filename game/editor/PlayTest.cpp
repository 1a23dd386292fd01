#include "game/editor/PlayTest.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/templates/JsonTemplate.h"
#include "engine/templates/SceneLoader.h"
#include "game/audio/ManagerSound.h"
#include "game/core/InitializeStatus.h"
#include "game/core/ServiceLocator.h"
#include "game/editor/LevelDocument.h"
#include "game/level/ControllerLevel.h"
#include "game/services/ManagerAdmob.h"
#include "game/weapons/ManagerWeapon.h"

namespace Grimwick::Editor {

namespace {

constexpr const char* kGamePlay = "GamePlay";

// Level_N plays as level N (its number on the HUD and in what the popups say); any other name as 1.
std::int32_t NumberOf(const std::string& name) {
  std::int32_t n = 0;
  if (name.rfind("Level_", 0) != 0) return 1;
  const char* begin = name.data() + 6;
  const char* end = name.data() + name.size();
  const auto [ptr, error] = std::from_chars(begin, end, n);
  return error == std::errc() && ptr == end && n > 0 ? n : 1;
}

}  // namespace

PlayTest::PlayTest() = default;

PlayTest::~PlayTest() {
  // The world may be going down with the services in it: only what lives outside it is put back (the
  // store and the sink before the run's last save, the level the controller would load).
  if (_state == State::Idle) return;
  Controller::ControllerLevel::levelTemplate = nullptr;
  Manager::ManagerAdmob::interstitialsHeld = false;
  if (_loaderInstalled && engine::World::HasCurrent()) engine::InstallTemplateSceneLoader(engine::World::Current());
}

bool PlayTest::Start(const LevelDocument& document, const std::vector<engine::GameObject*>& keep) {
  _problem.clear();
  _endedBy.clear();
  _leaving = false;
  if (_state != State::Idle) return false;
  auto* data = ServiceLocator::TryGet<Manager::ManagerData>();
  if (ServiceLocator::_initializeStatus() != InitializeStatus::Done || !data) {
    _problem = "the game's services are still starting; try again";
    return false;
  }
  const std::string name = document.Root().value("name", std::string("Level"));
  // A plain copy of the tree as it is now: later edits cannot reach the play.
  _level = std::make_unique<engine::JsonTemplate>("Level/" + name, document.File(), std::string(),
                                                  nlohmann::json(document.Root()));
  engine::World& world = engine::World::Current();
  _editScene = world.ActiveSceneName();
  for (engine::GameObject* object : keep) {
    if (object) engine::GameObject::DontDestroyOnLoad(object);
  }
  _prefs.emplace();
  _analytics.emplace();
  Manager::ManagerAdmob::interstitialsHeld = true;
  _data = *data;
  if (auto* weapons = ServiceLocator::TryGet<Manager::ManagerWeapon>()) _weapons = weapons->weapons;
  data->currentLevel = NumberOf(name);
  data->gameFlow = GameFlow::SceneGamePlay;
  Controller::ControllerLevel::levelTemplate = _level.get();
  // Every scene the game asks for while the level is tested ends the test instead.
  world.SetSceneLoader([this](engine::World& w, const std::string& scene) {
    if (_state == State::Starting && scene == kGamePlay) {
      _state = State::Playing;
      engine::LoadTemplateScene(w, scene);
      return;
    }
    if (_state == State::Starting || _state == State::Playing) {
      _state = State::Ended;
      if (!_leaving) _endedBy = scene;
      engine::LoadTemplateScene(w, _editScene);
      return;
    }
    engine::LoadTemplateScene(w, scene);
  });
  _loaderInstalled = true;
  _state = State::Starting;
  engine::Time::SetTimeScale(1);
  engine::SceneManager::LoadScene(kGamePlay);
  engine::Log::Info("editor: play-test of " + name + " started");
  return true;
}

void PlayTest::Leave() {
  if (_state != State::Starting && _state != State::Playing) return;
  _leaving = true;
  engine::SceneManager::LoadScene(_editScene);
}

void PlayTest::Finish() {
  if (_state == State::Idle) return;
  _state = State::Idle;
  Controller::ControllerLevel::levelTemplate = nullptr;
  if (_loaderInstalled && engine::World::HasCurrent()) engine::InstallTemplateSceneLoader(engine::World::Current());
  _loaderInstalled = false;
  if (auto* data = ServiceLocator::TryGet<Manager::ManagerData>(); data && _data) *data = *_data;
  _data.reset();
  if (auto* weapons = ServiceLocator::TryGet<Manager::ManagerWeapon>(); weapons && !_weapons.empty()) {
    weapons->weapons = _weapons;
  }
  _weapons.clear();
  if (auto* sound = ServiceLocator::TryGet<Manager::ManagerSound>()) sound->StopMusic();
  // Only after the frame that asked for the way out: its interstitial is already skipped.
  Manager::ManagerAdmob::interstitialsHeld = false;
  _analytics.reset();
  _prefs.reset();
  _level.reset();
  engine::Log::Info("editor: play-test ended" + (_endedBy.empty() ? std::string() : " (the game went on to " + _endedBy + ")"));
}

}  // namespace Grimwick::Editor
