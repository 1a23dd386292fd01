/*
 * Tests the path from a JSON description of sounds to finished WAV samples. SoundBank parses the
 * text, SoundRenderer turns one definition into samples, and the WAV encoder and parser carry them
 * through the file format. A small bank written here covers layered effects and looping music, a
 * table of bad inputs pins down the error messages, and the game's own bank is rendered in full at
 * the end. Nothing is played, so no mixer is needed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/audio/AudioError.h"
#include "engine/audio/WavFile.h"
#include "engine/audio/synth/NotePitch.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/audio/synth/SoundRenderer.h"

namespace {

using namespace engine;

// Generates a sound the way the tool does, all the way to WAV bytes, and reads it back.
WavData Generate(const SoundBank& bank, const SoundDefinition& sound) {
  const auto bytes = WavFile::EncodeMono16(SoundRenderer::Render(sound, bank.sampleRate), bank.sampleRate);
  return WavFile::Parse(bytes, sound.name);
}

// Widening to int before taking the absolute value lets -32768 count as 32768, so a test for less
// than 32767 catches clipping on both sides. An empty sound gives 0.
int Loudest(const WavData& wav) {
  int loudest = 0;
  for (std::int16_t s : wav.samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  return loudest;
}

// The effect shows the ways to write a layer: an instrument's name, a name with overrides, and a
// full description in place. The music has one track given as a repeating pattern and one as notes
// with lengths. The gains of 4 and 5 are there to push the raw mix well over full scale.
const char* kSmallBank = R"({
  "sampleRate": 22050,
  "instruments": {"thump": {"wave": "sine", "freq": 120, "freqEnd": 40, "attack": 0.001, "decay": 0.2, "release": 0.05, "gain": 4}},
  "sounds": {
    "hit": {"peak": 0.8, "layers": [
      "thump",
      {"use": "thump", "start": 0.1, "drive": 3},
      {"wave": "noise", "lowpass": 3000, "lowpassEnd": 500, "highpass": 100, "attack": 0.001, "decay": 0.05, "gain": 5},
      {"wave": "square", "freq": 880, "duty": 0.25, "detune": 8, "attack": 0.01, "decay": 0.1, "sustain": 0.5, "hold": 0.1, "release": 0.1}
    ]},
    "loop": {"peak": 0.6, "music": {"bpm": 120, "bars": 1, "tracks": [
      {"instrument": "thump", "pattern": "X..x"},
      {"instrument": {"wave": "saw", "attack": 0.01, "decay": 0.1, "sustain": 0.6, "release": 0.4, "lowpass": 1200},
       "notes": "-:12 A2+C3+E3:4"}
    ]}}
  }
})";

TEST(SoundGeneratorTest, EffectsAreValidWavsOfTheirLengthAndNeverClip) {
  const SoundBank bank = SoundBank::Parse(kSmallBank, "small.json");
  ASSERT_EQ(bank.sounds.size(), 2u);
  const SoundDefinition& hit = bank.sounds[0];
  // The tests pick sounds by position, so the name is checked first.
  ASSERT_EQ(hit.name, "hit");
  const WavData wav = Generate(bank, hit);
  EXPECT_EQ(wav.sampleRate, 22050);
  EXPECT_EQ(wav.channels, 1);
  // The last layer to end is the square: 0.01 + 0.1 + 0.1 + 0.1 seconds; the second thump ends at 0.351.
  EXPECT_EQ(wav.Frames(), static_cast<std::size_t>(std::ceil(0.351 * 22050)));
  // Layers with gains far above 1 still land exactly on the requested peak.
  EXPECT_LT(Loudest(wav), 32767);
  // 0.8 * 32767 is about 26214; the margin of 2 allows for rounding to whole samples.
  EXPECT_NEAR(Loudest(wav), 0.8 * 32767, 2);
  EXPECT_EQ(wav.samples.front(), 0);
  EXPECT_LT(std::abs(wav.samples.back()), 200) << "the end fades out instead of clicking";
}

// At 120 bpm a beat lasts 0.5 s, so the bar is 2 s or 44100 frames. The length comes from the bars
// alone: a release that runs past the end is mixed into the start and does not make the file
// longer.
TEST(SoundGeneratorTest, MusicLoopsLastTheirBarsAndWrapTheirTails) {
  const SoundBank bank = SoundBank::Parse(kSmallBank, "small.json");
  const SoundDefinition& loop = bank.sounds[1];
  const WavData wav = Generate(bank, loop);
  // One bar of four beats at 120 bpm.
  EXPECT_EQ(wav.Frames(), 22050u * 2);
  EXPECT_LT(Loudest(wav), 32767);
  // The chord on the last beat releases past the end; its tail must come back in before the first
  // thump's attack, or the loop would click at the seam.
  EXPECT_NE(wav.samples[0], 0);
  // The drum pattern repeats to fill the bar: "X..x" four times is eight hits.
  ASSERT_TRUE(loop.music.has_value());
  // Two hits in every four steps, over the sixteen steps of the bar.
  EXPECT_EQ(loop.music->tracks[0].notes.size(), 8u);
  EXPECT_EQ(loop.music->tracks[1].notes.size(), 1u);
  // The leading rest takes 12 steps and leaves no note of its own, so the chord begins at step 12
  // of 16, 1.5 s in. It is held for the 4 steps left, and its 0.4 s release therefore falls beyond
  // the bar.
  EXPECT_EQ(loop.music->tracks[1].notes[0].step, 12);
  EXPECT_EQ(loop.music->tracks[1].notes[0].frequencies.size(), 3u);
}

TEST(SoundGeneratorTest, GenerationIsReproducible) {
  const SoundBank bank = SoundBank::Parse(kSmallBank, "small.json");
  // This effect contains a noise layer, so sample-for-sample equality requires the noise to repeat
  // exactly from one render to the next.
  EXPECT_EQ(SoundRenderer::Render(bank.sounds[0], 22050), SoundRenderer::Render(bank.sounds[0], 22050));
}

TEST(SoundGeneratorTest, BadParametersNameTheFieldAndTheProblem) {
  struct Case {
    std::string json;
    std::string expected;
  };
  // The first cases fail in the JSON reader and give a line and column; the others are well-formed
  // JSON and give the path of the field. For 1e400 the column is that of the number's last
  // character: after one space it fills columns 2 to 6. The byte 0xE9 before a quote is not valid
  // UTF-8, and the 40000 brackets must end in an error and not in a stack overflow.
  const std::vector<Case> cases = {
      {"{", "p.json: JSON syntax error at line 1, column 2"},
      {"{\"sampleRate\":\n 1e400}", "p.json: bad JSON value at line 2, column 6: number overflow parsing '1e400'"},
      {R"({"sounds": {"a": {"peak": -1e999, "layers": [{}]}}})", "p.json: bad JSON value at line 1, column 32"},
      {"{\"sounds\": {\"caf\xe9\": {}}}", "p.json: JSON syntax error at line 1"},
      {"{\"sounds\": " + std::string(40000, '['), "p.json: JSON nested too deeply at line 1"},
      {R"({"sounds": {"m": {"music": {"tracks": [{"name": 7, "instrument": {}, "notes": "A2:4"}]}}}})",
       "p.json: sounds.m.music.tracks[0].name: expected a string"},
      {R"({"sounds": {"m": {"music": {"tracks": [{"name": ["x"], "instrument": {}, "notes": "A2:4"}]}}}})",
       "p.json: sounds.m.music.tracks[0].name: expected a string"},
      {R"({"sounds": {"a": {"layers": [{"use": 3}]}}})", "p.json: sounds.a.layers[0].use: expected an instrument name"},
      {R"({"sounds": {"a": {"layers": [{"freq": "\"high\""}]}}})",
       "p.json: sounds.a.layers[0].freq: expected a number"},
      {R"({"sounds": {"a": {"layers": [{"seed": 1e300}]}}})", "p.json: sounds.a.layers[0].seed: must be between"},
      {R"({"sounds": {")" + std::string(20000, 'a') + R"(": {"layers": [{}]}}})", "p.json: sounds.aaaa"},
      {R"({"sounds": {"a": {"layers": [{"wave": "sinus"}]}}})",
       "p.json: sounds.a.layers[0].wave: unknown waveform \"sinus\""},
      {R"({"sounds": {"../evil": {"layers": [{}]}}})", "p.json: sounds.../evil: a sound name may hold only"},
      {R"({"sounds": {"a": {"layers": [{"attack": -1}]}}})", "p.json: sounds.a.layers[0].attack: must be between"},
      {R"({"sounds": {"a": {"layers": [{"frq": 3}]}}})", "p.json: sounds.a.layers[0].frq: unknown field"},
      {R"({"sounds": {"a": {"layers": ["nope"]}}})", "p.json: sounds.a.layers[0]: unknown instrument \"nope\""},
      {R"({"sounds": {"a": {"peak": 1.5, "layers": [{}]}}})", "p.json: sounds.a.peak: must be between"},
      {R"({"sounds": {"a": {}}})", "p.json: sounds.a: needs either \"layers\" or \"music\""},
      {R"({"sounds": {"a": {"layers": [{"attack": 0, "decay": 0, "release": 0}]}}})",
       "p.json: sounds.a.layers[0]: the envelope has no length"},
      {R"({"sounds": {"m": {"music": {"tracks": [{"instrument": {}, "notes": "H2:4"}]}}}})",
       "p.json: sounds.m.music.tracks[0].notes: \"H2\" is not a note name"},
      {R"({"sounds": {"m": {"music": {"tracks": [{"instrument": {}, "notes": "A2"}]}}}})",
       "p.json: sounds.m.music.tracks[0].notes: \"A2\" needs a length"},
      {R"({"sounds": {"m": {"music": {"tracks": [{"instrument": {}, "pattern": "x?x"}]}}}})",
       "p.json: sounds.m.music.tracks[0].pattern: unexpected '?'"},
  };
  for (const Case& c : cases) {
    try {
      SoundBank::Parse(c.json, "p.json");
      // Shortened because some inputs run to tens of thousands of characters; the error message
      // below is cut for the same reason.
      ADD_FAILURE() << "expected an error for " << c.json.substr(0, 80);
    } catch (const AudioError& e) {
      // Searching backwards from position 0 can match only there, so this tests for a prefix. The
      // rest of a message, such as the permitted range, may change freely.
      EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << std::string(e.what()).substr(0, 200);
    }
  }
}

TEST(SoundGeneratorTest, NoteNamesAreScientificPitch) {
  EXPECT_FLOAT_EQ(*NotePitch::Frequency("A4"), 440.0f);
  EXPECT_NEAR(*NotePitch::Frequency("C4"), 261.63f, 0.01f);
  // C sharp and D flat are the same key in equal temperament.
  EXPECT_NEAR(*NotePitch::Frequency("C#4"), *NotePitch::Frequency("Db4"), 1e-3f);
  // Three octaves below A4, so 440 / 8.
  EXPECT_NEAR(*NotePitch::Frequency("A1"), 55.0f, 1e-3f);
  // Refused are an empty name, a missing octave, a letter outside A to G, a two-digit octave,
  // lower case, and an accidental without an octave.
  for (const char* bad : {"", "A", "H4", "A44", "a4", "A#"}) EXPECT_FALSE(NotePitch::Frequency(bad)) << bad;
}

TEST(SoundGeneratorTest, TheShippedParametersMakeEveryGameSound) {
  std::ifstream in(std::string(GRIMWICK_CONTENT_DIR) + "/Sounds/sounds.json");
  // Stops here if the file did not open, since the empty text would otherwise be reported as a
  // parse error.
  ASSERT_TRUE(in);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const SoundBank bank = SoundBank::Parse(text, "sounds.json");
  std::set<std::string> names;
  for (const SoundDefinition& sound : bank.sounds) {
    names.insert(sound.name);
    const WavData wav = Generate(bank, sound);
    EXPECT_LT(Loudest(wav), 32767) << sound.name;
    // Music has a minimum length and effects a maximum, chosen by whether the definition has a
    // music part.
    if (sound.music) {
      EXPECT_GE(wav.LengthSeconds(), 4.0) << sound.name;
    } else {
      EXPECT_LE(wav.LengthSeconds(), 2.5) << sound.name << " should be short";
    }
  }
  // The bank may hold more sounds than these, but removing or renaming one of them fails here,
  // with each missing name reported.
  for (const char* needed : {"UI_chon", "hit_punch", "hit_kick", "hit_heavy", "swing_whoosh", "swing_blade", "jump",
                             "land", "shot_pistol", "shot_machinegun", "coin", "door", "elevator", "prop_break",
                             "victory", "defeat", "music_home", "music_level"}) {
    EXPECT_TRUE(names.count(needed)) << needed;
  }
}

}  // namespace
