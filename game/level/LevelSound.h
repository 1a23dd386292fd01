#pragma once

namespace engine {
class AudioClip;
class FieldReader;
}  // namespace engine

namespace Grimwick::Controller {

// The level objects' sounds: read from a template field by path, played once through the game's sound
// service when it exists.
class LevelSound {
 public:
  LevelSound() = delete;

  // Null when the field is absent or empty; a path without a sound is left silent.
  static const engine::AudioClip* Read(engine::FieldReader& fields, const char* field);
  static void PlayOnce(const engine::AudioClip* clip);
};

}  // namespace Grimwick::Controller
