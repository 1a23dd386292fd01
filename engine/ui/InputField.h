#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"

namespace engine {

class Text;

// A one-line text entry. Tapping it (or Enter on it while it has the focus) starts editing; letters,
// digits, minus and Backspace then change the text, and Enter or a tap elsewhere ends the edit and
// hands the text to `onEndEdit`. Keys reach it through the input layer, so scripts type with `press`.
class InputField : public Button {
 public:
  Ref<Text> textComponent;
  std::string text;
  int characterLimit = 16;
  std::function<void(const std::string&)> onEndEdit;

  // Template fields: "textComponent" ({"ref": ...}), "text", "characterLimit", and Button's.
  void ReadFields(FieldReader& fields);

  bool Press() override;
  bool IsEditing() const;
  // Applies one key while editing; returns whether the key was the field's.
  bool TypeKey(KeyCode key, bool shifted);
  void EndEdit();
  void SetText(const std::string& value);

 protected:
  void OnDisable() override;

 private:
  void Show();
};

}  // namespace engine
