/*
 * Drives the UI through a real World: a test builds controls, feeds keys, taps, pointer moves or
 * text to world.input(), runs frames in which the input is handled, and checks what reacted.
 * Buttons from MakeButton append their name to one shared list, which shows both what was pressed
 * and in what order. FocusScopeTest and ScrollListTest inherit these helpers; the first adds
 * stacked screens that compete for the focus, the second a row of cards wider than its viewport.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// Buttons laid out on the 1280 × 720 headless screen; each press is written down by name.
class EventSystemTest : public ::testing::Test {
 protected:
  EventSystemTest() { Screen::SetSize(1280, 720); }

  // The position is the offset of the button's middle from the middle of the screen, with y
  // growing downwards: {0, 200} on the 1280 by 720 screen lands at (640, 560). A button made later
  // lies above those made before it.
  Button* MakeButton(const std::string& name, Vector2 position, Vector2 size = {200, 80}) {
    GameObject* object = GameObject::Create(name);
    auto* rect = object->AddComponent<RectTransform>();
    rect->position = position;
    rect->size = size;
    object->AddComponent<Image>();
    auto* button = object->AddComponent<Button>();
    button->AddListener(Callback::From([this, name] { pressed.push_back(name); }));
    return button;
  }
  // A full-screen graphic that takes taps, as a popup's dimmed backdrop does.
  GameObject* MakeBlocker() {
    GameObject* object = GameObject::Create("Blocker");
    auto* rect = object->AddComponent<RectTransform>();
    // Anchors at opposite corners with a zero size stretch the graphic to exactly its parent's
    // area.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->size = {0, 0};
    object->AddComponent<Image>();
    return object;
  }
  void Frame() { world.Frame(1.0 / 60.0); }
  // Press and release both go in before the same frame, so a key struck faster than a frame must
  // still count. A second frame passes before the test looks at the result.
  void Key(KeyCode key) {
    world.input().FeedKey(key, true);
    world.input().FeedKey(key, false);
    Frame();
    Frame();
  }
  void TapAt(Vector2 p) {
    world.input().FeedTap(p);
    Frame();
  }
  void TapNamed(const std::string& name) {
    world.input().FeedNamedTap(name);
    Frame();
  }

  World world;
  std::vector<std::string> pressed;
};

TEST_F(EventSystemTest, TapsReachTheTopMostControlOnlyAndNotWhatAPopupCovers) {
  MakeButton("Play", {0, 0});
  Frame();
  TapAt({640, 360});
  TapNamed("Play");
  EXPECT_EQ(pressed, (std::vector<std::string>{"Play", "Play"}));

  // Made after Play and before Ok, so it covers the first and lies under the second. Ok spans y
  // 520 to 600, so the tap at (640, 360) meets only the backdrop.
  GameObject* blocker = MakeBlocker();
  MakeButton("Ok", {0, 200});
  Frame();
  TapAt({640, 360});
  TapNamed("Play");
  TapAt({640, 560});
  EXPECT_EQ(pressed, (std::vector<std::string>{"Play", "Play", "Ok"})) << "Play lies under the backdrop";

  blocker->SetActive(false);
  Frame();
  TapAt({640, 360});
  EXPECT_EQ(pressed.back(), "Play");
}

TEST_F(EventSystemTest, ANamedTapNoButtonTakesIsLeftForOthers) {
  MakeButton("Play", {0, 0});
  Frame();
  world.input().FeedNamedTap("CloseAd");
  Frame();
  // True means the tap is still in the input after a frame in which no button answered to its
  // name.
  EXPECT_TRUE(world.input().ConsumeTap("CloseAd"));
  EXPECT_TRUE(pressed.empty());
}

TEST_F(EventSystemTest, ADisabledButtonLooksDimmedAndDoesNothing) {
  Button* button = MakeButton("Buy", {0, 0});
  button->SetInteractable(false);
  Frame();
  TapNamed("Buy");
  TapAt({640, 360});
  EXPECT_TRUE(pressed.empty());
  EXPECT_EQ(button->targetGraphic->tint, button->disabledColor);
  button->SetInteractable(true);
  EXPECT_EQ(button->targetGraphic->tint, button->normalColor);
}

TEST_F(EventSystemTest, ThePointerHeldDownShowsThePressedLookAndTheReleaseTaps) {
  Button* button = MakeButton("Play", {0, 0});
  Frame();
  world.input().FeedPointerButton(true, {640, 360});
  Frame();
  EXPECT_EQ(button->targetGraphic->tint, button->pressedColor);
  EXPECT_TRUE(pressed.empty()) << "a press alone is not a click";
  // Release and tap are fed as two inputs, yet the list must hold exactly one entry: together they
  // make one click.
  world.input().FeedPointerButton(false, {640, 360});
  world.input().FeedTap({640, 360});
  Frame();
  EXPECT_EQ(button->targetGraphic->tint, button->normalColor);
  EXPECT_EQ(pressed, std::vector<std::string>{"Play"});
}

TEST_F(EventSystemTest, KeysAndTheGamepadMoveAVisibleFocusAndPressIt) {
  MakeButton("Left", {-300, 0});
  MakeButton("Middle", {0, 0});
  MakeButton("Right", {300, 0});
  MakeButton("Below", {0, 200});
  Button* steering = MakeButton("Joystick", {0, -250});
  steering->navigable = false;
  Frame();
  EventSystem* system = EventSystem::Find();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->Focused(), nullptr);

  Key(KeyCode::RightArrow);  // the first move only shows the focus
  ASSERT_NE(system->Focused(), nullptr);
  EXPECT_EQ(system->Focused()->gameObject()->name(), "Left");
  Key(KeyCode::RightArrow);
  EXPECT_EQ(system->Focused()->gameObject()->name(), "Middle");
  Key(KeyCode::GamepadDPadDown);
  EXPECT_EQ(system->Focused()->gameObject()->name(), "Below");
  // The first Up goes from Below to Middle. The second has only the Joystick above it, which is
  // not navigable, so the focus stays where it is.
  Key(KeyCode::UpArrow);
  Key(KeyCode::UpArrow);
  EXPECT_EQ(system->Focused()->gameObject()->name(), "Middle") << "the non-navigable control is skipped";
  Key(KeyCode::GamepadDPadRight);
  Key(KeyCode::GamepadA);
  Key(KeyCode::LeftArrow);
  Key(KeyCode::Enter);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Right", "Middle"}));
}

TEST_F(EventSystemTest, TabWalksEveryControlInReadingOrderAndWrapsShiftTabWalksBack) {
  // Made out of reading order: the walk follows the screen, not the order they came up in.
  MakeButton("BottomRight", {300, 200});
  // Controls that overlap in height count as one row, read from left to right. Sorted by y alone,
  // TopRight at -200 would come before TopLeft at -190, and BottomRight at 200 before BottomLeft
  // at 210.
  MakeButton("TopRight", {300, -200}, {200, 60});
  MakeButton("BottomLeft", {-300, 210});
  MakeButton("TopLeft", {-300, -190}, {200, 100});
  MakeButton("Middle", {0, 0});
  Frame();
  EventSystem* system = EventSystem::Find();
  Key(KeyCode::Tab);  // shows the focus
  std::vector<std::string> walk;
  // Each name is noted before the Tab, so six rounds over five buttons show the wrap. The last Tab
  // moves on to TopRight, which is where the walk back with Shift held begins.
  for (int i = 0; i < 6; ++i) {
    walk.push_back(system->Focused()->gameObject()->name());
    Key(KeyCode::Tab);
  }
  EXPECT_EQ(walk, (std::vector<std::string>{"TopLeft", "TopRight", "Middle", "BottomLeft", "BottomRight", "TopLeft"}));
  world.input().FeedKey(KeyCode::LeftShift, true);
  Key(KeyCode::Tab);
  EXPECT_EQ(system->Focused()->gameObject()->name(), "TopLeft") << "the last Tab above came back to the first";
  Key(KeyCode::Tab);
  EXPECT_EQ(system->Focused()->gameObject()->name(), "BottomRight") << "Shift+Tab wraps backwards";
  Key(KeyCode::Tab);
  EXPECT_EQ(system->Focused()->gameObject()->name(), "BottomLeft");
  world.input().FeedKey(KeyCode::LeftShift, false);
  Frame();
  EXPECT_TRUE(pressed.empty());
}

// A screen and a popup over it, each a FocusScope, as the game's screens are.
class FocusScopeTest : public EventSystemTest {
 protected:
  // A button belongs to a screen through its parent, so those listed are moved under the new root,
  // and one left out is shared by the screens. The first, cancel and menu buttons may be null, for
  // a screen without that action.
  FocusScope* MakeScreen(const std::string& name, Button* first, Button* cancel, Button* menu,
                         const std::vector<Button*>& buttons) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<RectTransform>();
    for (Button* b : buttons) b->gameObject()->transform().SetParent(&root->transform(), false);
    auto* scope = root->AddComponent<FocusScope>();
    scope->firstSelected = first;
    scope->cancelButton = cancel;
    scope->menuButton = menu;
    return scope;
  }
  std::string FocusedName() {
    Button* focused = EventSystem::Find()->Focused();
    // An empty name stands for no focus, so a comparison fails instead of reading through a null
    // pointer.
    return focused ? focused->gameObject()->name() : "";
  }
};

TEST_F(FocusScopeTest, TheTopScreenTakesTheFocusOnItsMainActionAndTheKeysPressItsBackAndMenu) {
  Button* close = MakeButton("Close", {-500, -300}, {80, 80});
  Button* pause = MakeButton("Pause", {500, -300}, {80, 80});
  pause->navigable = false;
  Button* play = MakeButton("Play", {0, 100});
  Button* shop = MakeButton("Shop", {300, 100});
  Button* shared = MakeButton("TopBarPlus", {0, -320}, {80, 60});  // outside every scope: an overlay
  (void)shared;
  // No main action is given, and TopBarPlus lies higher up than Shop; the focus must still start
  // on Shop, because the screen's own controls come before shared ones.
  FocusScope* screen = MakeScreen("Screen", nullptr, nullptr, pause, {pause, shop});
  Frame();
  Key(KeyCode::RightArrow);
  EXPECT_EQ(FocusedName(), "Shop") << "without a main action: the screen's first control in reading order";
  // Pause is not navigable, yet the menu key presses it: the flag limits where the focus can go,
  // not what a key bound to the button does.
  Key(KeyCode::P);
  Key(KeyCode::GamepadB);  // no back on this screen: nothing
  EXPECT_EQ(pressed, (std::vector<std::string>{"Pause"}));

  GameObject* popup = MakeScreen("Popup", play, close, nullptr, {close, play})->gameObject();
  Frame();
  EXPECT_EQ(FocusedName(), "Play") << "not the close in the corner";
  Key(KeyCode::RightArrow);
  EXPECT_EQ(FocusedName(), "Play") << "Shop belongs to the screen under the popup";
  Key(KeyCode::GamepadStart);  // the popup has no menu button, and the one below is not reached
  // Close only writes down its name here, so the popup stays open and answers both back keys.
  Key(KeyCode::Escape);
  Key(KeyCode::GamepadB);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Pause", "Close", "Close"}));

  popup->SetActive(false);
  Frame();
  Key(KeyCode::UpArrow);
  EXPECT_EQ(FocusedName(), "TopBarPlus") << "an overlay's control is shared by the top screen";
  popup->SetActive(true);
  Frame();
  popup->SetActive(false);
  Frame();
  EXPECT_EQ(FocusedName(), "TopBarPlus") << "back on the shared control it had";
  Key(KeyCode::Escape);  // no back: Escape is the menu
  EXPECT_EQ(pressed.back(), "Pause");
  popup->SetActive(true);
  Frame();
  EXPECT_EQ(FocusedName(), "Play") << "a popup shown again starts on its main action";
  (void)screen;
}

TEST_F(FocusScopeTest, TheFocusFrameIsNotOnAScreenThatAPopupCovers) {
  Button* play = MakeButton("Play", {0, 0});
  MakeScreen("Screen", play, nullptr, nullptr, {play});
  Frame();
  Key(KeyCode::Enter);
  EXPECT_EQ(pressed, std::vector<std::string>{"Play"}) << "Enter presses the main action at once";
  EXPECT_EQ(FocusedName(), "Play");
  // A cover without buttons of its own (an ad, a splash) still takes the top.
  GameObject* cover = MakeScreen("Cover", nullptr, nullptr, nullptr, {})->gameObject();
  Frame();
  Key(KeyCode::Enter);
  EXPECT_EQ(pressed.size(), 1u) << "the covered screen's button is not pressed by its focus";
  // Hiding the cover gives the focus back to Play, so the next Enter presses it without a move
  // first.
  cover->SetActive(false);
  Frame();
  Key(KeyCode::Enter);
  EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(EventSystemTest, AButtonThatSpendsTakesASecondPressFromTheFocusButOneTap) {
  Button* play = MakeButton("Play", {0, -150});
  Button* buy = MakeButton("Unlock", {0, 150});
  buy->confirmOnFocus = true;
  (void)play;
  Frame();
  // The first Down shows the focus on Play, the second moves it to Unlock.
  Key(KeyCode::GamepadDPadDown);
  Key(KeyCode::GamepadDPadDown);
  EXPECT_EQ(EventSystem::Find()->Focused(), buy);
  Key(KeyCode::GamepadA);
  EXPECT_TRUE(pressed.empty()) << "the first press only arms it";
  Key(KeyCode::GamepadDPadUp);
  Key(KeyCode::GamepadDPadDown);
  // Had the arming survived the move up and back, this press would already go through.
  Key(KeyCode::GamepadA);
  EXPECT_TRUE(pressed.empty()) << "moving away disarms it";
  Key(KeyCode::GamepadA);
  EXPECT_EQ(pressed, std::vector<std::string>{"Unlock"});
  TapNamed("Unlock");
  EXPECT_EQ(pressed.size(), 2u) << "a tap is a deliberate press";
}

TEST_F(EventSystemTest, AnInputFieldTakesTypedTextAndHandsItOverOnEnter) {
  GameObject* object = GameObject::Create("InputCoin");
  object->AddComponent<RectTransform>()->size = {300, 60};
  object->AddComponent<Image>();
  auto* shown = object->AddComponent<Text>();
  auto* field = object->AddComponent<InputField>();
  field->textComponent = shown;
  field->characterLimit = 4;
  std::vector<std::string> submitted;
  field->onEndEdit = [&](const std::string& text) { submitted.push_back(text); };
  Frame();
  TapNamed("InputCoin");
  EXPECT_TRUE(field->IsEditing());
  world.input().FeedText("-4");
  Frame();
  // After -4 there is room for two characters: the 2 and the accented letter, one character in two
  // bytes, fill it, and the 7 is dropped. The literal is split because a hex escape takes in every
  // hex digit that follows, so the 7 would become part of the escape before it.
  world.input().FeedText(
      "2\xC3\xA9"
      "7\x01\xFF");  // a control character and a stray byte are dropped
  Frame();
  EXPECT_EQ(shown->text, "-42\xC3\xA9") << "the limit counts characters";
  Key(KeyCode::Backspace);
  EXPECT_EQ(shown->text, "-42") << "a whole character goes";
  // Three characters stand, so the & fits and the ? goes over the limit of 4.
  world.input().FeedText("&?");
  Frame();
  EXPECT_EQ(shown->text, "-42&");
  Key(KeyCode::Enter);
  EXPECT_FALSE(field->IsEditing());
  EXPECT_EQ(submitted, std::vector<std::string>{"-42&"});
  world.input().FeedText("1");
  Frame();
  EXPECT_EQ(field->text, "-42&") << "text does not reach a field no longer edited";
}

}  // namespace

#include "engine/ui/ScrollList.h"

namespace {

// Six 200-wide cards in a 500-wide viewport: two and a half show.
class ScrollListTest : public EventSystemTest {
 protected:
  ScrollListTest() {
    GameObject* viewport = GameObject::Create("Cards");
    viewport->AddComponent<RectTransform>()->size = {500, 200};
    viewport->AddComponent<Image>();
    GameObject* content = GameObject::Create("Content", &viewport->transform());
    auto* row = content->AddComponent<RectTransform>();
    // Anchor and pivot sit at the left edge, halfway down, so that positions count from the left
    // side of the viewport. The cards get the same below, which puts the left edge of Card3 at 10
    // + 3 * 200 = 610 in the row.
    row->anchorMin = row->anchorMax = row->pivot = {0, 0.5f};
    row->size = {1200, 200};
    for (int i = 0; i < 6; ++i) {
      Button* card = MakeButton("Card" + std::to_string(i), {0, 0}, {180, 180});
      card->gameObject()->transform().SetParent(&content->transform(), false);
      auto* rect = card->gameObject()->GetComponent<RectTransform>();
      rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0.5f};
      rect->position = {10.0f + 200.0f * static_cast<float>(i), 0};
    }
    list = viewport->AddComponent<ScrollList>();
    list->content = row;
    Frame();
  }
  ScrollList* list = nullptr;
};

TEST_F(ScrollListTest, CardsOutsideTheViewAreNotTappableUntilScrolledIn) {
  // The viewport spans x 390..890; Card3 starts at 390 + 610.
  TapNamed("Card3");
  // The middle of Card3, which spans x 1000 to 1180: on the screen, but outside the viewport.
  TapAt({1090, 360});
  EXPECT_TRUE(pressed.empty());
  list->SetOffset(500);
  Frame();
  TapNamed("Card3");
  EXPECT_EQ(pressed, std::vector<std::string>{"Card3"});
  // Content 1200 wide less a view 500 wide leaves 700 as the largest offset.
  list->SetOffset(5000);
  EXPECT_FLOAT_EQ(list->offset(), 700) << "no further than the content goes";
}

TEST_F(ScrollListTest, ADragScrollsAndIsNotATap) {
  world.input().FeedPointerButton(true, {700, 360});
  Frame();
  world.input().FeedPointerMove({500, 360});
  Frame();
  // The pointer went 200 to the left, so the offset becomes 200. Card1 then spans x 400 to 580,
  // and the tap at 500 would press it if the drag did not rule that out.
  world.input().FeedPointerButton(false, {500, 360});
  world.input().FeedTap({500, 360});
  Frame();
  EXPECT_FLOAT_EQ(list->offset(), 200);
  EXPECT_TRUE(pressed.empty());
}

TEST_F(ScrollListTest, TheFocusScrollsTheFocusedCardIntoView) {
  // This shows the focus on Card0, so four more moves end on Card4.
  Key(KeyCode::RightArrow);
  for (int i = 0; i < 4; ++i) Key(KeyCode::RightArrow);
  ASSERT_NE(EventSystem::Find()->Focused(), nullptr);
  EXPECT_EQ(EventSystem::Find()->Focused()->gameObject()->name(), "Card4");
  Key(KeyCode::Enter);
  EXPECT_EQ(pressed, std::vector<std::string>{"Card4"});
  // Card4 starts at 810 in the row, past the 500 that show at first, so it comes into view only by
  // scrolling.
  EXPECT_GT(list->offset(), 0);
}

}  // namespace
