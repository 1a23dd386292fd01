#pragma once

#include <cstddef>
#include <map>

namespace GrimwickTools {

// A map with at most `limit` rows; what comes after the last row fits goes to one "other" row. A
// sink's names come from outside: a million different reasons must not mean a million rows.
template <class Key, class Value>
class BoundedTable {
 public:
  explicit BoundedTable(std::size_t limit) : _limit(limit) {}

  Value& operator[](const Key& key) {
    if (auto it = _rows.find(key); it != _rows.end()) return it->second;
    if (_rows.size() < _limit) return _rows[key];
    _overflowed = true;
    return _other;
  }

  const std::map<Key, Value>& Rows() const { return _rows; }
  // The sum of everything that found no row of its own; only meaningful when Overflowed().
  const Value& Other() const { return _other; }
  bool Overflowed() const { return _overflowed; }
  bool Empty() const { return _rows.empty(); }

 private:
  std::size_t _limit;
  std::map<Key, Value> _rows;
  Value _other{};
  bool _overflowed = false;
};

}  // namespace GrimwickTools
