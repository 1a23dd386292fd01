#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace engine {

class Text;

// A one-line text entry. Tapping it (or Enter on it while it has the focus) starts editing; typed text
// (any character, "&" and "?" included) and Backspace then change it, and Enter or a tap elsewhere ends
// the edit and hands the text to `onEndEdit`. Text reaches it through the input layer, so scripts type
// with `type`. `characterLimit` counts characters, not bytes.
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
  // Appends typed UTF-8 text, as far as the limit allows; Backspace takes the last character off.
  void Append(std::string_view utf8);
  void Backspace();
  void EndEdit();
  void SetText(const std::string& value);

 protected:
  void OnDisable() override;

 private:
  void Show();
};

}  // namespace engine
