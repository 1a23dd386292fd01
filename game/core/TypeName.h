#pragma once

#include <string>
#include <typeinfo>

namespace Grimwick {

// The unqualified class name of a type ("ManagerEvents" for Grimwick::Manager::ManagerEvents), as the
// game's messages name types.
std::string UnqualifiedTypeName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
  static const std::string name = UnqualifiedTypeName(typeid(T));
  return name;
}

}  // namespace Grimwick
