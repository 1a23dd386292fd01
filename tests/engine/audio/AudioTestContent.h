/*
 * Gives audio tests a content folder of their own for as long as an object lives. The constructor
 * creates the folder and points the global content root at it, the Add methods write WAV files
 * there, and the destructor undoes both. Since the root is shared by the process, nested objects
 * must go in reverse order of creation.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/audio/WavFile.h"
#include "engine/resources/Resources.h"

namespace audiotest {

// A throw-away content folder with WAV files of chosen lengths; the previous content root comes back
// when it goes.
class TempSounds {
 public:
  TempSounds() {
    // The process id keeps parallel test runs apart, and the counter keeps objects within one run
    // apart.
    static int counter = 0;
    _dir = std::filesystem::temp_directory_path() /
           ("grimwick-audio-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(_dir / "Sounds");
    _previousRoot = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(_dir.string());
  }
  ~TempSounds() {
    engine::Resources::SetContentRoot(_previousRoot);
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
  }

  // "Sounds/<name>" lasting `seconds` at 8 kHz.
  std::string Add(const std::string& name, double seconds) {
    constexpr int kRate = 8000;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(std::llround(seconds * kRate)));
    for (std::size_t i = 0; i < samples.size(); ++i) {
      samples[i] = static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(i) * 0.3));
    }
    engine::WavFile::WriteFileAtomic(FilePath(name), engine::WavFile::EncodeMono16(samples, kRate));
    return "Sounds/" + name;
  }
  // Bytes are written unchecked, so malformed files can be made.
  void AddRaw(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    engine::WavFile::WriteFileAtomic(FilePath(name), bytes);
  }
  std::string FilePath(const std::string& name) const { return (_dir / "Sounds" / (name + ".wav")).string(); }

 private:
  std::filesystem::path _dir;
  std::string _previousRoot;
};

}  // namespace audiotest
