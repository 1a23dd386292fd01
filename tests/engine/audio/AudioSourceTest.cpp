/*
 * Exercises the audio player against interchangeable mixers. Timing tests run on the silent mixer,
 * where World::Frame moves a virtual clock, so seconds of sound pass without waiting. Tests of
 * what the player sends to the mixer install a recording one instead and read back the state of
 * each voice. One further test opens SDL's dummy driver and then forces a failed device. The
 * installed mixer is global to the process, so the fixture installs one before each test and shuts
 * it down afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/templates/FieldReader.h"
#include "tests/engine/audio/AudioTestContent.h"

namespace {

using namespace engine;

// Remembers what the players asked of the mixer, voice by voice.
class RecordingBackend : public AudioMixerBackend {
 public:
  // Play fills the first three fields and leaves the two flags at false. Later commands overwrite
  // the state, so a test sees the latest value of each field and not a history.
  struct Voice {
    std::string clip;
    float volume = 0;
    bool loop = false;
    bool paused = false;
    bool stopped = false;
  };
  // Belongs to the test, which can thus read the voices after Install has taken ownership of the
  // mixer.
  std::map<AudioVoice, Voice>* voices;
  explicit RecordingBackend(std::map<AudioVoice, Voice>* out) : voices(out) {}

  const char* Name() const override { return "recording"; }
  // Voices are numbered from 1 in the order they are played and numbers are not reused, so a test
  // can call the first sound voices[1] and the next voices[2].
  AudioVoice Play(const AudioClip& clip, float volume, bool loop) override {
    (*voices)[_next] = Voice{clip.name(), volume, loop};
    return _next++;
  }
  // Indexing creates an entry for an unknown voice, so a command sent to a wrong number would also
  // change the size of the map.
  void Stop(AudioVoice v) override { (*voices)[v].stopped = true; }
  void Pause(AudioVoice v) override { (*voices)[v].paused = true; }
  void Resume(AudioVoice v) override { (*voices)[v].paused = false; }
  void SetVolume(AudioVoice v, float volume) override { (*voices)[v].volume = volume; }
  void Prepare(const AudioClip& clip) override { prepared.push_back(clip.name()); }

  // Names in the order they were handed over, with repeats kept.
  std::vector<std::string> prepared;

 private:
  AudioVoice _next = 1;
};

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The mixer comes first because loading a clip also hands it to the installed mixer.
    AudioMixerBackend::Install(std::make_unique<SilentAudioBackend>());
    second = AudioClip::Load(content.Add("one_second", 1.0));
    blip = AudioClip::Load(content.Add("blip", 0.25));
    object = GameObject::Create("player");
    source = object->AddComponent<AudioSource>();
  }
  void TearDown() override { AudioMixerBackend::Shutdown(); }

  // Real time passes; the virtual clock of headless runs.
  void Advance(double seconds) {
    // Rounded, not truncated: 0.6 / 0.05 comes out just under 12 in floating point, and truncation
    // would lose a frame. Spans should be multiples of 0.05, since anything else is rounded to
    // whole frames.
    const int frames = static_cast<int>(std::llround(seconds / 0.05));
    for (int i = 0; i < frames; ++i) world.Frame(0.05);
  }

  // Declared before the world, so it is destroyed after it and the content root stays in place
  // while the world goes.
  audiotest::TempSounds content;
  World world;
  const AudioClip* second = nullptr;
  const AudioClip* blip = nullptr;
  GameObject* object = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, ANonLoopingClipPlaysForItsLengthOfRealTime) {
  source->SetClip(second);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Advance(0.5);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
  // Game time standing still does not hold sound back.
  Time::SetTimeScale(0);
  // 0.5 s and 0.55 s add up to 1.05 s, just past the one-second clip, although game time has been
  // stopped for the second part.
  Advance(0.55);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  EXPECT_EQ(source->clip(), second) << "the clip stays assigned after it ends";
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseCarriesOn) {
  source->SetClip(second);
  source->Play();
  Advance(0.3);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // Far longer than the clip, so a position that kept running during the pause would have ended
  // it.
  Advance(5.0);
  EXPECT_NEAR(source->time(), 0.3f, 1e-3f);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  Advance(0.6);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.9f, 1e-3f);
  // The played time is now 0.3 + 0.6 + 0.15 = 1.05 s; the five paused seconds do not count.
  Advance(0.15);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ALoopRepeatsUntilStoppedAndPlayRestartsFromTheBeginning) {
  source->SetClip(second);
  source->SetLoop(true);
  source->Play();
  Advance(2.25);
  EXPECT_TRUE(source->isPlaying());
  // After 2.25 s the one-second loop has wrapped twice, which leaves 0.25 s.
  EXPECT_NEAR(source->time(), 0.25f, 1e-3f);
  source->Play();
  EXPECT_EQ(source->time(), 0.0f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  EXPECT_EQ(source->clip(), second);
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndEachOther) {
  source->SetClip(second);
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(blip);
  Advance(0.1);
  source->PlayOneShot(blip);
  EXPECT_EQ(source->ActiveOneShots(), 2u);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.1f, 1e-3f) << "a one-shot does not restart the clip";
  // The blips last 0.25 s and began at 0 and 0.1. At 0.3 the first is over and the second has
  // played 0.2 s; at 0.4 that one is over too.
  Advance(0.2);
  EXPECT_EQ(source->ActiveOneShots(), 1u);
  Advance(0.1);
  EXPECT_EQ(source->ActiveOneShots(), 0u);
  EXPECT_TRUE(source->isPlaying());

  // Pause holds the one-shots too; Stop ends them.
  source->PlayOneShot(blip);
  source->Pause();
  // Four times the length of a blip, so the one-shot survives only because its own clock is held
  // as well.
  Advance(1.0);
  EXPECT_EQ(source->ActiveOneShots(), 1u);
  source->UnPause();
  source->Stop();
  EXPECT_EQ(source->ActiveOneShots(), 0u);
}

TEST_F(AudioSourceTest, OneShotsWithoutAClipAndChangingTheClip) {
  source->PlayOneShot(blip);
  EXPECT_FALSE(source->isPlaying()) << "one-shots are not the player's clip";
  EXPECT_EQ(source->ActiveOneShots(), 1u);
  source->Play();  // no clip: nothing
  EXPECT_FALSE(source->isPlaying());

  source->SetClip(second);
  source->Play();
  source->SetClip(blip);
  EXPECT_FALSE(source->isPlaying()) << "a new clip stops the old one";
  // No frame has run since the blip began, so it cannot have ended by itself: changing the clip
  // stops the clip's voice and leaves one-shots alone.
  EXPECT_EQ(source->ActiveOneShots(), 1u);
}

TEST_F(AudioSourceTest, CommandsReachTheMixerVoiceByVoice) {
  std::map<AudioVoice, RecordingBackend::Voice> voices;
  // Replaces the silent mixer before anything has played, so the voices below start at number 1.
  AudioMixerBackend::Install(std::make_unique<RecordingBackend>(&voices));
  source->SetVolume(0.5f);
  source->SetClip(second);
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(blip, 0.5f);
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_TRUE(voices[1].loop);
  EXPECT_FLOAT_EQ(voices[1].volume, 0.5f);
  EXPECT_FALSE(voices[2].loop);
  // A one-shot's own volume is multiplied by the player's: 0.5 * 0.5.
  EXPECT_FLOAT_EQ(voices[2].volume, 0.25f);

  source->SetMute(true);
  // Muting reaches the mixer as volume 0 and not as a pause, so the positions keep moving.
  EXPECT_EQ(voices[1].volume, 0.0f);
  EXPECT_EQ(voices[2].volume, 0.0f);
  EXPECT_TRUE(source->isPlaying()) << "muted players keep playing";
  source->SetMute(false);
  // Volume is clamped to 1, both in what the player reports and in what the mixer receives.
  source->SetVolume(7.0f);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  EXPECT_FLOAT_EQ(voices[1].volume, 1.0f);

  source->Pause();
  EXPECT_TRUE(voices[1].paused && voices[2].paused);
  source->UnPause();
  EXPECT_FALSE(voices[1].paused || voices[2].paused);
  source->Stop();
  EXPECT_TRUE(voices[1].stopped && voices[2].stopped);
}

// The mixer decodes a sound when a template or a scene loads it, not in the frame it first plays; a
// clip already cached (loaded before the device opened) is handed to the mixer again on each load.
TEST_F(AudioSourceTest, LoadingAClipGetsTheMixerReadyBeforeItPlays) {
  std::map<AudioVoice, RecordingBackend::Voice> voices;
  auto owned = std::make_unique<RecordingBackend>(&voices);
  // Kept before ownership moves to Install; the pointer is good only while this mixer stays
  // installed.
  RecordingBackend* backend = owned.get();
  AudioMixerBackend::Install(std::move(owned));
  const std::string path = content.Add("ready", 0.5);
  const AudioClip* clip = AudioClip::Load(path);
  // Only the new clip is listed, since the fixture's two were loaded while the silent mixer was
  // installed.
  EXPECT_EQ(backend->prepared, (std::vector<std::string>{"ready"}));
  EXPECT_TRUE(voices.empty()) << "prepared, not played";
  AudioClip::Load(content.Add("one_second", 1.0));
  EXPECT_EQ(backend->prepared.back(), "one_second") << "cached before this mixer was installed";
  source->PlayOneShot(clip);
  EXPECT_EQ(voices.size(), 1u);
}

TEST_F(AudioSourceTest, DestroyingThePlayerSilencesIt) {
  std::map<AudioVoice, RecordingBackend::Voice> voices;
  AudioMixerBackend::Install(std::make_unique<RecordingBackend>(&voices));
  source->SetClip(second);
  source->SetLoop(true);
  source->Play();
  GameObject::Destroy(object);
  // Destroy takes effect at the end of a frame, so the voice is stopped only once one has run.
  world.Frame(0.01);
  EXPECT_TRUE(voices[1].stopped);
}

TEST_F(AudioSourceTest, TheSoundDeviceOpensOnTheDummyDriverAndAFailedDeviceFallsBackToSilence) {
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  // Copied because a later setenv may invalidate the text getenv points to. The pointer itself is
  // used afterwards only to tell an unset variable from an empty one.
  const std::string saved = previous ? previous : "";

  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioMixerBackend::StartForRun(false);
  EXPECT_STREQ(AudioMixerBackend::Current().Name(), "sdl2_mixer");
  // Nothing is asserted about these commands; they have to run through the real mixer without
  // failing.
  source->SetClip(second);
  source->Play();
  source->PlayOneShot(blip);
  source->Pause();
  source->UnPause();
  source->Stop();
  AudioMixerBackend::Shutdown();

  int warnings = 0;
  // Added after the first start, so only warnings from the failed device are counted. The callback
  // holds a reference to a local, so it must be removed before the test returns.
  const int listener =
      Log::AddListener([&](LogType type, const std::string&) { warnings += type == LogType::Warning; });
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  AudioMixerBackend::StartForRun(false);
  Log::RemoveListener(listener);
  EXPECT_STREQ(AudioMixerBackend::Current().Name(), "silent");
  EXPECT_EQ(warnings, 1);

  // Passing true gives the silent mixer directly, with no device tried.
  AudioMixerBackend::StartForRun(true);
  EXPECT_STREQ(AudioMixerBackend::Current().Name(), "silent");
  if (previous)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace

namespace {

using namespace engine;

TEST_F(AudioSourceTest, TemplateFieldsSetThePlayerUpAndPlayOnAwakeStartsIt) {
  const nlohmann::json record = {
      {"clip", "Sounds/one_second"}, {"loop", true}, {"volume", 3.0}, {"mute", true}, {"playOnAwake", true}};
  GameObject* go = GameObject::Create("templated");
  // Switched off before the component is added, so that playOnAwake cannot act until the fields
  // are read. ReadFields alone starts nothing; activation does.
  go->SetActive(false);
  auto* player = go->AddComponent<AudioSource>();
  FieldReader fields(record, "T.json: objects[0].components[0] (AudioSource)", nullptr);
  player->ReadFields(fields);
  // Pointer equality shows that the template's path went through the same clip cache as the
  // fixture's load.
  EXPECT_EQ(player->clip(), second);
  EXPECT_TRUE(player->loop());
  EXPECT_FLOAT_EQ(player->volume(), 1.0f);
  EXPECT_TRUE(player->mute());
  EXPECT_FALSE(player->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(player->isPlaying());
  go->SetActive(false);
  EXPECT_FALSE(player->isPlaying()) << "switching the object off stops its sound";

  content.AddRaw("broken", {'n', 'o'});
  const nlohmann::json bad = {{"clip", "Sounds/broken"}};
  FieldReader badFields(bad, "T.json: objects[0].components[0] (AudioSource)", nullptr);
  // The unreadable sound surfaces as a TemplateError, the error type of the record that named it.
  EXPECT_THROW(player->ReadFields(badFields), TemplateError);
}

}  // namespace
