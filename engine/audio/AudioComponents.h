#pragma once

namespace engine {

// Makes "AudioSource" and "AudioListener" known to templates.
void RegisterAudioComponents();

}  // namespace engine
