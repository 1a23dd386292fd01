// soundgen: writes the game's sounds as 16-bit mono WAV files from a parameter file, so no recorded
// audio ships with the game. Usage: soundgen <sounds.json> <output folder>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "engine/audio/AudioError.h"
#include "engine/audio/WavFile.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/audio/synth/SoundRenderer.h"
#include "engine/files/Files.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: soundgen <sounds.json> <output folder>\n");
    return 2;
  }
  const std::string paramsPath = argv[1];
  const std::filesystem::path outDir = argv[2];
  try {
    const engine::SoundBank bank = engine::SoundBank::Parse(engine::Files::ReadAll(paramsPath), paramsPath);
    if (!std::filesystem::is_directory(outDir)) throw engine::AudioError(outDir.string() + ": no such folder");
    for (const engine::SoundDefinition& sound : bank.sounds) {
      const auto samples = engine::SoundRenderer::Render(sound, bank.sampleRate);
      const std::string file = (outDir / (sound.name + ".wav")).string();
      engine::WavFile::WriteFileAtomic(file, engine::WavFile::EncodeMono16(samples, bank.sampleRate));
      std::printf("soundgen: %-16s %6.2f s\n", sound.name.c_str(), static_cast<double>(samples.size()) / bank.sampleRate);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "soundgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
