#pragma once

#include <algorithm>
#include <vector>

namespace Grimwick::UI {

// A stack over a growable list whose top is the last item; unlike std::stack it can drop an item from
// anywhere (a popup closed while another is over it). Pop and Peek of an empty stack give T{}.
template <class T>
class MyStack {
 public:
  std::vector<T> items;

  int Count() const { return static_cast<int>(items.size()); }
  void Push(const T& item) { items.push_back(item); }
  T Pop() {
    if (items.empty()) return T{};
    T top = items.back();
    items.pop_back();
    return top;
  }
  T Peek() const { return items.empty() ? T{} : items.back(); }
  // Removes the first occurrence of `item`, wherever it is; nothing if it is not there.
  void Remove(const T& item) {
    auto it = std::find(items.begin(), items.end(), item);
    if (it != items.end()) items.erase(it);
  }
};

}  // namespace Grimwick::UI
