/*
 * Works out what a player is sounding from the real-time clock and passes each change on to the
 * current mixer backend. Play and PlayOneShot start voices, Pause turns running times into stored
 * amounts, UnPause turns them back, and Stop clears both kinds of sound. The state queries read
 * the clock and the stored times, not the backend, so a sound whose voice is kNoVoice still runs
 * its course. Enabling may start the clip; disabling and destroying stop everything.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/templates/FieldReader.h"

namespace engine {

AudioSource::~AudioSource() = default;

double AudioSource::Now() { return World::HasCurrent() ? World::Current().time().unscaledTime : 0.0; }

// The product is clamped, so a one-shot scale above 1 can lift a quiet player but not pass full
// level: 0.5 times 1.5 gives 0.75, while 0.8 times 1.5 gives 1.
float AudioSource::EffectiveVolume(float scale) const { return _mute ? 0.0f : std::clamp(_volume * scale, 0.0f, 1.0f); }

// Played at 10 and paused at 12, a clip has _offset 2; resumed at 20, it stands at 2 + (21 - 20) =
// 3 one second later.
double AudioSource::Elapsed() const {
  if (!_started) return 0;
  return _offset + (_paused ? 0.0 : Now() - _startedAt);
}

bool AudioSource::ClipFinished() const {
  return _started && !_playingLoop && (_clip == nullptr || Elapsed() >= _clip->length());
}

bool AudioSource::OneShotLive(const OneShot& shot) const {
  if (!shot.live) return false;
  // Only one of the two times is current: Pause refreshes remaining, and UnPause sets endsAt again
  // from it.
  return _paused ? shot.remaining > 0 : Now() < shot.endsAt;
}

void AudioSource::SetClip(const AudioClip* clip) {
  if (clip == _clip) return;
  StopClip();
  _clip = clip;
}

void AudioSource::SetVolume(float volume) {
  // std::clamp would hand a NaN straight through, so it is turned into 0 first.
  _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  AudioMixerBackend& backend = AudioMixerBackend::Current();
  if (_voice != kNoVoice) backend.SetVolume(_voice, EffectiveVolume(1));
  for (const OneShot& shot : _oneShots) {
    if (shot.live && shot.voice != kNoVoice) backend.SetVolume(shot.voice, EffectiveVolume(shot.volumeScale));
  }
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  // Setting the volume to itself sends the new effective level to the voices already sounding.
  SetVolume(_volume);
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    Log::Warning("audio: cannot play a disabled AudioSource" + (gameObject() ? " on " + gameObject()->name() : std::string()));
    return;
  }
  // Comes before UnPause, so the old voice is already gone and is not resumed along with the
  // one-shots.
  StopClip();
  if (!_clip) return;
  // Play releases a held player: the fresh clip and the held one-shots run again together.
  if (_paused) UnPause();
  _started = true;
  _playingLoop = _loop;
  _offset = 0;
  _startedAt = Now();
  _voice = AudioMixerBackend::Current().Play(*_clip, EffectiveVolume(1), _playingLoop);
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
  if (!clip) {
    Log::Warning("audio: PlayOneShot was called with no clip");
    return;
  }
  if (!IsActiveAndEnabled()) {
    Log::Warning("audio: cannot play a disabled AudioSource" + (gameObject() ? " on " + gameObject()->name() : std::string()));
    return;
  }
  // A free slot, or else the one nearest its end.
  OneShot* slot = nullptr;
  for (OneShot& shot : _oneShots) {
    if (!OneShotLive(shot)) {
      slot = &shot;
      break;
    }
    if (!slot || shot.endsAt < slot->endsAt) slot = &shot;
  }
  AudioMixerBackend& backend = AudioMixerBackend::Current();
  // A slot whose time has run out still has live set, so its old voice is stopped before the slot
  // is reused.
  if (slot->live && slot->voice != kNoVoice) backend.Stop(slot->voice);
  slot->volumeScale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
  slot->live = true;
  slot->endsAt = Now() + clip->length();
  slot->remaining = clip->length();
  slot->voice = backend.Play(*clip, EffectiveVolume(slot->volumeScale), false);
  // A one-shot on a held player waits with the rest of it.
  if (_paused && slot->voice != kNoVoice) backend.Pause(slot->voice);
}

void AudioSource::Pause() {
  if (_paused) return;
  const double now = Now();
  if (_started) {
    // Banks the stretch since the last start, because Elapsed leaves the clock out while _paused
    // is set.
    _offset += now - _startedAt;
  }
  _paused = true;
  AudioMixerBackend& backend = AudioMixerBackend::Current();
  if (_voice != kNoVoice) backend.Pause(_voice);
  for (OneShot& shot : _oneShots) {
    if (!shot.live) continue;
    // A one-shot that had already ended gets 0, so it counts as over both during the pause and
    // after UnPause.
    shot.remaining = std::max(0.0, shot.endsAt - now);
    if (shot.voice != kNoVoice) backend.Pause(shot.voice);
  }
}

void AudioSource::UnPause() {
  if (!_paused) return;
  const double now = Now();
  _paused = false;
  _startedAt = now;
  AudioMixerBackend& backend = AudioMixerBackend::Current();
  if (_voice != kNoVoice) backend.Resume(_voice);
  for (OneShot& shot : _oneShots) {
    if (!shot.live) continue;
    shot.endsAt = now + shot.remaining;
    if (shot.voice != kNoVoice) backend.Resume(shot.voice);
  }
}

void AudioSource::Stop() {
  StopClip();
  StopOneShots();
  _paused = false;
}

void AudioSource::StopClip() {
  if (_voice != kNoVoice) AudioMixerBackend::Current().Stop(_voice);
  _voice = kNoVoice;
  _started = false;
  _offset = 0;
}

void AudioSource::StopOneShots() {
  AudioMixerBackend& backend = AudioMixerBackend::Current();
  for (OneShot& shot : _oneShots) {
    if (shot.live && shot.voice != kNoVoice) backend.Stop(shot.voice);
    shot = OneShot{};
  }
}

bool AudioSource::isPlaying() const { return _started && !_paused && !ClipFinished(); }

float AudioSource::time() const {
  if (!_started || ClipFinished() || !_clip) return 0;
  double t = Elapsed();
  const double length = _clip->length();
  // Elapsed keeps growing across repeats, so 5 seconds into a 2 second loop reads as 1.
  if (_playingLoop && length > 0) t = std::fmod(t, length);
  return static_cast<float>(t);
}

std::size_t AudioSource::ActiveOneShots() const {
  return static_cast<std::size_t>(
      std::count_if(_oneShots.begin(), _oneShots.end(), [this](const OneShot& s) { return OneShotLive(s); }));
}

void AudioSource::ReadFields(FieldReader& fields) {
  if (fields.Has("clip")) {
    std::string path;
    fields.ReadResourcePath("clip", path, {".wav"});
    try {
      _clip = path.empty() ? nullptr : AudioClip::Load(path);
    } catch (const AudioError& e) {
      fields.Fail("clip", e.what());
    }
  }
  fields.Read("loop", _loop);
  float volume = _volume;
  fields.Read("volume", volume);
  _volume = std::clamp(volume, 0.0f, 1.0f);
  fields.Read("mute", _mute);
  fields.Read("playOnAwake", _playOnAwake);
}

void AudioSource::OnEnable() {
  if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
