/*
 * Pairs a vibrator that only writes log lines with the factory for the real one: Builder() hands
 * over a ManagerVibrateAndroid, owned by the caller, not yet initialised.
 */
#include "game/audio/Vibrate/ManagerVibrate.h"

#include "engine/core/Log.h"
#include "game/audio/Vibrate/ManagerVibrateAndroid.h"

namespace Grimwick::Vibrate {

std::unique_ptr<IManagerVibrate> ManagerVibrate::Builder() { return std::make_unique<ManagerVibrateAndroid>(); }

void ManagerVibrate::Init() { engine::Log::Info("mylog: vibrate init"); }
void ManagerVibrate::Vibrate(std::int64_t /*milliseconds*/) { engine::Log::Info("mylog: vibrate"); }
void ManagerVibrate::CancelVibrate() { engine::Log::Info("mylog: cancel vibrate"); }

}  // namespace Grimwick::Vibrate
