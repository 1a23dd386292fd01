/*
 * Translates between key codes and names with one constant table that both directions scan from
 * the top. From code to name the first row of a code wins, so row order decides which spelling is
 * reported; from name to code any row will do, which is how the other spellings work. No state is
 * kept between calls. The table is separate from the enumeration, so a new KeyCode needs a row
 * here before it can be named or parsed.
 */
#include "engine/input/KeyNames.h"

#include <cctype>

namespace engine {

namespace {

// The views point at string literals, so a name handed out by Name() stays valid for the whole
// run.
struct Entry {
  std::string_view name;
  KeyCode key;
};

// Canonical names first: Name() returns the first entry of a key.
constexpr Entry kNames[] = {
    {"None", KeyCode::None},
    {"A", KeyCode::A}, {"B", KeyCode::B}, {"C", KeyCode::C}, {"D", KeyCode::D}, {"E", KeyCode::E},
    {"F", KeyCode::F}, {"G", KeyCode::G}, {"H", KeyCode::H}, {"I", KeyCode::I}, {"J", KeyCode::J},
    {"K", KeyCode::K}, {"L", KeyCode::L}, {"M", KeyCode::M}, {"N", KeyCode::N}, {"O", KeyCode::O},
    {"P", KeyCode::P}, {"Q", KeyCode::Q}, {"R", KeyCode::R}, {"S", KeyCode::S}, {"T", KeyCode::T},
    {"U", KeyCode::U}, {"V", KeyCode::V}, {"W", KeyCode::W}, {"X", KeyCode::X}, {"Y", KeyCode::Y},
    {"Z", KeyCode::Z},
    {"0", KeyCode::Alpha0}, {"1", KeyCode::Alpha1}, {"2", KeyCode::Alpha2}, {"3", KeyCode::Alpha3},
    {"4", KeyCode::Alpha4}, {"5", KeyCode::Alpha5}, {"6", KeyCode::Alpha6}, {"7", KeyCode::Alpha7},
    {"8", KeyCode::Alpha8}, {"9", KeyCode::Alpha9},
    {"Left", KeyCode::LeftArrow}, {"Right", KeyCode::RightArrow}, {"Up", KeyCode::UpArrow},
    {"Down", KeyCode::DownArrow},
    {"Space", KeyCode::Space}, {"Enter", KeyCode::Enter}, {"Escape", KeyCode::Escape},
    {"Tab", KeyCode::Tab}, {"Backspace", KeyCode::Backspace},
    {"Minus", KeyCode::Minus},
    {"LeftShift", KeyCode::LeftShift}, {"RightShift", KeyCode::RightShift},
    {"LeftControl", KeyCode::LeftControl}, {"RightControl", KeyCode::RightControl},
    {"LeftAlt", KeyCode::LeftAlt}, {"RightAlt", KeyCode::RightAlt},
    {"F1", KeyCode::F1}, {"F2", KeyCode::F2}, {"F3", KeyCode::F3}, {"F4", KeyCode::F4},
    {"F5", KeyCode::F5}, {"F6", KeyCode::F6}, {"F7", KeyCode::F7}, {"F8", KeyCode::F8},
    {"F9", KeyCode::F9}, {"F10", KeyCode::F10}, {"F11", KeyCode::F11}, {"F12", KeyCode::F12},
    {"Mouse0", KeyCode::Mouse0}, {"Mouse1", KeyCode::Mouse1}, {"Mouse2", KeyCode::Mouse2},
    {"WheelUp", KeyCode::WheelUp}, {"WheelDown", KeyCode::WheelDown},
    {"GamepadA", KeyCode::GamepadA}, {"GamepadB", KeyCode::GamepadB},
    {"GamepadX", KeyCode::GamepadX}, {"GamepadY", KeyCode::GamepadY},
    {"GamepadLeftShoulder", KeyCode::GamepadLeftShoulder},
    {"GamepadRightShoulder", KeyCode::GamepadRightShoulder},
    {"GamepadStart", KeyCode::GamepadStart}, {"GamepadBack", KeyCode::GamepadBack},
    {"GamepadLeftStick", KeyCode::GamepadLeftStick}, {"GamepadRightStick", KeyCode::GamepadRightStick},
    {"GamepadDPadUp", KeyCode::GamepadDPadUp}, {"GamepadDPadDown", KeyCode::GamepadDPadDown},
    {"GamepadDPadLeft", KeyCode::GamepadDPadLeft}, {"GamepadDPadRight", KeyCode::GamepadDPadRight},
    // Other spellings people write.
    {"Alpha0", KeyCode::Alpha0}, {"Alpha1", KeyCode::Alpha1}, {"Alpha2", KeyCode::Alpha2},
    {"Alpha3", KeyCode::Alpha3}, {"Alpha4", KeyCode::Alpha4}, {"Alpha5", KeyCode::Alpha5},
    {"Alpha6", KeyCode::Alpha6}, {"Alpha7", KeyCode::Alpha7}, {"Alpha8", KeyCode::Alpha8},
    {"Alpha9", KeyCode::Alpha9},
    {"LeftArrow", KeyCode::LeftArrow}, {"RightArrow", KeyCode::RightArrow},
    {"UpArrow", KeyCode::UpArrow}, {"DownArrow", KeyCode::DownArrow},
    {"Return", KeyCode::Enter}, {"Esc", KeyCode::Escape},
    {"LeftCtrl", KeyCode::LeftControl}, {"RightCtrl", KeyCode::RightControl},
};

// Equal lengths are settled first, which lets the loop index both views with one counter.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values, which a plain char may hold for bytes above 127,
    // hence the casts.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Alpha3 has the rows "3" and "Alpha3"; the first one is met first, so "3" comes back.
std::string_view KeyNames::Name(KeyCode key) {
  for (const Entry& e : kNames) {
    if (e.key == key) return e.name;
  }
  // A value without a row, such as KeyCode::Count, gets the same text as KeyCode::None.
  return "None";
}

// Leaves `key` untouched when nothing matches, so a caller's default survives. "esc" fails on
// "Escape" by length and then matches the later row "Esc".
bool KeyNames::Parse(std::string_view name, KeyCode& key) {
  for (const Entry& e : kNames) {
    // The None row is skipped, so the text "None" is refused like an unknown name: Name() can
    // produce it, but Parse() does not take it back.
    if (e.key != KeyCode::None && EqualsIgnoreCase(e.name, name)) {
      key = e.key;
      return true;
    }
  }
  return false;
}

}  // namespace engine
