/*
 * Keeps the copies of one template and a two-level bit set of the free ones. MarkFree and MarkBusy
 * keep both levels in step, and TakeFree follows the lowest set bits down to the oldest marked
 * copy.
 */
#include "game/core/PoolList.h"

#include <bit>

namespace Grimwick::Manager {

void PoolList::Reserve(std::size_t count) {
  _copies.reserve(count);
  _words.reserve(count / kBits + 1);
  _summary.reserve(count / (kBits * kBits) + 1);
}

std::size_t PoolList::Add(engine::GameObject* copy) {
  const std::size_t index = _copies.size();
  _copies.emplace_back(copy);
  // A new word is needed at every 64th copy: index 64 opens the second one.
  if (index / kBits >= _words.size()) _words.push_back(0);
  if (index / (kBits * kBits) >= _summary.size()) _summary.push_back(0);
  return index;
}

void PoolList::MarkFree(std::size_t index) {
  if (index >= _copies.size()) return;
  // Index 130 is bit 2 of word 2, and word 2 is bit 2 of summary word 0.
  const std::size_t word = index / kBits;
  _words[word] |= std::uint64_t{1} << (index % kBits);
  _summary[word / kBits] |= std::uint64_t{1} << (word % kBits);
}

void PoolList::MarkBusy(std::size_t index) {
  if (index >= _copies.size()) return;
  const std::size_t word = index / kBits;
  _words[word] &= ~(std::uint64_t{1} << (index % kBits));
  // The summary bit may go only when the whole word is empty, or its other free copies would be
  // lost to TakeFree.
  if (_words[word] == 0) _summary[word / kBits] &= ~(std::uint64_t{1} << (word % kBits));
}

engine::GameObject* PoolList::TakeFree() {
  for (std::size_t s = 0; s < _summary.size(); ++s) {
    while (_summary[s] != 0) {
      const std::size_t word = s * kBits + static_cast<std::size_t>(std::countr_zero(_summary[s]));
      const std::size_t index = word * kBits + static_cast<std::size_t>(std::countr_zero(_words[word]));
      // Unmarked before it is checked, so a stale entry drops out and the loop moves on.
      MarkBusy(index);
      engine::GameObject* copy = _copies[index].Get();
      if (copy && !copy->activeSelf()) return copy;
    }
  }
  return nullptr;
}

engine::GameObject* PoolList::FindUnmarked() {
  for (std::size_t i = 0; i < _copies.size(); ++i) {
    engine::GameObject* copy = _copies[i].Get();
    if (copy && !copy->activeSelf()) return copy;
  }
  return nullptr;
}

void PoolList::Clear() {
  _copies.clear();
  _words.clear();
  _summary.clear();
  ++_generation;
}

std::size_t PoolList::Count() const {
  std::size_t live = 0;
  for (const auto& copy : _copies) live += copy ? 1 : 0;
  return live;
}

}  // namespace Grimwick::Manager
