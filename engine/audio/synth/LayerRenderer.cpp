/*
 * Synthesizes one layer and adds it to a shared buffer. Each sample runs from the oscillators
 * through the optional low-pass, high-pass and drive, then takes its envelope level and gain.
 * Filters and oscillators are local to the call, so layers do not affect each other's state.
 */
#include "engine/audio/synth/LayerRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/audio/synth/BiquadFilter.h"
#include "engine/audio/synth/Envelope.h"
#include "engine/audio/synth/Oscillator.h"

namespace engine {

namespace {
// Exponential glide, which the ear hears as an even pitch or brightness change.
float Glide(float from, float to, float x) {
  // A ratio needs two positive ends; otherwise the value stays at its start. From 400 to 100, the
  // halfway point is 200.
  if (to <= 0 || from <= 0) return from;
  return from * std::pow(to / from, std::clamp(x, 0.0f, 1.0f));
}
constexpr int kRetuneEvery = 16;
}  // namespace

std::size_t LayerRenderer::Frames(const SynthLayer& layer, float sampleRate) {
  return static_cast<std::size_t>(std::ceil(static_cast<double>(layer.Length()) * sampleRate));
}

void LayerRenderer::MixInto(const SynthLayer& layer, float sampleRate, std::vector<float>& out, std::size_t at,
                            bool wrap) {
  if (out.empty()) return;
  const Envelope envelope(layer);
  const std::size_t frames = Frames(layer, sampleRate);
  const float length = std::max(layer.Length(), 1e-6f);
  const float sweepTime = layer.sweepTime > 0 ? layer.sweepTime : length;
  Oscillator main(layer.wave, layer.duty, layer.seed);
  Oscillator second(layer.wave, layer.duty, layer.seed * 2654435761u + 1);
  // Detune is in cents, 1200 to the octave, so 100 raises the second oscillator by a factor of
  // about 1.059.
  const float detuneRatio = static_cast<float>(std::pow(2.0, layer.detune / 1200.0));
  std::optional<BiquadFilter> lowpass;
  std::optional<BiquadFilter> highpass;
  if (layer.lowpass > 0) {
    lowpass.emplace(BiquadFilter::Kind::LowPass, sampleRate);
    lowpass->Tune(layer.lowpass, layer.resonance);
  }
  if (layer.highpass > 0) {
    highpass.emplace(BiquadFilter::Kind::HighPass, sampleRate);
    highpass->Tune(layer.highpass, 0.707f);
  }
  // Dividing by tanh(drive) keeps a full-scale sample at 1 however strong the drive is.
  const float driveNorm = layer.drive > 0 ? std::tanh(layer.drive) : 1.0f;

  for (std::size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    const float freq = layer.freqEnd > 0 ? Glide(layer.freq, layer.freqEnd, t / sweepTime) : layer.freq;
    float s = main.Next(freq, sampleRate);
    if (layer.detune > 0) s = 0.5f * (s + second.Next(freq * detuneRatio, sampleRate));
    if (lowpass) {
      // Tuning costs a sine and a cosine, so a sweep updates the filter only every 16 samples.
      if (layer.lowpassEnd > 0 && i % kRetuneEvery == 0) {
        lowpass->Tune(Glide(layer.lowpass, layer.lowpassEnd, t / length), layer.resonance);
      }
      s = lowpass->Process(s);
    }
    if (highpass) s = highpass->Process(s);
    if (layer.drive > 0) s = std::tanh(layer.drive * s) / driveNorm;
    s *= envelope.Level(t) * layer.gain;

    std::size_t index = at + i;
    if (index >= out.size()) {
      if (!wrap) break;
      // The remainder also copes with a layer longer than the buffer, which then goes round
      // several times.
      index %= out.size();
    }
    out[index] += s;
  }
}

}  // namespace engine
