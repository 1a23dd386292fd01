#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Grimwick::Manager {

// Every copy made from one template, in order of creation, with the set of those known to be free.
// Copies report being switched off themselves (PooledCopy), so finding the oldest free one reads two
// machine words instead of walking the list and asking every copy.
class PoolList {
 public:
  // Up to this many copies are found in constant time; beyond it the summary grows a word per 4096.
  static constexpr std::size_t kBits = 64;

  std::size_t Add(engine::GameObject* copy);
  void MarkFree(std::size_t index);
  void MarkBusy(std::size_t index);
  // The oldest copy that is free (switched off, still there), or null; what it finds stale on the way
  // (destroyed, or switched on again by someone else) it forgets.
  engine::GameObject* TakeFree();
  // The slow way, for copies switched off while their parent was (they could not say): walks the list.
  engine::GameObject* FindUnmarked();
  // Forgets every copy; what they report afterwards belongs to an earlier round and is ignored.
  void Clear();

  std::uint32_t generation() const { return _generation; }
  // Copies that still exist.
  std::size_t Count() const;
  // Copies made in this round, including any destroyed since.
  std::size_t Size() const { return _copies.size(); }
  void Reserve(std::size_t count);

 private:
  bool Free(std::size_t index) const { return (_words[index / kBits] >> (index % kBits)) & 1u; }

  std::vector<engine::Ref<engine::GameObject>> _copies;
  std::vector<std::uint64_t> _words;    // bit i: copy i is free
  std::vector<std::uint64_t> _summary;  // bit w: _words[w] has a free copy
  std::uint32_t _generation = 0;
};

}  // namespace Grimwick::Manager
