#pragma once

#include <memory>
#include <string>

#include "vell/core/IPluginManagerImpl.h"

namespace engine {
class NativeClass;
class NativeObject;
}  // namespace engine

namespace Vell::Internal {

// The plugin host's entry class, "com.vell.internal.UnityPluginManager".
class PluginManagerImplAndroid : public IPluginManagerImpl {
 public:
  // Fails with engine::NativeException when the host's class is not there.
  PluginManagerImplAndroid();

  // Hands the host the engine player's current activity, then starts it with the library version.
  void InitializePlugins(const std::string& version) override;
  void AddPlugin(const std::string& name) override;
  void SetActivity(const std::shared_ptr<engine::NativeObject>& activity);

 private:
  std::shared_ptr<engine::NativeClass> _clazz;
};

}  // namespace Vell::Internal
