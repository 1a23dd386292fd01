/*
 * Drives the phone's vibrator through the native bridge: Init asks the player's current activity
 * for the "vibrator" service and keeps the object, and the other two calls forward to it.
 */
#include "game/audio/Vibrate/ManagerVibrateAndroid.h"

#include "engine/native/NativeClass.h"
#include "engine/native/NativeObject.h"
#include "game/core/NullReferenceException.h"

namespace Grimwick::Vibrate {

void ManagerVibrateAndroid::Init() {
  auto activity =
      engine::NativeClass::ForName("com.unity3d.player.UnityPlayer")->GetStatic("currentActivity").AsObject();
  if (!activity) throw NullReferenceException("ManagerVibrateAndroid.Init: the player has no current activity");
  // The result is not checked here; a null one is caught by the checks in Vibrate and
  // CancelVibrate.
  _vibrator = activity->Call("getSystemService", {"vibrator"}).AsObject();
}

void ManagerVibrateAndroid::Vibrate(std::int64_t milliseconds) {
  if (!_vibrator) throw NullReferenceException("ManagerVibrateAndroid.Vibrate: the vibrator is null (Init not called)");
  _vibrator->Call("vibrate", {milliseconds});
}

void ManagerVibrateAndroid::CancelVibrate() {
  if (!_vibrator) {
    throw NullReferenceException("ManagerVibrateAndroid.CancelVibrate: the vibrator is null (Init not called)");
  }
  _vibrator->Call("cancel");
}

}  // namespace Grimwick::Vibrate
