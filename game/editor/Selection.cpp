/*
 * Keeps the indices sorted and free of duplicates, which the binary searches here rely on, with
 * the primary stored beside them and ignored while the list is empty.
 */
#include "game/editor/Selection.h"

#include <algorithm>

namespace Grimwick::Editor {

bool Selection::Contains(std::size_t index) const {
  return std::binary_search(_indices.begin(), _indices.end(), index);
}

void Selection::Clear() { _indices.clear(); }

void Selection::Set(std::size_t index) {
  _indices.assign(1, index);
  _primary = index;
}

void Selection::Add(std::size_t index) {
  const auto at = std::lower_bound(_indices.begin(), _indices.end(), index);
  if (at == _indices.end() || *at != index) _indices.insert(at, index);
  _primary = index;
}

void Selection::Assign(const std::vector<std::size_t>& indices) {
  _indices = indices;
  std::sort(_indices.begin(), _indices.end());
  _indices.erase(std::unique(_indices.begin(), _indices.end()), _indices.end());
  // Read from the argument, since sorting has lost the order of picking.
  if (!indices.empty()) _primary = indices.back();
}

// With {1, 4, 7} and a count of 5, {1, 4} remains, and a primary of 7 becomes 4.
void Selection::Limit(std::size_t count) {
  _indices.erase(std::lower_bound(_indices.begin(), _indices.end(), count), _indices.end());
  if (!_indices.empty() && _primary >= count) _primary = _indices.back();
}

void Selection::InsertedAt(std::size_t index) {
  for (std::size_t& selected : _indices) selected += selected >= index ? 1 : 0;
  if (!_indices.empty() && _primary >= index) ++_primary;
}

}  // namespace Grimwick::Editor
