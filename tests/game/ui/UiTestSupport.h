#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/platform/Screen.h"
#include "engine/templates/SceneLoader.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/audio/ManagerSound.h"
#include "game/core/ManagerData.h"
#include "game/core/ManagerEvents.h"
#include "game/core/ManagerInvoke.h"
#include "game/core/ServiceLocator.h"
#include "game/services/AnalyticsSink.h"
#include "game/services/ManagerAdmob.h"
#include "game/ui/ManagerUi.h"
#include "tests/game/core/CoreTestSupport.h"
#include "tests/support/PrefsSandbox.h"

namespace uitest {

// Whether the object of that name is on screen (it and its parents switched on).
inline bool Active(const std::string& name) {
  engine::GameObject* o = engine::GameObject::Find(name);
  return o && o->activeInHierarchy();
}

// The text the object of that name shows, or "<none>" when there is no such text.
inline std::string TextOf(const std::string& name) {
  engine::GameObject* o = engine::GameObject::Find(name);
  engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
  return t ? t->text : "<none>";
}

// The game's ads facade answering in the same call, registered while it lives, counting the requests:
// an interstitial closes at once; a rewarded ad is watched to the end, closed early, or not there at all
// (the facade's own answer before it is initialised, as on a device offline: the "no ad" confirmation).
class ScriptedAdmob : public Grimwick::Manager::ManagerAdmob {
 public:
  enum class Rewarded { Watched, Skipped, Unavailable };

  explicit ScriptedAdmob(Rewarded answer = Rewarded::Watched) : rewardedAd(answer) {
    Grimwick::ServiceLocator::AddService<Grimwick::Manager::ManagerAdmob>(this);
  }
  ~ScriptedAdmob() override { Grimwick::ServiceLocator::RemoveService<Grimwick::Manager::ManagerAdmob>(this); }

  void ShowInterstitial(Grimwick::UI::UiName, std::function<void()> closed) override {
    ++interstitials;
    if (holdInterstitials) {
      heldInterstitial = std::move(closed);
    } else if (closed) {
      closed();
    }
  }
  void ShowVideoReward(Grimwick::UI::UiName uiName, std::function<void()> claim, std::function<void()> error) override {
    ++rewarded;
    switch (rewardedAd) {
      case Rewarded::Watched:
        if (claim) claim();
        break;
      case Rewarded::Skipped:
        if (error) error();
        break;
      case Rewarded::Unavailable:
        ManagerAdmob::ShowVideoReward(uiName, std::move(claim), std::move(error));
        break;
    }
  }

  Rewarded rewardedAd;
  // While set, an interstitial stays up until the test runs `heldInterstitial`.
  bool holdInterstitials = false;
  std::function<void()> heldInterstitial;
  int interstitials = 0;
  int rewarded = 0;
};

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
  Grimwick::Manager::ManagerSound* sound = nullptr;
  std::vector<std::string> opened;
  std::vector<std::string> loads;
};

}  // namespace uitest
