/*
 * Loads a level object's sound from the path in its template field and plays it through the sound
 * service, doing nothing when the clip is null or the service is missing.
 */
#include "game/level/LevelSound.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/templates/FieldReader.h"
#include "game/audio/ManagerSound.h"
#include "game/core/ServiceLocator.h"

namespace Grimwick::Controller {

const engine::AudioClip* LevelSound::Read(engine::FieldReader& fields, const char* field) {
  std::string path;
  fields.Read(field, path);
  return path.empty() ? nullptr : engine::AudioClip::TryLoad(path);
}

void LevelSound::PlayOnce(const engine::AudioClip* clip) {
  if (!clip || !ServiceLocator::ServiceAvailable<Manager::ManagerSound>()) return;
  ServiceLocator::GetService<Manager::ManagerSound>()->PlayAudio(clip, false);
}

}  // namespace Grimwick::Controller
