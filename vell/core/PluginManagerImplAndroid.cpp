#include "vell/core/PluginManagerImplAndroid.h"

#include "engine/native/NativeClass.h"
#include "engine/native/NativeObject.h"

namespace Vell::Internal {

PluginManagerImplAndroid::PluginManagerImplAndroid()
    : _clazz(engine::NativeClass::ForName("com.vell.internal.UnityPluginManager")) {}

void PluginManagerImplAndroid::InitializePlugins(const std::string& version) {
  {
    // Scoped: the player class and the activity are let go before the host starts, error or not.
    auto player = engine::NativeClass::ForName("com.unity3d.player.UnityPlayer");
    auto activity = player->GetStatic("currentActivity").AsObject();
    SetActivity(activity);
  }
  _clazz->CallStatic("initializePlugins", {version});
}

void PluginManagerImplAndroid::AddPlugin(const std::string& name) { _clazz->CallStatic("addPlugin", {name}); }

void PluginManagerImplAndroid::SetActivity(const std::shared_ptr<engine::NativeObject>& activity) {
  _clazz->CallStatic("setActivity", {activity});
}

}  // namespace Vell::Internal
