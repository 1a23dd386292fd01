/*
 * Registers the audio components under their template names, skipping a name already taken, so a
 * second call changes nothing and an earlier registration stays.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FieldReader.h"

namespace engine {

void RegisterAudioComponents() {
  if (!ComponentRegistry::Has("AudioSource")) ComponentRegistry::Register<AudioSource>("AudioSource");
  if (!ComponentRegistry::Has("AudioListener")) ComponentRegistry::Register<AudioListener>("AudioListener");
}

}  // namespace engine
