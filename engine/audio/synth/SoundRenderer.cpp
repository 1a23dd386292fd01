/*
 * Renders in three stages: Frames sizes a float buffer, voices are added into it through
 * LayerRenderer, and the result is scaled and rounded to 16-bit. A music loop expands each note
 * into copies of its track's instrument, while an effect places its layers directly and then gets
 * a closing fade. Frames and Render must round a layer's start the same way, or the buffer and the
 * voices would disagree about where the sound ends.
 */
#include "engine/audio/synth/SoundRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/LayerRenderer.h"

namespace engine {

namespace {
constexpr float kFadeOutSeconds = 0.005f;
}  // namespace

std::size_t SoundRenderer::Frames(const SoundDefinition& sound, int sampleRate) {
  if (sound.music) return static_cast<std::size_t>(std::llround(sound.music->LengthSeconds() * sampleRate));
  std::size_t frames = 0;
  for (const SynthLayer& layer : sound.layers) {
    const auto start = static_cast<std::size_t>(std::llround(static_cast<double>(layer.start) * sampleRate));
    frames = std::max(frames, start + LayerRenderer::Frames(layer, static_cast<float>(sampleRate)));
  }
  return frames;
}

void SoundRenderer::RenderMusic(const MusicLoop& music, float sampleRate, std::vector<float>& mix) {
  const double stepSeconds = music.StepSeconds();
  for (const MusicTrack& track : music.tracks) {
    // Voices take consecutive seeds through the whole track, so repeated hits differ in seed yet
    // every render of the same definition uses the same ones.
    std::uint32_t seed = track.instrument.seed;
    for (const MusicNote& note : track.notes) {
      SynthLayer voice = track.instrument;
      // With 0.125 s steps, a 4-step note lasts 0.5 s; attack 0.002 and decay 0.1 leave a hold of
      // 0.398 s.
      const float noteSeconds = static_cast<float>(note.steps * stepSeconds);
      // Held notes sustain to the end of their steps, then release past it.
      if (voice.sustain > 0) voice.hold = std::max(0.0f, noteSeconds - voice.attack - voice.decay);
      voice.gain *= note.velocity * track.gain;
      const auto at = static_cast<std::size_t>(std::llround(note.step * stepSeconds * sampleRate));
      if (note.frequencies.empty()) {
        voice.seed = seed++;
        LayerRenderer::MixInto(voice, sampleRate, mix, at, true);
        continue;
      }
      // Chord notes share the level of one note, so chords do not swamp the melody.
      voice.gain /= std::sqrt(static_cast<float>(note.frequencies.size()));
      const float baseFreq = track.instrument.freq;
      for (float f : note.frequencies) {
        SynthLayer pitched = voice;
        pitched.freq = f;
        // Keeps the sweep's ratio at each pitch: an instrument going from 150 to 45 Hz, played at
        // 300, ends at 90. A zero freqEnd stays zero, meaning no sweep.
        if (voice.freqEnd > 0 && baseFreq > 0) pitched.freqEnd = voice.freqEnd * f / baseFreq;
        pitched.seed = seed++;
        LayerRenderer::MixInto(pitched, sampleRate, mix, at, true);
      }
    }
  }
}

std::vector<std::int16_t> SoundRenderer::Render(const SoundDefinition& sound, int sampleRate) {
  const auto rate = static_cast<float>(sampleRate);
  std::vector<float> mix(Frames(sound, sampleRate), 0.0f);
  if (sound.music) {
    RenderMusic(*sound.music, rate, mix);
  } else {
    for (const SynthLayer& layer : sound.layers) {
      const auto start = static_cast<std::size_t>(std::llround(static_cast<double>(layer.start) * sampleRate));
      LayerRenderer::MixInto(layer, rate, mix, start, false);
    }
    const std::size_t fade = std::min(mix.size(), static_cast<std::size_t>(kFadeOutSeconds * rate));
    // Counts back from the end, so the last sample becomes exactly 0. At 44100 Hz the fade covers
    // 220 samples, or the whole sound if that is shorter.
    for (std::size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }

  float loudest = 0;
  for (float s : mix) loudest = std::max(loudest, std::abs(s));
  // A loudest sample of 1.4 with peak 0.7 gives 0.5. A silent or empty mix takes 0 instead of
  // dividing by zero.
  const float scale = loudest > 0 ? std::clamp(sound.peak, 0.0f, 0.98f) / loudest : 0.0f;
  std::vector<std::int16_t> out(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) {
    const float v = std::clamp(mix[i] * scale * 32767.0f, -32767.0f, 32767.0f);
    out[i] = static_cast<std::int16_t>(std::lround(v));
  }
  return out;
}

}  // namespace engine
