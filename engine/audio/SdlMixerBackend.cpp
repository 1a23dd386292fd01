#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
int MixVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend());
}

SdlMixerBackend::~SdlMixerBackend() {
  Mix_HaltChannel(-1);
  for (auto& [clip, chunk] : _chunks) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClip& clip) {
  const std::lock_guard guard(_chunksLock);
  auto it = _chunks.find(&clip);
  if (it != _chunks.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(clip.filePath().c_str());
  // A clip that fails to decode is remembered as silent, so the error is logged once, not every play.
  if (!chunk) Log::Error("audio: cannot decode " + clip.filePath() + ": " + Mix_GetError());
  _chunks.emplace(&clip, chunk);
  return chunk;
}

int SdlMixerBackend::FreeChannel() const {
  for (int ch = 0; ch < kChannels; ++ch) {
    // Paused channels count as playing, so a paused voice keeps its channel.
    if (!Mix_Playing(ch)) return ch;
  }
  return -1;
}

int SdlMixerBackend::ChannelOf(AudioVoice voice) const {
  if (voice == kNoVoice) return -1;
  for (int ch = 0; ch < kChannels; ++ch) {
    if (_owner[static_cast<std::size_t>(ch)] == voice) return ch;
  }
  return -1;
}

AudioVoice SdlMixerBackend::Play(const AudioClip& clip, float volume, bool loop) {
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return kNoVoice;
  const int ch = FreeChannel();
  if (ch < 0) return kNoVoice;  // every channel busy: this sound is dropped, as mixers do
  // The volume is set before the channel starts so the first samples are not heard at the old level.
  Mix_Volume(ch, MixVolume(volume));
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return kNoVoice;
  const AudioVoice voice = _next++;
  _owner[static_cast<std::size_t>(ch)] = voice;
  return voice;
}

void SdlMixerBackend::Stop(AudioVoice voice) {
  const int ch = ChannelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  _owner[static_cast<std::size_t>(ch)] = kNoVoice;
}

void SdlMixerBackend::Pause(AudioVoice voice) {
  const int ch = ChannelOf(voice);
  if (ch >= 0) Mix_Pause(ch);
}

void SdlMixerBackend::Resume(AudioVoice voice) {
  const int ch = ChannelOf(voice);
  if (ch >= 0) Mix_Resume(ch);
}

void SdlMixerBackend::SetVolume(AudioVoice voice, float volume) {
  const int ch = ChannelOf(voice);
  if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

}  // namespace engine
