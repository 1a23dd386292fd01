#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The names an enumeration is written with in data files, in one place per enumeration. A value may
// answer to several names (older content spells some differently); the first name of a value is the one
// it is written and reported with.
template <class E>
class EnumTable {
 public:
  EnumTable(std::initializer_list<std::pair<const char*, E>> names) : _names(names) {}

  // False, leaving `value` alone, for a name the table does not hold.
  bool Find(std::string_view name, E& value) const {
    for (const auto& [n, v] : _names) {
      if (name == n) {
        value = v;
        return true;
      }
    }
    return false;
  }

  // Null for a value no name stands for.
  const char* NameOf(E value) const {
    for (const auto& [n, v] : _names) {
      if (v == value) return n;
    }
    return nullptr;
  }

  // "a, b, c": every name, for an error that says what would have been accepted.
  std::string Known() const {
    std::string known;
    for (const auto& [n, v] : _names) known += known.empty() ? n : std::string(", ") + n;
    return known;
  }

  const std::vector<std::pair<const char*, E>>& Entries() const { return _names; }

 private:
  std::vector<std::pair<const char*, E>> _names;
};

}  // namespace engine
