#include "engine/audio/AudioClip.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "engine/audio/AudioError.h"
#include "engine/audio/AudioMixerBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/resources/AssetCache.h"
#include "engine/resources/Resources.h"

namespace engine {

// A frequency of 0 or less gives a length of 0 instead of a division by zero; 22050 frames at
// 44100 give 0.5 seconds.
AudioClip::AudioClip(std::string resourcePath, std::string filePath, int frequency, int channels, std::size_t frames)
    : _resourcePath(std::move(resourcePath)),
      _filePath(std::move(filePath)),
      _frequency(frequency),
      _channels(channels),
      _frames(frames),
      _length(frequency > 0 ? static_cast<float>(static_cast<double>(frames) / frequency) : 0.0f) {
  const auto slash = _resourcePath.find_last_of('/');
  _name = slash == std::string::npos ? _resourcePath : _resourcePath.substr(slash + 1);
}

const AudioClip* AudioClip::Load(const std::string& resourcePath) {
  const AudioClip* clip = AssetCache::Get<AudioClip>(resourcePath, [&resourcePath] {
    std::string file;
    try {
      file = Resources::Locate(resourcePath, {".wav"});
    } catch (const std::exception& e) {  // a path that leaves the content folder, for one
      throw AudioError(e.what());
    }
    if (file.empty()) throw AudioError("no sound at \"" + resourcePath + "\"");
    // The mixer reads the samples itself when it prepares the clip; here only their length is needed.
    const WavInfo wav = WavFile::ReadInfo(file);
    return std::unique_ptr<AudioClip>(new AudioClip(resourcePath, file, wav.sampleRate, wav.channels, wav.frames));
  });
  // Every load, not just the first: the clip may have been cached before the sound device opened.
  AudioMixerBackend::Current().Prepare(*clip);
  return clip;
}

const AudioClip* AudioClip::TryLoad(const std::string& resourcePath) {
  try {
    return Load(resourcePath);
  } catch (const AudioError& e) {
    // Once per sound of a content folder: a screen that comes up every level would repeat it each time.
    static std::mutex lock;
    static std::set<std::string> warned;
    const std::lock_guard guard(lock);
    if (warned.insert(Resources::ContentRoot() + "/" + resourcePath).second) Log::Warning(e.what());
    return nullptr;
  }
}

}  // namespace engine
