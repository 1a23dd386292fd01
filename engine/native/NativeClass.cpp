/*
 * Keeps a class's static methods and fields as tables of callables keyed by name, and turns a
 * failed lookup into a NativeException naming the class and the member.
 */
#include "engine/native/NativeClass.h"

#include "engine/native/NativeException.h"
#include "engine/native/NativeRegistry.h"

namespace engine {

NativeClass::NativeClass(std::string name) : _name(std::move(name)) {}

std::shared_ptr<NativeClass> NativeClass::ForName(const std::string& name) {
  // The shared pointer keeps the class alive for the caller even if it is unregistered meanwhile.
  auto found = NativeRegistry::Find(name);
  if (!found) throw NativeException("native class not found: " + name);
  return found;
}

NativeValue NativeClass::CallStatic(std::string_view method, NativeArgs args) const {
  auto it = _methods.find(method);
  if (it == _methods.end()) {
    throw NativeException("no static method " + std::string(method) + " in native class " + _name);
  }
  return it->second(args);
}

NativeValue NativeClass::GetStatic(std::string_view field) const {
  auto it = _fields.find(field);
  if (it == _fields.end()) {
    throw NativeException("no static field " + std::string(field) + " in native class " + _name);
  }
  // The getter runs on every read, so the value is not cached here.
  return it->second();
}

void NativeClass::AddStaticMethod(std::string name, NativeMethod method) {
  // Adding a name again replaces the earlier method.
  _methods[std::move(name)] = std::move(method);
}

void NativeClass::AddStaticField(std::string name, FieldGetter getter) { _fields[std::move(name)] = std::move(getter); }

}  // namespace engine
