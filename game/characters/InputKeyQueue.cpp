/*
 * Adds and removes keys in a ring buffer by moving a head index and a count.
 */
#include "game/characters/InputKeyQueue.h"

namespace Grimwick::Controller {

void InputKeyQueue::push_back(InputKey key) {
  if (_size == kCapacity) pop_front();
  // Wraps around: head 30 with 5 keys writes slot 35 % 32 = 3.
  _keys[(_head + _size) % kCapacity] = key;
  ++_size;
}

void InputKeyQueue::pop_front() {
  if (_size == 0) return;
  _head = (_head + 1) % kCapacity;
  --_size;
}

}  // namespace Grimwick::Controller
