#pragma once

#include <memory>

#include "engine/native/NativeObject.h"

namespace host {

class VibratorService;

// The current activity the engine's player exposes: the library hands it to the plugin host at
// start-up, and the game asks it for system services.
class ActivityObject : public engine::NativeObject {
 public:
  explicit ActivityObject(std::shared_ptr<VibratorService> vibrator);

 private:
  std::shared_ptr<VibratorService> _vibrator;
};

}  // namespace host
