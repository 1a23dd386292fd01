/*
 * Holds the typed text and changes it by whole UTF-8 characters, while EventSystem remembers which
 * field is being edited. Press registers the field there, and EndEdit and OnDisable take it off
 * again. Append and Backspace finish in Show, which copies the text to the visible component.
 */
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

namespace {
// Bytes of the form 10xxxxxx continue a character, so a two-byte "é" counts once.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
int Characters(std::string_view text) {
  int count = 0;
  for (char c : text) count += Continuation(c) ? 0 : 1;
  return count;
}
}  // namespace

void InputField::Append(std::string_view utf8) {
  // Room is negative when the text is already over the limit; the loop then adds nothing.
  int room = characterLimit - Characters(text);
  for (std::size_t i = 0; i < utf8.size() && room > 0;) {
    std::size_t next = i + 1;
    while (next < utf8.size() && Continuation(utf8[next])) ++next;
    text.append(utf8.substr(i, next - i));
    --room;
    i = next;
  }
  Show();
}

void InputField::Backspace() {
  while (!text.empty() && Continuation(text.back())) text.pop_back();
  if (!text.empty()) text.pop_back();
  Show();
}

void InputField::EndEdit() {
  if (EventSystem* system = EventSystem::Find(); system && system->Editing() == this) system->BeginEdit(nullptr);
  if (onEndEdit) {
    // The handler gets a copy, so it may call SetText on this field without changing the value it
    // is reading.
    const std::string value = text;
    World::Guard([&] { onEndEdit(value); });
  }
}

void InputField::SetText(const std::string& value) {
  text.clear();
  Append(value);
}

void InputField::OnDisable() {
  // A field disabled in mid-edit stops editing without calling onEndEdit.
  if (EventSystem* system = EventSystem::Find(); system && system->Editing() == this) system->BeginEdit(nullptr);
  Button::OnDisable();
}

void InputField::Show() {
  if (Text* shown = textComponent.Get()) shown->text = text;
}

}  // namespace engine
