#pragma once

#include <string_view>

#include "engine/input/KeyCode.h"

namespace engine {

// The names scripts and configuration use for keys: "Right", "Space", "J", "3", "GamepadA". Lookup
// ignores case, and a few common spellings are accepted ("Left" and "LeftArrow", "Return" and "Enter").
class KeyNames {
 public:
  // The canonical name; "None" for KeyCode::None and anything out of range.
  static std::string_view Name(KeyCode key);
  // False when no key has that name.
  static bool Parse(std::string_view name, KeyCode& key);
};

}  // namespace engine
