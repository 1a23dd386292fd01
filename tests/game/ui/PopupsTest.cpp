/*
 * Exercises the popups by tapping their named buttons, and the home and loading screens by loading
 * their shipped scenes. The popups are shared instances that a test shows directly, and a frame
 * has to pass before their buttons are checked or tapped. Results are read from the shared game
 * data, the sound volumes, and the lists of scenes loaded and links opened. The home tests cover
 * the way from loading to home, the sessions in which a rating is asked for, and home music that
 * can't be played.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/files/Files.h"
#include "engine/resources/AssetCache.h"
#include "engine/resources/Resources.h"
#include "engine/templates/SceneLoader.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/AnalyticsSink.h"
#include "game/ui/BuildSettings.h"
#include "game/ui/MailLink.h"
#include "game/ui/PopupConfirm.h"
#include "game/ui/PopupPause.h"
#include "game/ui/PopupRateUs.h"
#include "game/ui/PopupSettings.h"
#include "game/ui/SceneHome.h"
#include "game/ui/SceneLoading.h"
#include "tests/game/ui/UiTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchPath.h"

namespace {

using engine::GameObject;
using engine::KeyCode;
using Grimwick::Manager::MyEventId;
using Grimwick::UI::PopupConfirm;
using Grimwick::UI::PopupPause;
using Grimwick::UI::PopupRateUs;
using Grimwick::UI::PopupSettings;
using uitest::Active;

class PopupsTest : public uitest::UiTest {
 protected:
  PopupsTest() {
    // Counts the coin event, so a test can tell a value that was refused from one that was
    // accepted and announced.
    events.AddListener(MyEventId::UpdateCoin, engine::Callback::From([this] { ++coinUpdates; }));
  }
  std::string ConfirmText() { return PopupConfirm::GetInstance()->txtContent->text; }
  int coinUpdates = 0;
};

// The arguments after the text are the yes, no and ok actions. Giving an ok action is what swaps
// the yes and no pair for a single button; a missing no action still leaves a button that closes
// the popup.
TEST_F(PopupsTest, ConfirmShowsOkAloneWithAnOkActionAndYesNoWithout) {
  int yes = 0;
  int ok = 0;
  PopupConfirm::GetInstance()->Show(
      "Buy it?", [&] { ++yes; }, nullptr, nullptr);
  Frames(1);
  EXPECT_TRUE(Active("BtnYes"));
  EXPECT_TRUE(Active("BtnNo"));
  EXPECT_FALSE(Active("BtnOk"));
  EXPECT_EQ(ConfirmText(), "Buy it?");
  Tap("BtnNo");
  EXPECT_FALSE(PopupConfirm::IsShowing());
  EXPECT_EQ(yes, 0) << "no only closes";

  PopupConfirm::GetInstance()->Show("Done.", nullptr, nullptr, [&] { ++ok; });
  Frames(1);
  EXPECT_FALSE(Active("BtnYes"));
  EXPECT_TRUE(Active("BtnOk"));
  Tap("BtnOk");
  EXPECT_EQ(ok, 1);
  EXPECT_FALSE(PopupConfirm::IsShowing());

  PopupConfirm::GetInstance()->Show(nullptr);
  EXPECT_FALSE(PopupConfirm::IsShowing()) << "the one-argument form opens nothing";
}

TEST_F(PopupsTest, TheMusicAndSoundTogglesGoOffFromTheDefaultAndBackOn) {
  PopupPause::GetInstance()->Show(nullptr);
  Frames(1);
  ASSERT_GT(sound->GetMusicVolume(), 0.5f) << "full volume for a fresh player";
  Tap("BtnMusic");
  EXPECT_EQ(sound->GetMusicVolume(), 0);
  EXPECT_EQ(PopupPause::GetInstance()->btnMusic->sprite(), "Ui/ToggleOff");
  Tap("BtnMusic");
  EXPECT_EQ(sound->GetMusicVolume(), 1);
  EXPECT_EQ(PopupPause::GetInstance()->btnMusic->sprite(), "Ui/ToggleOn");
  Tap("BtnAudio");
  EXPECT_EQ(sound->GetAudioVolume(), 0);
  Tap("BtnResume");
  EXPECT_FALSE(PopupPause::IsShowing());
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(PopupsTest, ClicksAreReportedUnderTheScreenTheyCountFor) {
  PopupSettings::GetInstance()->Show(nullptr);
  Frames(1);
  Tap("BtnMusic");
  PopupSettings::GetInstance()->Hide();
  PopupConfirm::GetInstance()->Show("Sure?", nullptr, nullptr, nullptr);
  Frames(1);
  Tap("BtnNo");
  // Written out first, so that the clicks are in the file when it is read.
  Grimwick::Manager::AnalyticsSink::Flush();
  const std::string lines = engine::Files::ReadAll(Grimwick::Manager::AnalyticsSink::Path());
  const auto music = lines.find("button_music");
  ASSERT_NE(music, std::string::npos) << lines;
  // The screen's name stands before the button's name in an event. This search therefore runs
  // backwards from the music click, and the one below looks only between the two clicks, where the
  // second event's screen must be.
  EXPECT_NE(lines.rfind("scene_home", music), std::string::npos) << "the settings count for the home screen";
  const auto no = lines.find("button_no");
  ASSERT_NE(no, std::string::npos);
  EXPECT_NE(lines.substr(music, no - music).find("dialog_confirm"), std::string::npos) << lines;
}

TEST_F(PopupsTest, MainMenuGoesHomeThroughLoading) {
  data.gameFlow = Grimwick::GameFlow::SceneGamePlay;
  PopupPause::GetInstance()->Show(nullptr);
  Frames(1);
  Tap("BtnMainMenu");
  EXPECT_EQ(data.gameFlow, Grimwick::GameFlow::SceneHome);
  EXPECT_EQ(loads, std::vector<std::string>{"Loading"});
}

TEST_F(PopupsTest, TheTenthTapOnTheVersionShowsTheDebugPanelAndTheTwentiethHidesIt) {
  PopupSettings::GetInstance()->Show(nullptr);
  Frames(1);
  EXPECT_NE(PopupSettings::GetInstance()->txtVersion->text.find("version: "), std::string::npos);
  // Nine taps stop just short of the switch, the next one reaches ten, and ten more bring the
  // count to twenty.
  Tap("TxtVersion", 9);
  EXPECT_FALSE(Active("DebugPanel"));
  Tap("TxtVersion");
  EXPECT_TRUE(Active("DebugPanel"));
  Tap("TxtVersion", 10);
  EXPECT_FALSE(Active("DebugPanel"));
}

TEST_F(PopupsTest, TheDebugCoinInputTakesOnlyWholeNumbersFromZero) {
  PopupPause* pause = PopupPause::GetInstance();
  pause->Show(nullptr);
  Frames(1);
  Tap("TxtVersion", 10);
  data.coin = 700;
  for (const char* bad : {"-5", "abc"}) {
    Tap("InputCoin");
    Type(bad);
    Press(KeyCode::Enter);
    EXPECT_EQ(data.coin, 700) << bad;
    // Emptied so that the next text isn't typed on behind the rejected one.
    pause->inputCoin->SetText("");
  }
  // Eleven digits don't fit a 32-bit integer. This and the empty text are passed straight to the
  // handler, and neither may change the balance or send the event.
  pause->InputCoin("99999999999");
  pause->InputCoin("");
  EXPECT_EQ(data.coin, 700);
  EXPECT_EQ(coinUpdates, 0);
  Tap("InputCoin");
  // Zero is the lowest value accepted, so it marks the border with the rejected -5.
  Type("0");
  Press(KeyCode::Enter);
  EXPECT_EQ(data.coin, 0);
  EXPECT_EQ(coinUpdates, 1) << "the top bar is told";
}

TEST_F(PopupsTest, TheDebugLevelInputStartsOnlyALevelThatExists) {
  PopupPause* pause = PopupPause::GetInstance();
  pause->Show(nullptr);
  Frames(1);
  pause->InputLevel("0");
  EXPECT_EQ(data.currentLevel, 1);
  // The number is stored as the current level even though nothing can be played for it. The player
  // gets the message with a single ok button, and no scene is loaded.
  pause->InputLevel("907");
  EXPECT_EQ(data.currentLevel, 907);
  EXPECT_TRUE(PopupConfirm::IsShowing());
  EXPECT_EQ(ConfirmText(), "More levels coming soon.");
  Frames(1);
  EXPECT_TRUE(Active("BtnOk"));
  EXPECT_FALSE(Active("BtnYes"));
  EXPECT_TRUE(loads.empty()) << "nothing starts";
}

TEST_F(PopupsTest, RatingWithoutTouchingTheStarsCountsAsFiveAndOpensTheStore) {
  PopupRateUs::GetInstance()->Show(nullptr);
  // Showing the popup sets this by itself, before any answer is given; the home screen relies on
  // it to ask only once.
  EXPECT_TRUE(data.showRateus);
  Frames(1);
  Tap("BtnRate");
  EXPECT_TRUE(data.isRated);
  EXPECT_FALSE(PopupRateUs::IsShowing());
  EXPECT_EQ(opened, std::vector<std::string>{std::string(Grimwick::UI::BuildSettings::storeUrl)});
}

TEST_F(PopupsTest, FewerStarsLeadToTheFeedbackMailWithTheTextWhole) {
  PopupRateUs* rate = PopupRateUs::GetInstance();
  rate->Show(nullptr);
  Frames(1);
  Tap("Star3");
  EXPECT_EQ(rate->starsAmount, 3);
  // The list counts from 0, so with three stars chosen index 2 is the last lit one and index 3 the
  // first grey one.
  EXPECT_EQ(rate->stars[2]->sprite(), "Ui/StarLight");
  EXPECT_EQ(rate->stars[3]->sprite(), "Ui/StarGray");
  Tap("BtnRate");
  EXPECT_TRUE(data.isRated) << "rated, whatever the stars";
  EXPECT_TRUE(Active("TxtFeedback"));
  // With few stars the rate button only opens the feedback field; a link is opened later, by the
  // send button.
  EXPECT_TRUE(opened.empty());
  rate->txtFeedback->SetText("Guns & ammo? 100%");
  Tap("BtnSend");
  EXPECT_FALSE(PopupRateUs::IsShowing());
  ASSERT_EQ(opened.size(), 1u);
  // The ampersand, question mark and percent sign of the text must be escaped. A bare ampersand
  // would end the body there and cut the message after "Guns".
  EXPECT_EQ(opened[0], std::string("mailto:") + Grimwick::UI::BuildSettings::feedbackMail +
                           "?subject=Grimwick%20User%20Message&body=Guns%20%26%20ammo%3F%20100%25");
}

TEST(MailLinkTest, EveryReservedByteIsEncoded) {
  using Grimwick::UI::MailLink;
  EXPECT_EQ(MailLink::PercentEncode("a-z_0.9~"), "a-z_0.9~");
  EXPECT_EQ(MailLink::PercentEncode("&?=#+/\r\n"), "%26%3F%3D%23%2B%2F%0D%0A");
  // Each byte is escaped on its own: the two bytes of one UTF-8 character become two escapes, and
  // a lone FF, which no UTF-8 text contains, is kept as well.
  EXPECT_EQ(MailLink::PercentEncode("\xC3\xA9\xFF"), "%C3%A9%FF") << "bytes pass whole, UTF-8 or not";
}

// The home screen is loaded from its shipped scene, as the game does.
class HomeTest : public uitest::UiTest {
 protected:
  // The loader has to be installed before the scene is asked for. A test may call this several
  // times, and each call brings Home up anew.
  void LoadHome() {
    engine::InstallTemplateSceneLoader(world);
    engine::SceneManager::LoadScene("Home");
    Frames(1);
  }
};

TEST_F(HomeTest, AFreshPlayerSeesLevelOneAndTheHomeMusic) {
  // The first session comes before those in which a rating is asked for, so no popup may open over
  // the screen.
  data.session = 1;
  LoadHome();
  auto* home = GameObject::Find("SceneHome")->GetComponent<Grimwick::UI::SceneHome>();
  EXPECT_EQ(home->txtLevel->text, "LEVEL 1");
  EXPECT_FALSE(PopupRateUs::IsShowing());
  EXPECT_TRUE(sound->musicSource->isPlaying());
}

TEST_F(HomeTest, AMissingOrBrokenHomeMusicPlaysSilenceWithOneWarning) {
  namespace fs = std::filesystem;
  // The shipped content, but for the home music: missing, then a file that is not a sound.
  const fs::path root = testsupport::ScratchPath("grimwick-no-music");
  fs::create_directories(root / "Sounds");
  // Everything but the sounds is linked as it is. Sounds is made as a real folder with a link for
  // each file, so one of them can be left out without touching the shipped content.
  for (const auto& entry : fs::directory_iterator(GRIMWICK_CONTENT_DIR)) {
    if (entry.path().filename() != "Sounds") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  }
  for (const auto& entry : fs::directory_iterator(fs::path(GRIMWICK_CONTENT_DIR) / "Sounds")) {
    if (entry.path().filename() != "music_home.wav")
      fs::create_symlink(entry.path(), root / "Sounds" / entry.path().filename());
  }
  engine::Resources::SetContentRoot(root.string());
  testsupport::LogCapture log(true);
  // Home comes up twice because a warning repeated on each visit would only show from the second
  // one on.
  for (int run = 0; run < 2; ++run) {
    LoadHome();
    ASSERT_NE(GameObject::Find("SceneHome"), nullptr) << "Home still comes up";
    EXPECT_FALSE(sound->musicSource->isPlaying());
  }
  EXPECT_EQ(log.Texts(engine::LogType::Warning).size(), 1u) << "once, not every time Home comes up";
  std::ofstream(root / "Sounds" / "music_home.wav") << "not a sound";
  // Without this, what was remembered about the missing file could be used again, and the broken
  // one would never be read.
  engine::AssetCache::Clear();
  LoadHome();
  ASSERT_NE(GameObject::Find("SceneHome"), nullptr);
  EXPECT_FALSE(sound->musicSource->isPlaying());
  // The content root and the cache are shared by the whole process, so both must be put back for
  // the tests that follow.
  engine::Resources::SetContentRoot(GRIMWICK_CONTENT_DIR);
  engine::AssetCache::Clear();
  // Deletes the links themselves and doesn't follow them, so the shipped files stay.
  fs::remove_all(root);
}

TEST_F(HomeTest, TheRatingPopupIsOfferedInSessionsTwoToFiveOnceAndNeverAfterRating) {
  for (int session : {0, 1, 2, 3, 4, 5, 6}) {
    data.session = session;
    // Cleared for every session, since the popup shown in session 2 sets it and would keep 3 to 5
    // from asking.
    data.showRateus = false;
    LoadHome();
    EXPECT_EQ(PopupRateUs::IsShowing(), session >= 2 && session <= 5) << session;
  }
  data.session = 3;
  data.showRateus = false;
  LoadHome();
  EXPECT_TRUE(PopupRateUs::IsShowing());
  // The flag is left as the first popup set it, so the same session doesn't ask twice.
  LoadHome();
  EXPECT_FALSE(PopupRateUs::IsShowing()) << "once per run";
  // With the flag cleared again and the session still 3, only the earlier rating can hold the
  // popup back.
  data.showRateus = false;
  data.isRated = true;
  LoadHome();
  EXPECT_FALSE(PopupRateUs::IsShowing());
}

TEST_F(HomeTest, TheLoadingBarFillsForASecondThenTheFlowsSceneLoads) {
  // Makes the loading screen its own target, so the end of its run can be seen without another
  // scene's content.
  data.gameFlow = Grimwick::GameFlow::SceneLoading;
  engine::InstallTemplateSceneLoader(world);
  engine::SceneManager::LoadScene("Loading");
  Frames(2);
  auto* loading = GameObject::Find("SceneLoading")->GetComponent<Grimwick::UI::SceneLoading>();
  const float full = loading->sizeX;
  EXPECT_GT(full, 0);
  Frames(30);
  // The width follows the elapsed time as a share of one second: half a second gives half the full
  // width.
  EXPECT_NEAR(loading->loadingBar->size.x, full * loading->duration, 1e-3);
  EXPECT_LT(loading->loadingBar->size.x, full);
  Frames(40);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Loading") << "SceneLoading leads to Loading again";
  ASSERT_NE(GameObject::Find("SceneLoading"), nullptr);
  // The active scene's name is the same before and after, so only a small elapsed time proves that
  // a new loading screen has begun.
  EXPECT_LT(GameObject::Find("SceneLoading")->GetComponent<Grimwick::UI::SceneLoading>()->duration, 0.7f)
      << "the screen starts over";
}

}  // namespace

namespace {

TEST_F(HomeTest, TheRatingPopupComesUpOnHomeReachedThroughLoading) {
  data.session = 2;
  engine::InstallTemplateSceneLoader(world);
  engine::SceneManager::LoadScene("Loading");
  // Long enough for the loading bar to fill and for Home to come up after it.
  Frames(90);
  ASSERT_NE(GameObject::Find("SceneHome"), nullptr);
  EXPECT_TRUE(PopupRateUs::IsShowing());
  // The popup stops game time as it opens, yet the tap below must still get through to its button.
  EXPECT_EQ(engine::Time::timeScale(), 0);
  Tap("BtnRate");
  EXPECT_TRUE(data.isRated);
}

}  // namespace
