/*
 * Drives the host's plugin class through static native calls. Start-up reads the current activity
 * from the player class, passes it to the host and then starts the host with the version; plugin
 * names follow later, one call each.
 */
#include "vell/core/PluginManagerImplAndroid.h"

#include "engine/native/NativeClass.h"
#include "engine/native/NativeObject.h"
#include "wire/NativeClasses.h"

namespace Vell::Internal {

// The class is looked up once and kept for the calls that follow.
PluginManagerImplAndroid::PluginManagerImplAndroid()
    : _clazz(engine::NativeClass::ForName(wire::NativeClasses::kPluginManager)) {}

void PluginManagerImplAndroid::InitializePlugins(const std::string& version) {
  {
    // Scoped: the player class and the activity are let go before the host starts, error or not.
    auto player = engine::NativeClass::ForName(wire::NativeClasses::kPlayer);
    auto activity = player->GetStatic(wire::NativeClasses::kPlayerCurrentActivity).AsObject();
    // An exception here or in the lookups above leaves the host unstarted.
    SetActivity(activity);
  }
  _clazz->CallStatic(wire::NativeClasses::kInitializePlugins, {version});
}

void PluginManagerImplAndroid::AddPlugin(const std::string& name) { _clazz->CallStatic(wire::NativeClasses::kAddPlugin, {name}); }

void PluginManagerImplAndroid::SetActivity(const std::shared_ptr<engine::NativeObject>& activity) {
  _clazz->CallStatic(wire::NativeClasses::kSetActivity, {activity});
}

}  // namespace Vell::Internal
