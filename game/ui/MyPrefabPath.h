#pragma once

#include <map>
#include <string>

namespace Grimwick::UI {

// Where each popup's template lives, by the popup's class name.
class MyPrefabPath {
 public:
  MyPrefabPath() = delete;
  static const std::map<std::string, std::string>& dictionary();
};

}  // namespace Grimwick::UI
