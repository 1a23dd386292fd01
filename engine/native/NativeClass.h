#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/native/NativeMethod.h"
#include "engine/native/NativeValue.h"

namespace engine {

// A named native class with static methods and static fields: the shape through which the engine
// reaches platform code ("com.vell.internal.UnityMessageBridge" and friends). The native side fills
// the class and registers it; the engine's side looks it up by name and calls it.
class NativeClass {
 public:
  using FieldGetter = std::function<NativeValue()>;

  explicit NativeClass(std::string name);

  // The registered class of that name; fails with NativeException when none is, as looking up a Java
  // class that is not on the class path does.
  static std::shared_ptr<NativeClass> ForName(const std::string& name);

  const std::string& Name() const { return _name; }

  NativeValue CallStatic(std::string_view method, NativeArgs args) const;
  NativeValue CallStatic(std::string_view method, std::initializer_list<NativeValue> args = {}) const {
    return CallStatic(method, NativeArgs(args.begin(), args.size()));
  }
  NativeValue GetStatic(std::string_view field) const;

  // Filled by the native side before registration; the tables are read-only afterwards, so calls from
  // several threads need no lock.
  void AddStaticMethod(std::string name, NativeMethod method);
  void AddStaticField(std::string name, FieldGetter getter);

 private:
  std::string _name;
  std::map<std::string, NativeMethod, std::less<>> _methods;
  std::map<std::string, FieldGetter, std::less<>> _fields;
};

}  // namespace engine
