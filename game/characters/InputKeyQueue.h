#pragma once

#include <array>
#include <cstddef>

#include "game/characters/InputKey.h"

namespace Grimwick::Controller {

// The first-in-first-out queue of pressed keys the combos read, in fixed storage so pressing and
// consuming keys never touches the heap during a fight. It holds more keys than any combo reads ahead;
// when a flood of presses fills it anyway, the oldest key is dropped to make room, because the newest
// press is what the player means now.
class InputKeyQueue {
 public:
  static constexpr std::size_t kCapacity = 32;

  bool empty() const { return _size == 0; }
  std::size_t size() const { return _size; }
  // Both ends of an empty queue are Unknown rather than undefined.
  InputKey front() const { return _size ? _keys[_head] : InputKey::Unknown; }
  InputKey back() const { return _size ? _keys[(_head + _size - 1) % kCapacity] : InputKey::Unknown; }

  void push_back(InputKey key);
  // Does nothing on an empty queue.
  void pop_front();
  void clear() { _head = _size = 0; }

 private:
  std::array<InputKey, kCapacity> _keys{};
  std::size_t _head = 0;
  std::size_t _size = 0;
};

}  // namespace Grimwick::Controller
