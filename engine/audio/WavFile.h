#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// PCM data of a RIFF/WAVE file, samples widened to 16 bits and interleaved by channel.
struct WavData {
  int sampleRate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;

  std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  double LengthSeconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};

// What a clip needs to know of a file without its samples.
struct WavInfo {
  int sampleRate = 0;
  int channels = 0;
  std::size_t frames = 0;
};

// Reads and writes uncompressed PCM WAV files (8- or 16-bit, any channel count). Everything read is
// checked against the file's size, so a truncated or hostile file gives an AudioError, never a read
// past the buffer.
class WavFile {
 public:
  // `source` names the data in error messages.
  static WavData Parse(const std::vector<std::uint8_t>& bytes, const std::string& source);
  static WavData ReadFile(const std::string& filePath);
  // Checks the file exactly as ReadFile does (the same errors) but only counts its frames.
  static WavInfo ReadInfo(const std::string& filePath);

  // 16-bit mono.
  static std::vector<std::uint8_t> EncodeMono16(const std::vector<std::int16_t>& samples, int sampleRate);
  // Writes through a temporary file and a rename, so a reader (or a second build running the generator at
  // the same time) never sees half a file.
  static void WriteFileAtomic(const std::string& filePath, const std::vector<std::uint8_t>& bytes);
};

}  // namespace engine
