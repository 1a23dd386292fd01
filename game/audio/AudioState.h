#pragma once

#include <cstdint>

namespace Grimwick::Manager {

// What ManagerSound does to one of its players.
enum class AudioState : std::int32_t { Pause = 0, Resume = 1, Stop = 2 };

const char* AudioStateName(AudioState state);

}  // namespace Grimwick::Manager
