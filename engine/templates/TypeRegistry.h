#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// The one way data files name code: a type name as written in a template or an animation graph, mapped
// to the factory that builds that type from its record. Each kind of product (components, state
// behaviours) has its own table; the game registers into them once at start-up. A later registration
// under a name replaces the earlier one (tests put their stand-ins under real names).
template <class Product, class... Args>
class TypeRegistry {
 public:
  using Factory = std::function<Product(Args...)>;

  static void Register(const std::string& typeName, Factory factory) { Factories()[typeName] = std::move(factory); }
  static bool Has(const std::string& typeName) { return Factories().contains(typeName); }
  // Every registered name, sorted (an editor's palette, a test that wraps every factory).
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& entry : Factories()) names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    return names;
  }
  // Null for a name nothing was registered under.
  static const Factory* Find(const std::string& typeName) {
    auto it = Factories().find(typeName);
    return it == Factories().end() ? nullptr : &it->second;
  }

 private:
  static std::unordered_map<std::string, Factory>& Factories() {
    static std::unordered_map<std::string, Factory> factories;
    return factories;
  }
};

}  // namespace engine
