// Sound parameters: the bytes are read as the generator's sounds.json, and every sound short enough
// to keep the run quick is rendered as the generator would.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/AudioError.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/audio/synth/SoundRenderer.h"

namespace {
// A quarter of a second at the lowest sample rate: enough to pass through every stage of the renderer.
constexpr std::size_t kMaxRenderedFrames = 2000;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::SoundBank bank;
  try {
    bank = engine::SoundBank::Parse(std::string(reinterpret_cast<const char*>(data), size), "sounds.json");
  } catch (const engine::AudioError&) {
    return 0;
  }
  for (const engine::SoundDefinition& sound : bank.sounds) {
    if (engine::SoundRenderer::Frames(sound, bank.sampleRate) > kMaxRenderedFrames) continue;
    engine::SoundRenderer::Render(sound, bank.sampleRate);
  }
  return 0;
}
