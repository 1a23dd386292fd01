#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Button;
class FieldReader;
class GameObject;

// A screen as the keyboard and gamepad see it: the buttons below it take the focus only while it is the
// top-most live scope (the highest canvas, the latest shown among equals), so a screen covered by a popup
// (or by anything else that brings up a scope of its own) keeps its focus to itself until it is on top
// again. Buttons outside every scope (an overlay such as a top bar) are shared by whichever scope is on
// top. When a scope comes to the top the focus goes to the button it had last, else to `firstSelected`.
class FocusScope : public Component {
 public:
  // The screen's main action: where the focus starts. Without one, the first button in reading order.
  Ref<Button> firstSelected;
  // Pressed by Escape and the gamepad's B, as a phone's back button would (a popup's close).
  Ref<Button> cancelButton;
  // Pressed by Escape (when there is no cancel), P and the gamepad's Start (a level's pause).
  Ref<Button> menuButton;

  // Template fields: "firstSelected", "cancelButton", "menuButton" (Buttons).
  void ReadFields(FieldReader& fields);

  // The top-most live scope, or null.
  static FocusScope* Top();
  // The nearest scope at or above `object`, or null.
  static FocusScope* Around(const GameObject* object);

  // The focus the scope had when it last lost the top (kept by EventSystem).
  Ref<Button> lastFocused;
  // Counts up each time the scope becomes live, so a popup shown again is seen as new.
  std::uint64_t shownSequence() const { return _sequence; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t _sequence = 0;
};

}  // namespace engine
