#pragma once

#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/platform/Screen.h"
#include "engine/templates/SceneLoader.h"
#include "game/GameComponents.h"
#include "game/audio/ManagerSound.h"
#include "game/services/AnalyticsSink.h"
#include "game/core/ManagerData.h"
#include "game/core/ManagerEvents.h"
#include "game/core/ManagerInvoke.h"
#include "game/ui/ManagerUi.h"
#include "tests/game/core/CoreTestSupport.h"
#include "tests/support/PrefsSandbox.h"

namespace uitest {

// Outlives the world (a base before it), so screens destroyed with the world still find their stacks.
struct UiServices {
  GrimwickTest::PrefsSandbox prefs;
  Grimwick::Manager::ManagerEvents events;
  Grimwick::Manager::ManagerData data;
  Grimwick::Manager::ManagerUi ui;
};

// The services every screen fetches, a world on the 60 Hz step, the headless 1280 × 720 screen, and the
// links the game opens written down instead of handed to the desktop.
class UiTest : protected UiServices, public coretest::CoreTest {
 protected:
  UiTest() {
    engine::RegisterEngineComponents();
    Grimwick::RegisterGameComponents();
    Grimwick::Manager::AnalyticsSink::Reset();  // no events left over from an earlier test
    engine::Screen::SetSize(1280, 720);
    engine::Time::SetTimeScale(1);
    Grimwick::ServiceLocator::AddService(&events);
    Grimwick::ServiceLocator::AddService(&data);
    Grimwick::ServiceLocator::AddService(&ui);
    ui.Initialize();
    engine::GameObject::Create("ManagerInvoke")->AddComponent<Grimwick::Manager::ManagerInvoke>();
    sound = engine::GameObject::Create("ManagerSound")->AddComponent<Grimwick::Manager::ManagerSound>();
    engine::Application::SetOpenUrlHandler([this](const std::string& url) { opened.push_back(url); });
    world.SetSceneLoader([this](engine::World&, const std::string& name) { loads.push_back(name); });
  }
  ~UiTest() override {
    engine::Application::SetOpenUrlHandler(nullptr);
    engine::Time::SetTimeScale(1);
  }

  engine::Input& input() { return world.input(); }
  // A player's tap on the button of that name, then the frame that sees it.
  void Tap(const std::string& name, int times = 1) {
    for (int i = 0; i < times; ++i) {
      input().FeedNamedTap(name);
      Frames(1);
    }
  }
  void Press(engine::KeyCode key) {
    input().FeedKey(key, true);
    input().FeedKey(key, false);
    Frames(2);
  }
  void Type(const std::string& text) {
    input().FeedText(text);
    Frames(1);
  }
  bool Active(const std::string& name) const {
    engine::GameObject* o = engine::GameObject::Find(name);
    return o && o->activeInHierarchy();
  }

  Grimwick::Manager::ManagerSound* sound = nullptr;
  std::vector<std::string> opened;
  std::vector<std::string> loads;
};

}  // namespace uitest
