/*
 * Plays a short menu session with a gamepad alone, in a windowed loop, and checks which buttons
 * fired and in what order. The pad is a component of the world under test: its Update counts
 * frames, plugs in the virtual joystick on the first and then sets its buttons from the timetable.
 * The presses come back through SDL as pad input, and the FocusScope says which Button serves the
 * main, cancel and menu actions. Listeners add names to one list, which is compared once the run
 * is over.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/WindowedLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/DriverLeaksIgnored.h"

namespace {

using namespace engine;

// A gamepad plugged in through SDL's virtual joysticks, which the game-controller layer sees as a real
// pad: its buttons are pressed on a timetable, one frame down and one up, from inside the run.
class VirtualPad : public Behaviour {
 public:
  // The button goes down at this frame and up at the next, so two steps for one button need at
  // least two frames between their numbers to count as separate presses.
  struct Step {
    std::int64_t frame;
    SDL_GameControllerButton button;
  };
  explicit VirtualPad(std::vector<Step> steps) : Behaviour(kUpdate), _steps(std::move(steps)) {}
  // Undoes Attach in reverse, closing the handle before its device is detached. The guards cover
  // an attach that did not run or stopped halfway.
  ~VirtualPad() override {
    if (_joystick) SDL_JoystickClose(_joystick);
    if (_device >= 0) SDL_JoystickDetachVirtual(_device);
  }
  bool attached() const { return _joystick != nullptr; }

  void Update() override {
    const std::int64_t frame = ++_frame;
    if (frame == 1) Attach();
    // Without a pad the timetable stays idle, and the test learns of it from attached() after the
    // run.
    if (!_joystick) return;
    for (const Step& step : _steps) {
      if (step.frame == frame) SDL_JoystickSetVirtualButton(_joystick, step.button, 1);
      if (step.frame + 1 == frame) SDL_JoystickSetVirtualButton(_joystick, step.button, 0);
    }
  }

 private:
  void Attach() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Grimwick test pad";
    // A negative index means failure, and _joystick then stays null.
    _device = SDL_JoystickAttachVirtualEx(&desc);
    if (_device >= 0) _joystick = SDL_JoystickOpen(_device);
  }

  std::vector<Step> _steps;
  std::int64_t _frame = 0;
  int _device = -1;
  SDL_Joystick* _joystick = nullptr;
};

TEST(VirtualGamepadWindowedTest, APadAloneMovesTheFocusPressesTheMainActionClosesAndPauses) {
  testsupport::DriverLeaksIgnored driverLeaksIgnored;
  testsupport::UseOffscreenVideoWithoutADisplay();
  // An off-screen window never has the focus, and SDL holds a pad's events back from a window without it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // The reset sits in a destructor because a skip or a fatal check can leave the test early.
  struct HintReset {
    ~HintReset() { SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS); }
  } hintReset;
  World world;
  std::vector<std::string> pressed;
  auto button = [&](const char* name, Vector2 at, Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->position = at;
    rect->size = {200, 80};
    object->AddComponent<Image>();
    auto* b = object->AddComponent<Button>();
    // The list is shared by reference, but name is copied as a bare pointer, so callers must pass
    // text that outlives the button, such as a literal.
    b->AddListener(Callback::From([&pressed, name] { pressed.push_back(name); }));
    return b;
  };
  GameObject* screen = GameObject::Create("Screen");
  screen->AddComponent<RectTransform>();
  Button* play = button("Play", {0, 0}, &screen->transform());
  Button* shop = button("Shop", {300, 0}, &screen->transform());
  Button* back = button("Back", {-500, -300}, &screen->transform());
  Button* pause = button("Pause", {500, -300}, &screen->transform());
  // Keeps Pause out of the focus moves, so its press has to come through menuButton.
  pause->navigable = false;
  auto* scope = screen->AddComponent<FocusScope>();
  scope->firstSelected = play;
  scope->cancelButton = back;
  scope->menuButton = pause;
  (void)shop;

  GameObject* pad = GameObject::Create("Pad");
  // Six presses give four names: the first step to the right makes the focus frame visible on
  // Play, the second moves it to Shop, and neither fires a button. B and Start then reach Back and
  // Pause without any focus move.
  auto* virtualPad = pad->AddComponent<VirtualPad>(std::vector<VirtualPad::Step>{
      {20, SDL_CONTROLLER_BUTTON_A},           // the main action, at once
      {26, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},  // shows the frame where it is
      {32, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
      {38, SDL_CONTROLLER_BUTTON_A},
      {44, SDL_CONTROLLER_BUTTON_B},
      {50, SDL_CONTROLLER_BUTTON_START},
  });

  WindowedOptions options;
  options.window.vsync = false;
  // Leaves ten frames after the last press at 50 for its release and for the listener to run.
  options.maxFrames = 60;
  WindowedLoop loop(options);
  const WindowedResult result = loop.Run(world);
  // Searching backwards from position 0 tests for a prefix. An error that starts with "cannot"
  // skips the test, while any other one fails it below.
  if (!result.ok && result.error.rfind("cannot", 0) == 0) GTEST_SKIP() << result.error;
  ASSERT_TRUE(result.ok) << result.error;
  if (!virtualPad->attached()) GTEST_SKIP() << "no virtual joysticks here: " << SDL_GetError();
  EXPECT_EQ(pressed, (std::vector<std::string>{"Play", "Shop", "Back", "Pause"}));
}

}  // namespace
