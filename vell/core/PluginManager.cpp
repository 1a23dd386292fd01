/*
 * Starts the library and creates plugins on demand, keeping everything in one shared state object.
 * InitializePlugins has to run before the first CreatePlugin, which finds the type's table row,
 * announces its name to the host, builds the plugin with the shared bridge and logger, and keeps
 * it for later calls. Shutdown drops all of this except the table, so InitializePlugins can run
 * again afterwards.
 */
#include "vell/core/PluginManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/core/Log.h"
#include "vell/core/MessageBridge.h"
#include "vell/core/Platform.h"
#include "vell/core/PluginManagerImplAndroid.h"
#include "vell/core/PluginTable.h"
#include "vell/core/Runtime/Services/Logger.h"
#include "vell/core/Thread.h"

namespace Vell {

struct PluginManager::State {
  std::map<std::type_index, PluginInfo> pluginInfo;
  std::unique_ptr<Internal::IPluginManagerImpl> impl;
  std::map<std::type_index, std::shared_ptr<IPlugin>> plugins;
  std::shared_ptr<ILogger> logger;
  std::shared_ptr<IMessageBridge> bridge;
  bool filling = false;
};

namespace {
std::string TypeName(std::type_index type) {
  int status = 0;
  // __cxa_demangle returns memory from malloc, hence std::free as the deleter; if it fails, the
  // raw type name is used.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
}  // namespace

PluginManager::State& PluginManager::GetState() {
  // Never deleted, so code running during static destruction can still reach it.
  static State* state = [] {
    auto* created = new State();
    created->filling = true;
    return created;
  }();
  if (state->filling) {
    // The table is filled on first use; rows added by FillPluginTable re-enter here.
    state->filling = false;
    // The flag is already cleared, so the GetState call made for each row returns directly;
    // otherwise this would recurse without end.
    Internal::FillPluginTable();
  }
  return *state;
}

void PluginManager::SetPluginInfo(std::type_index type, std::string name, Factory factory) {
  // A second row for the same type replaces the first; a plugin already created from the old row
  // stays in use.
  GetState().pluginInfo[type] = PluginInfo{std::move(name), std::move(factory)};
}

void PluginManager::InitializePlugins() {
  State& state = GetState();
  state.logger = std::make_shared<Vell::Logger>(kLoggerTag, LogLevel::Verbose);
  if (!state.impl) state.impl = std::make_unique<Internal::PluginManagerImplAndroid>();
  // If this throws on a first start, the bridge is still unset and CreatePlugin refuses with
  // std::logic_error.
  state.impl->InitializePlugins(kVersion);
  state.bridge = std::make_shared<MessageBridge>();
  Thread::Initialize();
  Platform::Initialize(state.bridge);
}

std::shared_ptr<IPlugin> PluginManager::CreatePlugin(std::type_index type) {
  State& state = GetState();
  if (auto it = state.plugins.find(type); it != state.plugins.end()) return it->second;
  auto info = state.pluginInfo.find(type);
  if (info == state.pluginInfo.end()) {
    throw KeyNotFoundException("The given key '" + TypeName(type) + "' was not present in the dictionary.");
  }
  if (!state.impl || !state.bridge) {
    throw std::logic_error("PluginManager.CreatePlugin(" + info->second.name +
                           ") before PluginManager.InitializePlugins");
  }
  // Nothing is stored until the factory returns, so after an exception from either step the next
  // request repeats both, including AddPlugin.
  state.impl->AddPlugin(info->second.name);
  auto plugin = info->second.factory(state.bridge, state.logger);
  state.plugins[type] = plugin;
  return plugin;
}

std::shared_ptr<IMessageBridge> PluginManager::Bridge() { return GetState().bridge; }
std::shared_ptr<ILogger> PluginManager::Logger() { return GetState().logger; }

void PluginManager::Shutdown() {
  State& state = GetState();
  // Only the manager's own references are dropped; a plugin still held elsewhere lives on.
  state.plugins.clear();
  state.bridge.reset();
  state.logger.reset();
  state.impl.reset();
  Thread::Reset();
  Platform::SetImpl(nullptr);
}

}  // namespace Vell
