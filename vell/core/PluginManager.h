#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "vell/core/IPlugin.h"
#include "vell/core/KeyNotFoundException.h"

namespace Vell {

class IMessageBridge;
class ILogger;

namespace Internal {
class IPluginManagerImpl;
}

// The library's entry point and its plugin factory. InitializePlugins starts the native host, the
// bridge, the main-thread hand-over and the platform utilities; each plugin is then made on first
// request, at most once, after the host has been told of it.
class PluginManager {
 public:
  using Factory = std::function<std::shared_ptr<IPlugin>(std::shared_ptr<IMessageBridge>, std::shared_ptr<ILogger>)>;

  // Once, on the main thread, first thing at start-up. Errors of the host come out of here.
  static void InitializePlugins();

  // The plugin of interface T: the same object on every call. An interface without an entry in the
  // plugin table fails with KeyNotFoundException.
  template <class T>
  static std::shared_ptr<T> CreatePlugin() {
    auto plugin = CreatePlugin(std::type_index(typeid(T)));
    return std::dynamic_pointer_cast<T>(plugin);
  }

  // Fills one row of the plugin table (the plugins' own code does, at start-up, in table order).
  template <class T>
  static void SetPluginInfo(std::string name, Factory factory) {
    SetPluginInfo(std::type_index(typeid(T)), std::move(name), std::move(factory));
  }

  static std::shared_ptr<IMessageBridge> Bridge();
  static std::shared_ptr<ILogger> Logger();

  // Forgets the bridge, the plugins and the main-thread set-up, for tests and process restarts; the
  // plugin table stays. The host must have stopped calling in.
  static void Shutdown();

  static constexpr const char* kVersion = "2.7.1";
  static constexpr const char* kLoggerTag = "vellkit";

 private:
  struct PluginInfo {
    std::string name;
    Factory factory;
  };
  struct State;
  static State& GetState();

  static std::shared_ptr<IPlugin> CreatePlugin(std::type_index type);
  static void SetPluginInfo(std::type_index type, std::string name, Factory factory);
};

}  // namespace Vell
