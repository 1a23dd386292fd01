/*
 * Gives each audio state a fixed text; a value outside the enumerators, such as 3, gives
 * "Unknown".
 */
#include "game/audio/AudioState.h"

namespace Grimwick::Manager {

const char* AudioStateName(AudioState state) {
  switch (state) {
    case AudioState::Pause: return "Pause";
    case AudioState::Resume: return "Resume";
    case AudioState::Stop: return "Stop";
  }
  return "Unknown";
}

}  // namespace Grimwick::Manager
