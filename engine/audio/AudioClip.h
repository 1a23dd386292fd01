#pragma once

#include <string>

namespace engine {

// A sound loaded from the content folder by resource path ("Sounds/UI_chon" → Sounds/UI_chon.wav).
// Clips live in the asset cache: loading the same path again returns the same clip, so a clip pointer
// is stable and can be compared to tell whether two players hold the same sound.
class AudioClip {
 public:
  // Throws AudioError when there is no sound at that path or the file cannot be read.
  static const AudioClip* Load(const std::string& resourcePath);
  // Null (and a warning in the log, once per path) instead of throwing: a sound that is missing or
  // broken plays silence and the game goes on.
  static const AudioClip* TryLoad(const std::string& resourcePath);

  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The last part of the resource path ("UI_chon").
  const std::string& name() const { return _name; }
  const std::string& resourcePath() const { return _resourcePath; }
  const std::string& filePath() const { return _filePath; }
  // Seconds.
  float length() const { return _length; }
  int frequency() const { return _frequency; }
  int channels() const { return _channels; }
  std::size_t samples() const { return _frames; }

 private:
  AudioClip(std::string resourcePath, std::string filePath, int frequency, int channels, std::size_t frames);

  std::string _name;
  std::string _resourcePath;
  std::string _filePath;
  int _frequency;
  int _channels;
  std::size_t _frames;
  float _length;
};

}  // namespace engine
