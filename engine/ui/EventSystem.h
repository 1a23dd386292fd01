#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/IDrawable.h"

namespace engine {

class Button;
class FocusScope;
class Graphic;
class InputField;
class ScrollList;

// Routes each frame's input to the screen controls. Taps and clicks go to the top-most graphic under
// them that takes taps, and from it to its button; so does a finger lifted from a touch screen (other
// than the one the window system already clicks with) unless it began on an aim stick. A named tap
// presses the top-most live button of that name, as a player tapping it would, so a button hidden
// under a popup is not reached. Arrows and the gamepad's d-pad move a visible focus between the buttons a
// player can reach on the top-most screen (FocusScope), Tab and Shift+Tab walk them in reading order and
// wrap; Enter or the gamepad's A presses it (twice for a button that asks for it). Escape and B press the
// top screen's back button, Escape, P and Start its menu button. One lives per run (Ensure makes it on
// the first button).
class EventSystem : public Behaviour, public IDrawable {
 public:
  EventSystem() : Behaviour(kUpdate) {}

  // The run's event system, made (and kept across scene loads) if there is none yet.
  static EventSystem* Ensure();
  static EventSystem* Find();

  // The top-most tap-taking graphic at a screen point, or null.
  static Graphic* RaycastGraphic(Vector2 point);
  // The button a tap at `point` reaches, or null (nothing there, or something that is not a button).
  static Button* ButtonAt(Vector2 point);
  // Whether a tap on the button's centre reaches it.
  static bool Reachable(const Button* button);

  // Something over the whole screen that takes every tap itself (a platform's full-screen ad): while
  // `covered` says so, no tap, click, touch, named tap or key reaches the screen controls, as on a phone
  // where the ad lies above the game. Null removes it.
  static void SetScreenCover(std::function<bool()> covered);
  static bool ScreenCovered();

  Button* Focused() const { return _focused.Get(); }
  void SetFocus(Button* button);
  InputField* Editing() const { return _editing.Get(); }
  // Null ends editing without submitting.
  void BeginEdit(InputField* field);

  // ---- IDrawable: the focus frame ----
  const std::string& SortingLayerName() const override;
  int SortingOrder() const override { return 1 << 30; }
  void Draw(RenderContext& context) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void HandlePointer(Input& input);
  void HandleFingers(const Input& input);
  void HandleNamedTaps(Input& input);
  bool HandleEditing(Input& input);
  void FollowTopScope();
  void HandleNavigation(Input& input);
  void Move(Vector2 direction);
  void Step(int by);
  void CollectInReadingOrder();
  void Activate(Button* button);

  Ref<Button> _focused;
  Ref<Button> _armed;  // a confirm-on-focus button pressed once
  Ref<FocusScope> _topScope;
  std::uint64_t _topSequence = 0;
  std::vector<Button*> _order;  // reused by Tab and the first move
  Ref<Button> _pointerPressed;
  Ref<InputField> _editing;
  Ref<ScrollList> _dragList;
  Vector2 _dragFrom;
  bool _dragging = false;
  bool _stickPress = false;
  // Fingers other than the pointer's, from touch to lift: those that began on a stick (or on a screen
  // cover) never tap.
  struct FingerPress {
    std::int64_t finger = 0;
    bool onStick = false;
  };
  std::array<FingerPress, Input::kMaxTouches> _fingers{};
  std::size_t _fingerCount = 0;
  bool _focusVisible = false;
};

}  // namespace engine
