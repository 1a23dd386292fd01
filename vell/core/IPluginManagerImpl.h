/*
 * PluginManager starts the host through this interface, then announces plugins to it by name.
 */
#pragma once

#include <string>

namespace Vell::Internal {

class IPluginManagerImpl {
 public:
  virtual ~IPluginManagerImpl() = default;
  virtual void InitializePlugins(const std::string& version) = 0;
  virtual void AddPlugin(const std::string& name) = 0;
};

}  // namespace Vell::Internal
