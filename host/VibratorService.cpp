/*
 * Answers vibrate and cancel calls arriving through the native object interface, adding each
 * accepted request to a list guarded by a mutex.
 */
#include "host/VibratorService.h"

#include "engine/core/Log.h"
#include "engine/native/NativeException.h"

namespace host {

VibratorService::VibratorService() : NativeObject("android.os.Vibrator") {
  AddMethod("vibrate", [this](engine::NativeArgs args) {
    engine::RequireArgCount("Vibrator.vibrate", args, 1);
    std::int64_t ms = args[0].AsLong();
    // Zero passes and is recorded; a negative duration throws before Record, so it never reaches
    // the list.
    if (ms < 0) throw engine::NativeException("Vibrator.vibrate: negative duration " + std::to_string(ms));
    Record({Request::kVibrate, ms});
    engine::Log::Info("sandbox host: vibrate " + std::to_string(ms) + " ms");
    return engine::NativeValue();
  });
  AddMethod("cancel", [this](engine::NativeArgs args) {
    engine::RequireArgCount("Vibrator.cancel", args, 0);
    Record({Request::kCancel, 0});
    engine::Log::Info("sandbox host: vibration cancelled");
    return engine::NativeValue();
  });
}

// The copy is made under the lock, so requests recorded later do not change it.
std::vector<VibratorService::Request> VibratorService::Requests() const {
  std::lock_guard guard(_lock);
  return _requests;
}

void VibratorService::Record(Request request) {
  std::lock_guard guard(_lock);
  _requests.push_back(request);
}

}  // namespace host
