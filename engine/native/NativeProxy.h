#pragma once

#include <string>
#include <string_view>

#include "engine/native/NativeObject.h"

namespace engine {

// A native interface implemented on the engine's side: the native code holds it like any object of
// that interface and calls its methods by name; the calls arrive in Invoke, on whatever thread the
// native code made them.
class NativeProxy : public NativeObject {
 public:
  explicit NativeProxy(std::string interfaceName) : NativeObject(std::move(interfaceName)) {}

  const std::string& InterfaceName() const { return ClassName(); }

  using NativeObject::Call;
  NativeValue Call(std::string_view method, NativeArgs args) final { return Invoke(method, args); }

 protected:
  virtual NativeValue Invoke(std::string_view method, NativeArgs args) = 0;
};

}  // namespace engine
