#include "host/ActivityObject.h"

#include "host/VibratorService.h"

namespace host {

ActivityObject::ActivityObject(std::shared_ptr<VibratorService> vibrator)
    : NativeObject("com.unity3d.player.UnityPlayerActivity"), _vibrator(std::move(vibrator)) {
  // Like Android, a service the device does not have comes back as null.
  AddMethod("getSystemService", [this](engine::NativeArgs args) -> engine::NativeValue {
    engine::RequireArgCount("Activity.getSystemService", args, 1);
    if (args[0].AsString() == "vibrator") return _vibrator;
    return nullptr;
  });
}

}  // namespace host
