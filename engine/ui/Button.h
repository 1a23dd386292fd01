#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class FieldReader;
class Graphic;

// A screen control that runs its listeners when tapped or clicked, pressed by name from input scripts
// (`tap BtnPlay` presses the button whose object is named BtnPlay), or activated with Enter or the
// gamepad's A while it has the keyboard and gamepad focus. Its graphic looks pressed while the pointer
// holds it down and dimmed while it is not interactable. EventSystem decides which button an input
// reaches; Button only knows how to look and what to run.
class Button : public Behaviour {
 public:
  Button() : Behaviour(0) {}

  bool interactable = true;
  // Whether keyboard and gamepad focus may land on it (on-screen gameplay controls turn it off, so the
  // arrows keep steering the fighter).
  bool navigable = true;
  // A press by the focus (Enter, A) only arms it and a second one runs it, so moving the focus around
  // never spends anything by itself (a card that costs coins). Taps and clicks run it at once.
  bool confirmOnFocus = false;
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.75f, 0.75f, 0.75f, 1};
  Color disabledColor{0.55f, 0.55f, 0.55f, 0.6f};

  // Template fields: "interactable", "navigable", "confirmOnFocus", "targetGraphic" ({"ref": ...}; by default the
  // object's own graphic), "normalColor", "pressedColor", "disabledColor".
  void ReadFields(FieldReader& fields);

  // Listeners run in the order added. Adding one while a click runs takes effect from the next click.
  void AddListener(const Callback& listener);
  void RemoveListener(const Callback& listener);
  void RemoveAllListeners();

  // What a tap does: runs the listeners if the button is interactable and live. Returns whether it ran.
  virtual bool Press();
  // How many presses ran so far: a driver that fed a press sees from it whether the press landed or
  // something over the screen took it.
  std::uint64_t presses() const { return _presses; }
  void SetInteractable(bool value);
  void SetPressedLook(bool pressed);

  // The button's rectangle on screen (its graphic's, or the screen's without one).
  Rect ScreenRect() const;

  // Every live button, in the order they became live.
  static const std::vector<Button*>& Live();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void ApplyLook();

 private:
  std::vector<Callback> _listeners;
  bool _pressed = false;
  std::uint64_t _presses = 0;
};

}  // namespace engine
