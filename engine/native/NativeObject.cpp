/*
 * Dispatches calls on a native object through its table of methods, where an unknown name throws.
 */
#include "engine/native/NativeObject.h"

#include "engine/native/NativeException.h"

namespace engine {

NativeObject::NativeObject(std::string className) : _className(std::move(className)) {}

NativeValue NativeObject::Call(std::string_view method, NativeArgs args) {
  auto it = _methods.find(method);
  if (it == _methods.end()) {
    throw NativeException("no method " + std::string(method) + " in native class " + _className);
  }
  return it->second(args);
}

// A name added twice keeps the later method, as with static methods.
void NativeObject::AddMethod(std::string name, NativeMethod method) { _methods[std::move(name)] = std::move(method); }

}  // namespace engine
