/*
 * Runs the sound manager with no audio backend and checks what it does to its two sources, one for
 * effects and one for music. StartManager creates the manager on a new object, where it registers
 * itself with ServiceLocator, and the tests then call it and read clip, position and playing state
 * back from the sources. Playback time moves with simulated frames, through Advance, so positions
 * can be compared closely. The preferences sandbox lets one test restart the stored settings and
 * see which volumes were kept.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/audio/ManagerSound.h"
#include "game/core/ServiceLocator.h"
#include "tests/game/core/CoreTestSupport.h"
#include "tests/support/PrefsSandbox.h"

namespace {

using Grimwick::ServiceLocator;
using Grimwick::Manager::AudioState;
using Grimwick::Manager::ManagerSound;

// The world, the frame stepping and the captured log used below are inherited from CoreTest.
class ManagerSoundTest : public coretest::CoreTest {
 protected:
  ManagerSoundTest() {
    engine::AudioMixerBackend::Install(nullptr);  // silent, as in headless runs
    _previousRoot = engine::Resources::ContentRoot();
    // The old root is saved before this line replaces it, and the clips are loaded after it
    // because their paths are looked up under the content root.
    engine::Resources::SetContentRoot(GRIMWICK_CONTENT_DIR);
    home = engine::AudioClip::Load("Sounds/music_home");
    level = engine::AudioClip::Load("Sounds/music_level");
    punch = engine::AudioClip::Load("Sounds/hit_punch");
    whoosh = engine::AudioClip::Load("Sounds/swing_whoosh");
    // The loader builds nothing, so a scene change in these tests removes objects without adding
    // new ones.
    world.SetSceneLoader([](engine::World&, const std::string&) {});
  }
  ~ManagerSoundTest() override { engine::Resources::SetContentRoot(_previousRoot); }

  // The manager is ready when this returns: tests read its registration and its sources without
  // running a frame first.
  ManagerSound* StartManager(const char* name = "ManagerSound") {
    return engine::GameObject::Create(name)->AddComponent<ManagerSound>();
  }
  // Adding 0.5 before the cast rounds to the nearest frame, so a product just under a whole number
  // does not lose one. At 60 frames a second, 1.5 seconds gives 90 frames.
  void Advance(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  GrimwickTest::PrefsSandbox prefs;
  const engine::AudioClip* home = nullptr;
  const engine::AudioClip* level = nullptr;
  const engine::AudioClip* punch = nullptr;
  const engine::AudioClip* whoosh = nullptr;

 private:
  std::string _previousRoot;
};

TEST_F(ManagerSoundTest, TheFirstCopyRegistersSurvivesSceneLoadsAndLaterCopiesDestroyThemselves) {
  ManagerSound* sound = StartManager();
  ASSERT_TRUE(ServiceLocator::ServiceAvailable<ManagerSound>());
  EXPECT_EQ(ServiceLocator::GetService<ManagerSound>(), sound);
  ASSERT_NE(sound->audioSource, nullptr);
  ASSERT_NE(sound->musicSource, nullptr);
  EXPECT_NE(sound->audioSource, sound->musicSource);
  EXPECT_TRUE(sound->audioSource->loop());
  EXPECT_TRUE(sound->musicSource->loop());
  EXPECT_NE(sound->gameObject()->GetComponent<engine::AudioListener>(), nullptr);
  ASSERT_NE(sound->audioBtnPressed, nullptr);
  EXPECT_EQ(sound->audioBtnPressed->name(), "UI_chon");

  sound->PlayMusic(home, true);
  // A Ref turns false once its object is destroyed, so it can be tested after the scene change,
  // where a raw pointer could dangle.
  engine::Ref<ManagerSound> first(sound);
  engine::Ref<engine::GameObject> sceneObject(engine::GameObject::Create("BelongsToTheScene"));
  world.RequestSceneLoad("Home");
  Frames(2);
  EXPECT_FALSE(sceneObject) << "the scene really changed";
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->musicSource->isPlaying()) << "the music goes on across the scene change";

  // The second copy gets one frame to disappear, and the registry must still hand out the first.
  engine::Ref<ManagerSound> second(StartManager("FromTheNextScene"));
  Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(ServiceLocator::GetService<ManagerSound>(), first.Get());

  // Destroying the registered manager must also remove its registration, or later lookups would
  // find a dead object.
  engine::GameObject::Destroy(first->gameObject());
  Frames(1);
  EXPECT_FALSE(ServiceLocator::ServiceAvailable<ManagerSound>());
}

TEST_F(ManagerSoundTest, WithNoStoredVolumesBothPlayersPlayAtFullVolume) {
  ManagerSound* sound = StartManager();
  EXPECT_FLOAT_EQ(sound->GetAudioVolume(), 1.0f);
  EXPECT_FLOAT_EQ(sound->GetMusicVolume(), 1.0f);
}

TEST_F(ManagerSoundTest, VolumesAreSavedAtOnceAndRestoredWhenTheGameStartsAgain) {
  ManagerSound* sound = StartManager();
  sound->SetMusicVolume(0);
  EXPECT_FLOAT_EQ(sound->GetMusicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(sound->GetAudioVolume(), 1.0f);

  // A new run: the registry and the store in memory are gone; only what reached the disk is left.
  engine::GameObject::DestroyImmediate(sound->gameObject());
  // With the registry empty, the next manager counts as the first copy and does not destroy itself
  // as a duplicate.
  ServiceLocator::Reset();
  prefs.Restart();
  // The default of -1 is not a volume the test sets, so reading 0 shows that the key really was
  // stored.
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(ManagerSound::kMusicVolumeKey, -1), 0.0f);
  ManagerSound* again = StartManager();
  EXPECT_FLOAT_EQ(again->GetMusicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(again->GetAudioVolume(), 1.0f);
  again->PlayMusic(home, true);
  EXPECT_TRUE(again->musicSource->isPlaying()) << "silent music still runs, so turning it up is heard at once";
}

TEST_F(ManagerSoundTest, TheSameMusicIsNotRestartedAndADifferentTrackReplacesItAtOnce) {
  ManagerSound* sound = StartManager();
  sound->PlayMusic(home, true);
  Advance(1.5);
  sound->PlayMusic(home, true);
  // A restart would put the position back at 0. The tolerance of 0.02 is slightly more than one
  // frame, about 0.0167 seconds.
  EXPECT_NEAR(sound->musicSource->time(), 1.5f, 0.02f);

  sound->PlayMusic(level, true);
  EXPECT_EQ(sound->musicSource->clip(), level);
  EXPECT_TRUE(sound->musicSource->isPlaying());
  // No frame has run since the new track began, so its position can be compared with exactly zero.
  EXPECT_EQ(sound->musicSource->time(), 0.0f);

  sound->StopMusic();
  EXPECT_FALSE(sound->musicSource->isPlaying());
  sound->StopMusic();  // stopping stopped music is harmless
  sound->PlayMusic(level, false);
  EXPECT_TRUE(sound->musicSource->isPlaying()) << "the same clip, stopped, starts again";
  EXPECT_FALSE(sound->musicSource->loop());
}

TEST_F(ManagerSoundTest, OneShotEffectsInterruptNeitherALoopingEffectNorEachOther) {
  ManagerSound* sound = StartManager();
  sound->PlayAudio(whoosh, true);
  EXPECT_EQ(sound->audioSource->clip(), whoosh);
  Advance(0.1);
  sound->PlayAudio(punch, false);
  sound->PlayAudio(punch, false);
  sound->PlayAudioButtonPressed();
  // Two punches and the button click make three. They are counted before another frame runs, so
  // none has had time to end.
  EXPECT_EQ(sound->audioSource->ActiveOneShots(), 3u);
  EXPECT_EQ(sound->audioSource->clip(), whoosh);
  EXPECT_TRUE(sound->audioSource->isPlaying());
  EXPECT_NEAR(sound->audioSource->time(), 0.1f, 0.02f);

  sound->SetAudioState(AudioState::Stop);
  EXPECT_FALSE(sound->audioSource->isPlaying());
  EXPECT_EQ(sound->audioSource->clip(), nullptr) << "stopping the effects clears their clip";
  EXPECT_EQ(sound->audioSource->ActiveOneShots(), 0u);

  sound->PlayMusic(home, true);
  // Unlike the effects, music keeps its clip when stopped, and that is what a return from the
  // background plays again.
  sound->SetMusicState(AudioState::Stop);
  EXPECT_FALSE(sound->musicSource->isPlaying());
  EXPECT_EQ(sound->musicSource->clip(), home) << "stopped music keeps its clip";
}

TEST_F(ManagerSoundTest, TheBackgroundPausesBothPlayersAndComingBackStartsThemAgain) {
  ManagerSound* sound = StartManager();
  sound->PlayMusic(home, true);
  sound->PlayAudio(whoosh, true);
  Advance(0.5);
  world.NotifyApplicationPause(true);
  EXPECT_FALSE(sound->musicSource->isPlaying());
  EXPECT_FALSE(sound->audioSource->isPlaying());
  // These three seconds pass while paused and must not be added to the half second already played.
  Advance(3.0);
  world.NotifyApplicationPause(false);
  EXPECT_TRUE(sound->musicSource->isPlaying());
  EXPECT_TRUE(sound->audioSource->isPlaying());
  EXPECT_NEAR(sound->musicSource->time(), 0.5f, 0.02f) << "the music carries on where it was held";

  // Music stopped before the pause (as on the loading screen) plays its clip again on return.
  sound->StopMusic();
  world.NotifyApplicationPause(true);
  world.NotifyApplicationPause(false);
  EXPECT_TRUE(sound->musicSource->isPlaying());
  EXPECT_EQ(sound->musicSource->clip(), home);
}

TEST_F(ManagerSoundTest, AMissingButtonClickIsLoggedAndTheButtonsStaySilent) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // directory.
  const auto empty = std::filesystem::temp_directory_path() / ("grimwick-nosound-" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty);
  // The click sound is looked up while the manager starts, so the root has to point at the empty
  // directory before StartManager and can be put back straight after.
  engine::Resources::SetContentRoot(empty.string());
  ManagerSound* sound = StartManager();
  engine::Resources::SetContentRoot(GRIMWICK_CONTENT_DIR);
  std::filesystem::remove_all(empty);
  EXPECT_EQ(sound->audioBtnPressed, nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "no sound at \"Sounds/UI_chon\""), 1);
  sound->PlayAudioButtonPressed();
  // With no click loaded, pressing a button adds no one-shot, and the manager stays registered.
  EXPECT_EQ(sound->audioSource->ActiveOneShots(), 0u);
  EXPECT_TRUE(ServiceLocator::ServiceAvailable<ManagerSound>());
}

}  // namespace
