/*
 * Checks how sound clips are loaded by path and how WAV bytes are parsed. Sounds are put in a
 * TempSounds object, which a test declares before it loads anything, and are then loaded through
 * AudioClip by a path under "Sounds/". Files with odd or broken headers are built as bytes by Wav,
 * and either go through AudioClip::Load to see the error or the length, or straight into
 * WavFile::Parse to see the samples.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/WavFile.h"
#include "tests/engine/audio/AudioTestContent.h"

namespace {

using namespace engine;

TEST(AudioClipTest, LoadsByResourcePathOnceAndKnowsItsLength) {
  audiotest::TempSounds content;
  const std::string path = content.Add("clip_a", 0.75);
  const AudioClip* clip = AudioClip::Load(path);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "clip_a");
  // 0.75 s at 8000 Hz is 6000 frames, and one frame lasts 1.25e-4 s, so the tolerance is tighter
  // than a single frame lost or added.
  EXPECT_NEAR(clip->length(), 0.75f, 1e-4f);
  EXPECT_EQ(clip->frequency(), 8000);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(AudioClip::Load(path), clip) << "the same file gives the same clip";
}

TEST(AudioClipTest, MissingOrEscapingPathIsAnErrorNamingIt) {
  audiotest::TempSounds content;
  try {
    AudioClip::Load("Sounds/not_there");
    FAIL() << "expected an error";
  } catch (const AudioError& e) {
    EXPECT_STREQ(e.what(), "no sound at \"Sounds/not_there\"");
  }
  EXPECT_THROW(AudioClip::Load("../Sounds/x"), AudioError);
  EXPECT_EQ(AudioClip::TryLoad("Sounds/not_there"), nullptr);
}

// Builds a WAV header by hand so each case breaks exactly one thing.
std::vector<std::uint8_t> Wav(std::uint16_t format, std::uint16_t bits, std::uint32_t dataSizeField,
                              std::size_t dataBytes) {
  // The header comes to 44 bytes: "fmt " starts at 12, "data" at 36, its size field at 40 and the
  // samples at 44. The byte rate and block size stay at 16000 and 2 whatever `bits` says, so a
  // reader has to take the sample size from `bits`.
  std::vector<std::uint8_t> b;
  auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
  auto u16 = [&](std::uint16_t v) { b.push_back(static_cast<std::uint8_t>(v)); b.push_back(static_cast<std::uint8_t>(v >> 8)); };
  auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i])); };
  tag("RIFF"); u32(36 + static_cast<std::uint32_t>(dataBytes)); tag("WAVE");
  tag("fmt "); u32(16); u16(format); u16(1); u32(8000); u32(16000); u16(2); u16(bits);
  tag("data"); u32(dataSizeField);
  b.resize(b.size() + dataBytes, 0);
  return b;
}

TEST(AudioClipTest, MalformedFilesGiveClearErrors) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* expected;
  };
  // "truncated" claims 100000 bytes and holds 10. "float32" keeps format 1, so it gets past the
  // format check and fails on its 32 bits.
  const std::vector<Case> cases = {
      {"text", {'h', 'e', 'l', 'l', 'o'}, "not a RIFF/WAVE file"},
      {"truncated", Wav(1, 16, 100000, 10), "chunk runs past the end of the file"},
      {"compressed", Wav(2, 16, 10, 10), "only uncompressed PCM is supported"},
      {"float32", Wav(1, 32, 8, 8), "unsupported sample size of 32 bits"},
  };
  audiotest::TempSounds content;
  for (const Case& c : cases) {
    content.AddRaw(c.name, c.bytes);
    try {
      AudioClip::Load(std::string("Sounds/") + c.name);
      ADD_FAILURE() << c.name << ": expected an error";
    } catch (const AudioError& e) {
      EXPECT_NE(std::strstr(e.what(), c.expected), nullptr) << c.name << ": " << e.what();
      EXPECT_NE(std::strstr(e.what(), c.name), nullptr) << "the message names the file: " << e.what();
    }
  }
}

TEST(AudioClipTest, EightBitAndEvenPaddedChunksRead) {
  // An odd-sized extra chunk before the data must be skipped with its pad byte.
  std::vector<std::uint8_t> b = Wav(1, 8, 3, 3);
  const std::uint8_t extra[] = {'L', 'I', 'S', 'T', 1, 0, 0, 0, 'x', 0};
  // The ten bytes go in where "data" stood, moving the samples from 44 to 54. A reader that
  // ignored the pad byte would look for the next chunk one byte early.
  b.insert(b.begin() + 36, std::begin(extra), std::end(extra));
  b[44 + 10] = 255;  // first data byte: near full positive
  const WavData wav = WavFile::Parse(b, "mem");
  ASSERT_EQ(wav.samples.size(), 3u);
  // Eight-bit samples are unsigned around 128: 255 gives 127 * 256 = 32512, and the untouched
  // zeros give -32768.
  EXPECT_EQ(wav.samples[0], 127 * 256);
  EXPECT_EQ(wav.samples[1], -128 * 256);
}

// A clip counts its frames from the header alone: it must agree with the full read, a ragged last
// sample included.
TEST(AudioClipTest, LengthAgreesWithTheDecodedSamples) {
  audiotest::TempSounds content;
  for (const auto& [bits, bytes] : {std::pair{16, 7}, std::pair{8, 5}, std::pair{16, 0}}) {
    const std::string name = "len_" + std::to_string(bits) + "_" + std::to_string(bytes);
    const std::vector<std::uint8_t> b = Wav(1, static_cast<std::uint16_t>(bits), static_cast<std::uint32_t>(bytes),
                                            static_cast<std::size_t>(bytes));
    content.AddRaw(name, b);
    const AudioClip* clip = AudioClip::Load("Sounds/" + name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(WavFile::Parse(b, name).LengthSeconds())) << name;
  }
}

}  // namespace
