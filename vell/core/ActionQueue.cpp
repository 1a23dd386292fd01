/*
 * Keeps pending actions in a circular array: _head is the oldest, and the next free slot lies
 * _count places on.
 */
#include "vell/core/ActionQueue.h"

#include "engine/core/World.h"

namespace Vell::Internal {

void ActionQueue::Dispatch(Action action) {
  std::lock_guard guard(_lock);
  if (_count == _ring.size()) Grow();
  // With 64 slots, head 62 and count 3, the new action lands in slot 1.
  _ring[(_head + _count) % _ring.size()] = std::move(action);
  ++_count;
}

std::size_t ActionQueue::Drain() {
  std::lock_guard guard(_lock);
  std::size_t ran = 0;
  while (_count > 0) {
    // The action leaves the ring before it runs, since it may call Dispatch and make Grow replace
    // the storage.
    Action action = std::move(_ring[_head]);
    _ring[_head] = nullptr;
    _head = (_head + 1) % _ring.size();
    --_count;
    engine::World::Guard(action);
    ++ran;
  }
  return ran;
}

std::size_t ActionQueue::Size() const {
  std::lock_guard guard(_lock);
  return _count;
}

void ActionQueue::Grow() {
  // Sizes go 64, 128, 256; copying from the oldest on lets _head restart at 0.
  std::vector<Action> bigger(_ring.empty() ? 64 : _ring.size() * 2);
  for (std::size_t i = 0; i < _count; ++i) bigger[i] = std::move(_ring[(_head + i) % _ring.size()]);
  _ring = std::move(bigger);
  _head = 0;
}

}  // namespace Vell::Internal
