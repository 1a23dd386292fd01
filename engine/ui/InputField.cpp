#include "engine/ui/InputField.h"

#include "engine/core/World.h"
#include "engine/templates/FieldReader.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

void InputField::ReadFields(FieldReader& fields) {
  Button::ReadFields(fields);
  fields.ReadComponent("textComponent", textComponent);
  fields.Read("text", text);
  fields.Read("characterLimit", characterLimit);
  if (characterLimit < 1) characterLimit = 1;
}

bool InputField::Press() {
  if (!interactable || !IsActiveAndEnabled()) return false;
  EventSystem::Ensure()->BeginEdit(this);
  return true;
}

bool InputField::IsEditing() const {
  const EventSystem* system = EventSystem::Find();
  return system && system->Editing() == this;
}

bool InputField::TypeKey(KeyCode key, bool shifted) {
  char c = 0;
  if (key >= KeyCode::A && key <= KeyCode::Z) {
    c = static_cast<char>((shifted ? 'A' : 'a') + (static_cast<int>(key) - static_cast<int>(KeyCode::A)));
  } else if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) {
    c = static_cast<char>('0' + (static_cast<int>(key) - static_cast<int>(KeyCode::Alpha0)));
  } else if (key == KeyCode::Minus) {
    c = '-';
  } else if (key == KeyCode::Space) {
    c = ' ';
  } else if (key == KeyCode::Backspace) {
    if (!text.empty()) text.pop_back();
    Show();
    return true;
  } else {
    return false;
  }
  if (static_cast<int>(text.size()) < characterLimit) text.push_back(c);
  Show();
  return true;
}

void InputField::EndEdit() {
  if (EventSystem* system = EventSystem::Find(); system && system->Editing() == this) system->BeginEdit(nullptr);
  if (onEndEdit) {
    const std::string value = text;
    World::Guard([&] { onEndEdit(value); });
  }
}

void InputField::SetText(const std::string& value) {
  text = value.size() > static_cast<std::size_t>(characterLimit) ? value.substr(0, characterLimit) : value;
  Show();
}

void InputField::OnDisable() {
  if (EventSystem* system = EventSystem::Find(); system && system->Editing() == this) system->BeginEdit(nullptr);
  Button::OnDisable();
}

void InputField::Show() {
  if (Text* shown = textComponent.Get()) shown->text = text;
}

}  // namespace engine
