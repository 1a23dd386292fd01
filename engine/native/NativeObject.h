#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "engine/native/NativeMethod.h"
#include "engine/native/NativeValue.h"

namespace engine {

// An object living on the native side (an activity, a system service), reached by method name. The
// native side builds it with a table of methods; a call of a name it lacks fails like a missing Java
// method would.
class NativeObject {
 public:
  explicit NativeObject(std::string className);
  virtual ~NativeObject() = default;
  NativeObject(const NativeObject&) = delete;
  NativeObject& operator=(const NativeObject&) = delete;

  const std::string& ClassName() const { return _className; }

  virtual NativeValue Call(std::string_view method, NativeArgs args);
  NativeValue Call(std::string_view method, std::initializer_list<NativeValue> args = {}) {
    return Call(method, NativeArgs(args.begin(), args.size()));
  }

  // Set up by the native side before the object is handed out; not for use while calls run.
  void AddMethod(std::string name, NativeMethod method);

 private:
  std::string _className;
  std::map<std::string, NativeMethod, std::less<>> _methods;
};

}  // namespace engine
