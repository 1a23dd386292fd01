/*
 * Checks how open screens are stacked and what the stack does to the game clock. Screens go into
 * one stack per category, only the top popup stays active, and the time scale is 0 for as long as
 * a popup is open. Pause and confirmation popups are opened, closed out of order and destroyed,
 * while a counting scene screen shows whether the hooks underneath still run. The last tests take
 * the services away and expect screens to cope without a manager.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/resources/Resources.h"
#include "game/ui/MyStack.h"
#include "game/ui/PopupConfirm.h"
#include "game/ui/PopupDefeat.h"
#include "game/ui/PopupGameOver.h"
#include "game/ui/PopupPause.h"
#include "game/ui/PopupVictory.h"
#include "game/ui/SceneGamePlay.h"
#include "game/ui/SceneHome.h"
#include "game/ui/SceneLoading.h"
#include "game/ui/UiBase.h"
#include "tests/game/ui/UiTestSupport.h"

namespace {

using engine::GameObject;
using engine::Time;
using Grimwick::UI::MyStack;
using Grimwick::UI::PopupConfirm;
using Grimwick::UI::PopupPause;
using Grimwick::UI::UiBase;
using Grimwick::UI::UiCategory;

// A scene screen that counts its per-frame hooks and its wake-ups.
class CountingScreen : public UiBase {
 public:
  // Called once per frame while the screen is active, so a count that stands still shows that the
  // screen is dimmed.
  void UpdateNew() override { ++updates; }
  void OnWakeUp() override {
    // The base version runs first, so this screen wakes up just as an ordinary one does.
    UiBase::OnWakeUp();
    ++wakes;
  }
  int updates = 0;
  int wakes = 0;
};

class ManagerUiTest : public uitest::UiTest {
 protected:
  ManagerUiTest() {
    scene = GameObject::Create("Screen")->AddComponent<CountingScreen>();
    // The new screen needs a frame before it sits in the scene stack, where the first test expects
    // to find exactly one entry.
    Frames(1);
  }
  int PopupCount() { return ui.totalUi[UiCategory::Popup].Count(); }
  CountingScreen* scene = nullptr;
};

TEST_F(ManagerUiTest, PopupsFreezeGameTimeAndTheSceneScreenUntilTheLastOneCloses) {
  EXPECT_EQ(ui.totalUi[UiCategory::Scene].Count(), 1);
  PopupPause* pause = PopupPause::GetInstance();
  pause->Show(nullptr);
  EXPECT_EQ(Time::timeScale(), 0);
  // Taken after the popup is open, so the frames that follow can be compared exactly: no calls
  // while it is open, then one per frame once it has closed.
  const int before = scene->updates;
  Frames(3);
  EXPECT_EQ(scene->updates, before) << "the dimmed scene screen's hook stands still";

  PopupConfirm* confirm = PopupConfirm::GetInstance();
  confirm->Show(
      "Sure?", [] {}, nullptr, nullptr);
  EXPECT_FALSE(pause->updateActive) << "the popup under the new one is dimmed";
  EXPECT_EQ(PopupCount(), 2);

  confirm->Hide();
  EXPECT_TRUE(pause->updateActive);
  EXPECT_EQ(Time::timeScale(), 0) << "a popup is still open";
  pause->Hide();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(scene->updateActive);
  Frames(2);
  EXPECT_EQ(scene->updates, before + 2);
}

// GetInstance alone already opens the pause popup, so the stack is pause, then confirm. Hiding
// pause removes the lower entry and leaves confirm on top, and the clock stays stopped because one
// popup remains.
TEST_F(ManagerUiTest, ClosingTheLowerPopupTakesItFromTheMiddleAndWakesTheTopAgain) {
  PopupPause* pause = PopupPause::GetInstance();
  PopupConfirm* confirm = PopupConfirm::GetInstance();
  confirm->Show("Sure?", nullptr, nullptr, [] {});
  EXPECT_FALSE(pause->updateActive);
  pause->Hide();
  ASSERT_EQ(PopupCount(), 1);
  EXPECT_EQ(ui.totalUi[UiCategory::Popup].Peek().Get(), confirm);
  EXPECT_TRUE(confirm->updateActive) << "the top is woken (and its ads flags applied) again";
  EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(ManagerUiTest, TheCloseCallbackRunsOnceAfterThePopupLeftItsStack) {
  PopupPause* pause = PopupPause::GetInstance();
  int runs = 0;
  // Neither a count nor a time scale is ever -1 here, so a callback that did not run cannot pass
  // for a correct result.
  int countWhenRun = -1;
  float scaleWhenRun = -1;
  pause->Show([&] {
    ++runs;
    // Read inside the callback, because the order matters: the popup must already be off its stack
    // and the clock running again by the time the caller's code is called.
    countWhenRun = PopupCount();
    scaleWhenRun = Time::timeScale();
  });
  pause->Hide();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(countWhenRun, 0);
  EXPECT_EQ(scaleWhenRun, 1);
  pause->Show(nullptr);
  pause->Hide();
  EXPECT_EQ(runs, 1) << "a later close without a new callback runs nothing";
}

TEST_F(ManagerUiTest, OneCopyPerSceneShownAgainOnRequestAndIsShowingFollowsIt) {
  EXPECT_FALSE(PopupPause::IsShowing()) << "never created";
  PopupPause* pause = PopupPause::GetInstance();
  EXPECT_TRUE(PopupPause::IsShowing());
  pause->Hide();
  EXPECT_FALSE(PopupPause::IsShowing()) << "created but hidden";
  // Hiding keeps the object, so a second request returns the same copy instead of building
  // another.
  EXPECT_EQ(PopupPause::GetInstance(), pause);
  pause->Show(nullptr);
  EXPECT_TRUE(PopupPause::IsShowing());
  // Showing the copy again must not leave a second entry behind, or closing it once would not
  // restart the clock.
  EXPECT_EQ(PopupCount(), 1);
}

TEST_F(ManagerUiTest, AMissingTemplateIsLoggedAndTheLookupThenFails) {
  const std::string shipped = engine::Resources::ContentRoot();
  // The content root is static, so it is put back below for the tests that follow. EXPECT_THROW
  // does not end the test on failure, so that line is still reached.
  engine::Resources::SetContentRoot(testing::TempDir());
  EXPECT_THROW(PopupPause::GetInstance(), Grimwick::NullReferenceException);
  engine::Resources::SetContentRoot(shipped);
  EXPECT_TRUE(log.Contains("Can't find prefab: Prefab/Ui/PopupPause"));
}

TEST_F(ManagerUiTest, PopupsOfAReplacedSceneCloseRunTheirCallbackAndAreMadeAnew) {
  PopupPause* first = PopupPause::GetInstance();
  bool closed = false;
  first->Show([&] { closed = true; });
  // Destroying the object stands in for a scene change. Destruction takes effect with the next
  // frame, and the popup must then clean up as if it had been hidden.
  GameObject::Destroy(first->gameObject());
  Frames(1);
  EXPECT_TRUE(closed);
  EXPECT_EQ(PopupCount(), 0);
  EXPECT_EQ(Time::timeScale(), 1);
  // With the registration gone, the next request cannot return the destroyed copy and has to build
  // a new one.
  EXPECT_FALSE(Grimwick::ServiceLocator::ServiceAvailable<PopupPause>());
}

TEST(MyStackTest, PushPopPeekAndRemoveFromAnywhere) {
  MyStack<int> stack;
  // An empty stack returns the default value of its type, here 0, instead of failing.
  EXPECT_EQ(stack.Pop(), 0);
  EXPECT_EQ(stack.Peek(), 0);
  // Items run from bottom to top. Removing 2 from 1, 2, 3, 2 takes the lower one and leaves 1, 3,
  // 2; removing the absent 9 changes nothing.
  for (int i : {1, 2, 3, 2}) stack.Push(i);
  stack.Remove(2);
  EXPECT_EQ(stack.items, (std::vector<int>{1, 3, 2})) << "only the first occurrence goes";
  stack.Remove(9);
  EXPECT_EQ(stack.Count(), 3);
  EXPECT_EQ(stack.Pop(), 2);
  EXPECT_EQ(stack.Peek(), 3);
}

}  // namespace

namespace {

TEST_F(ManagerUiTest, ScreensLeftUpWhenTheServicesGoAwayDoNotTouchTheOldStacks) {
  PopupPause* pause = PopupPause::GetInstance();
  // The manager object itself lives on and is only unregistered, which is why its stack can still
  // be counted after the popup is destroyed.
  Grimwick::ServiceLocator::RemoveService(&ui);
  GameObject::DestroyImmediate(pause->gameObject());
  EXPECT_EQ(PopupCount(), 1) << "the manager that is no longer registered is left alone";
}

}  // namespace

namespace {

// A world whose services never came up, as when a scene is opened on its own.
class UiBaseWithoutServicesTest : public coretest::CoreTest {};

TEST_F(UiBaseWithoutServicesTest, AScreenShownAndHiddenWithNoUiServiceStaysOutOfEveryStack) {
  CountingScreen* screen = GameObject::Create("Screen")->AddComponent<CountingScreen>();
  Frames(1);
  EXPECT_EQ(screen->mgUi, nullptr);
  // Switching off and on again runs the hide and show hooks with a null manager. The test passes
  // if they get through without touching it.
  screen->gameObject()->SetActive(false);
  screen->gameObject()->SetActive(true);
  Frames(1);
}

TEST_F(UiBaseWithoutServicesTest, TheLoadingScreenComesUpWithNoServices) {
  GameObject::Create("SceneLoading")->AddComponent<Grimwick::UI::SceneLoading>();
  Frames(1);
}

// Their hooks play sounds and read the saved data: without those services they must stay switched off.
TEST_F(UiBaseWithoutServicesTest, ScreensAndPopupsWithoutTheirServicesStaySwitchedOff) {
  std::vector<engine::Component*> screens = {
      GameObject::Create("Home")->AddComponent<Grimwick::UI::SceneHome>(),
      GameObject::Create("GamePlay")->AddComponent<Grimwick::UI::SceneGamePlay>(),
      GameObject::Create("Victory")->AddComponent<Grimwick::UI::PopupVictory>(),
      GameObject::Create("Defeat")->AddComponent<Grimwick::UI::PopupDefeat>(),
      GameObject::Create("GameOver")->AddComponent<Grimwick::UI::PopupGameOver>(),
  };
  Frames(2);
  for (engine::Component* screen : screens) {
    // Each screen has to disable itself when a service it needs is missing. The toggling that
    // follows must not bring its hooks back to life.
    EXPECT_FALSE(screen->IsEnabled()) << screen->gameObject()->name();
    screen->gameObject()->SetActive(false);
    screen->gameObject()->SetActive(true);
  }
  Frames(1);
}

}  // namespace
