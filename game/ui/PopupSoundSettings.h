/*
 * Runs the sound toggles, the version text and the debug inputs for popups built on PopupBase<T>.
 * Awake connects the controls to their handlers, and Start draws the first state. The toggles keep
 * no state of their own: each press reads the volume from mgSound, writes the opposite and redraws
 * both pictures. The start button and the level field both end in OnBtnStartGamePressed, which
 * checks that the level exists, shows an interstitial and then calls StartGame. The coin field
 * writes the balance into mgData and announces it through mgEvent.
 */
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "engine/templates/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/audio/ManagerSound.h"
#include "game/core/ManagerData.h"
#include "game/core/ManagerEvents.h"
#include "game/services/ManagerFirebaseAnalytics.h"
#include "game/ui/PopupBase.h"
#include "game/ui/PopupConfirm.h"
#include "game/ui/ScreenAds.h"
#include "vell/core/Platform.h"

namespace Grimwick::UI {

// What the pause and the settings popups share: the music and sound toggles, the version line and the
// hidden debug panel (ten taps on the version line show it) that sets the coins and jumps to a level.
template <class T>
class PopupSoundSettings : public PopupBase<T> {
 public:
  static constexpr int kTapsToToggleDebug = 10;
  static constexpr const char* kNoMoreLevels = "More levels coming soon.";

  engine::Ref<engine::Text> txtVersion;
  // Held as Image because UpdateBtnState swaps their pictures; the Button on the same object is
  // looked up by ButtonOf when Awake binds it.
  engine::Ref<engine::Image> btnMusic, btnAudio;
  std::string btnOn, btnOff;  // pictures (resource paths)
  engine::Ref<engine::GameObject> debug_object;
  engine::Ref<engine::InputField> inputLevel, inputCoin;
  engine::Ref<engine::Button> btnDebug, btnStartGame;
  // Stays between 0 and 9, since each tap wraps it at kTapsToToggleDebug.
  std::int32_t click_amount = 0;
  bool debug_mode = false;

  // Template fields: "txtVersion", "btnMusic", "btnAudio" (Image + Button), "btnOn", "btnOff",
  // "debug_object", "inputLevel", "inputCoin", "btnDebug" (the control that counts the taps),
  // "btnStartGame", and PopupBase's.
  void ReadFields(engine::FieldReader& fields) {
    // Base members need the PopupBase<T>:: or this-> prefix throughout this class, because an
    // unqualified name is not looked up in a base that depends on T.
    PopupBase<T>::ReadFields(fields);
    fields.ReadComponent("txtVersion", txtVersion);
    fields.ReadComponent("btnMusic", btnMusic);
    fields.ReadComponent("btnAudio", btnAudio);
    // Both pictures are optional in the template; a missing field leaves its path as it was.
    if (fields.Has("btnOn")) fields.ReadResourcePath("btnOn", btnOn, {".svg"});
    if (fields.Has("btnOff")) fields.ReadResourcePath("btnOff", btnOff, {".svg"});
    fields.ReadObject("debug_object", debug_object);
    fields.ReadComponent("inputLevel", inputLevel);
    fields.ReadComponent("inputCoin", inputCoin);
    fields.ReadComponent("btnDebug", btnDebug);
    fields.ReadComponent("btnStartGame", btnStartGame);
  }

  // A volume above 0.5 counts as on, and exactly 0.5 as off. The press handlers use the same
  // limit, so the picture and the next press agree.
  void UpdateBtnState() {
    if (engine::Image* music = btnMusic.Get())
      music->SetSprite(this->mgSound->GetMusicVolume() > 0.5f ? btnOn : btnOff);
    if (engine::Image* audio = btnAudio.Get())
      audio->SetSprite(this->mgSound->GetAudioVolume() > 0.5f ? btnOn : btnOff);
  }

  void OnBtnMusicPressed() {
    this->mgSound->PlayAudioButtonPressed();
    // Writes only the two ends of the range: 0.7 becomes 0, and the next press makes it 1. A
    // volume in between is not restored.
    this->mgSound->SetMusicVolume(this->mgSound->GetMusicVolume() > 0.5f ? 0.0f : 1.0f);
    UpdateBtnState();
    Manager::ManagerFirebaseAnalytics::TrackClick(this->ClickName(), "button_music");
  }

  void OnBtnAudioPressed() {
    // The click sound is requested before the volume changes, so the press that turns audio off
    // still asks for it at the old volume.
    this->mgSound->PlayAudioButtonPressed();
    this->mgSound->SetAudioVolume(this->mgSound->GetAudioVolume() > 0.5f ? 0.0f : 1.0f);
    UpdateBtnState();
    // Clicks go out under ClickName(), which a derived popup may override, while the interstitial
    // below is requested under uiName.
    Manager::ManagerFirebaseAnalytics::TrackClick(this->ClickName(), "button_audio");
  }

  void OnClickDebugMode() {
    // From 9 the next tap gives 10 % 10 = 0 and flips the mode, so ten more taps hide the panel
    // again. No time limit applies: slow taps count too.
    click_amount = (click_amount + 1) % kTapsToToggleDebug;
    if (click_amount == 0) debug_mode = !debug_mode;
    if (engine::GameObject* panel = debug_object.Get()) panel->SetActive(debug_mode);
  }

  // A whole number from 0 up becomes the balance; anything else (signs aside, no other characters,
  // nothing beyond the 32-bit range) changes nothing.
  void InputCoin(const std::string& text) {
    std::int32_t value = 0;
    if (!WholeNumber(text, value) || value < 0) return;
    this->mgData->coin = value;
    // Tells the listeners of UpdateCoin, such as the top bar, to read the new balance; without it
    // they would go on showing the old one.
    this->mgEvent->DispatcherListener(Manager::MyEventId::UpdateCoin);
  }

  // Accepts whole numbers from 1 up and starts that level at once. The number is stored first
  // because HaveLevel and the start path read currentLevel, not an argument.
  void InputLevel(const std::string& text) {
    std::int32_t value = 0;
    if (!WholeNumber(text, value) || value < 1) return;
    this->mgData->currentLevel = value;
    OnBtnStartGamePressed();
  }

  void OnBtnStartGamePressed() {
    if (HaveLevel()) {
      // The popup may be gone when the ad ends (its scene replaced): then there is nothing left to start.
      engine::Ref<PopupSoundSettings> self(this);
      ScreenAds::ShowInterstitial(this->mgAd, this->uiName, [self] {
        if (PopupSoundSettings* popup = self.Get()) popup->StartGame();
      });
    } else {
      PopupConfirm::GetInstance()->Show(kNoMoreLevels, nullptr, nullptr, [] {});
    }
  }

  // For currentLevel 7 this looks for "Level/Level_7" with a .json ending; an empty result means
  // there is no such level.
  bool HaveLevel() const {
    return !engine::Resources::Locate("Level/Level_" + std::to_string(this->mgData->currentLevel), {".json"}).empty();
  }

  void StartGame() {
    // Set before the scene change, so that code in the next scene that reads gameFlow, as
    // PopupTop::OnEnable does, finds the new value.
    this->mgData->gameFlow = GameFlow::SceneGamePlay;
    engine::SceneManager::LoadScene("Loading");
    Manager::ManagerFirebaseAnalytics::TrackPlay(Manager::level_result::level_start);
  }

  // Succeeds only if the whole text is one number: "12a" stops before the end, "2147483648" is out
  // of range, and a leading space or plus sign is refused. A minus sign parses, so callers check
  // the lower bound themselves.
  static bool WholeNumber(const std::string& text, std::int32_t& value) {
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && ptr == end && !text.empty();
  }

 protected:
  // The screen a click is reported under.
  virtual UiName ClickName() const { return this->uiName; }

  void Awake() override {
    PopupBase<T>::Awake();
    this->Bind(ButtonOf(btnMusic), engine::Callback::Bind(this, &PopupSoundSettings::OnBtnMusicPressed));
    this->Bind(ButtonOf(btnAudio), engine::Callback::Bind(this, &PopupSoundSettings::OnBtnAudioPressed));
    this->Bind(btnDebug, engine::Callback::Bind(this, &PopupSoundSettings::OnClickDebugMode));
    this->Bind(btnStartGame, engine::Callback::Bind(this, &PopupSoundSettings::OnBtnStartGamePressed));
    if (engine::InputField* field = inputCoin.Get()) field->onEndEdit = [this](const std::string& t) { InputCoin(t); };
    if (engine::InputField* field = inputLevel.Get())
      field->onEndEdit = [this](const std::string& t) { InputLevel(t); };
  }

  void Start() override {
    UpdateBtnState();
    if (engine::Text* version = txtVersion.Get()) {
      version->text = "version: " + Vell::Platform::GetVersionName() + "." + Vell::Platform::GetVersionCode();
    }
    // Brings the panel in line with debug_mode, which starts false, whatever state the template
    // gave the object.
    if (engine::GameObject* panel = debug_object.Get()) panel->SetActive(debug_mode);
  }

 private:
  // An unset image yields an empty Ref instead of a call through a null pointer.
  static engine::Ref<engine::Button> ButtonOf(const engine::Ref<engine::Image>& image) {
    engine::Image* i = image.Get();
    return engine::Ref<engine::Button>(i ? i->gameObject()->template GetComponent<engine::Button>() : nullptr);
  }
};

}  // namespace Grimwick::UI
