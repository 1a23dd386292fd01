#include "game/bot/CampaignPlayer.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/characters/ControllerPlayer.h"
#include "game/core/ManagerData.h"
#include "game/core/ServiceLocator.h"
#include "game/level/ControllerLevel.h"

namespace Grimwick::Bot {

namespace {

// Real seconds a button stands on screen before the bot presses it: an interstitial that a screen asks
// for as it opens is up by then.
constexpr double kSettle = 0.5;
// Real seconds after a press before the next one: the screen answers (a scene load, an ad) meanwhile.
constexpr double kRepress = 1.5;
// Real seconds on the screens without a step forward before the run gives up (a defeat popup's
// countdown and two scene loads fit well inside). The run's clock alone: headless, every frame has the
// host's answers that are due, so a busy machine never makes the bot give up sooner or later.
constexpr double kStuck = 40;
// Real seconds a fallen fighter waits for the revive: the offer comes 2 s of play after the fall and
// runs 3 s, and the game over follows it.
constexpr float kDownWait = 30;
// Level seconds past the limit before a yielding bot gives up on being beaten.
constexpr float kYieldSlack = 30;
// The ad overlay's close button, as an input script names it.
constexpr const char* kAdClose = "AdClose";

double Now() { return engine::Time::unscaledTime(); }

}  // namespace

CampaignPlayer::CampaignPlayer(Settings settings) : _settings(settings), _presser(settings.way) {}

const char* CampaignPlayer::PhaseName(Phase phase) {
  switch (phase) {
    case Phase::ToLevel:
      return "the way to a level";
    case Phase::Playing:
      return "a level";
    case Phase::Victory:
      return "the victory popup";
    case Phase::Defeat:
      return "the defeat and game over popups";
    case Phase::NoMoreLevels:
      return "the last confirmation";
    case Phase::Home:
      return "the way back home";
    case Phase::Done:
      break;
  }
  return "the end";
}

void CampaignPlayer::Progress() { _progressAt = Now(); }

bool CampaignPlayer::Finish(bool succeeded, std::string outcome) {
  _phase = Phase::Done;
  _succeeded = succeeded;
  _outcome = std::move(outcome);
  return true;
}

bool CampaignPlayer::PressWhenSettled(engine::Input& input, std::string_view name) {
  if (!_landingName.empty() && _landingName == name) {
    engine::Button* pressed = _landing.Get();
    if (!pressed || !pressed->IsActiveAndEnabled() || pressed->presses() != _landingPresses) {
      _landingName.clear();
      return true;  // it ran (or its screen went with it)
    }
    if (Now() - _landingSince < kRepress) return false;
    _landingName.clear();  // something over the screen took it: press again
  }
  engine::Button* button = ButtonPresser::Find(name);
  if (!button) return false;
  const double now = Now();
  if (_settling.Get() != button) {
    _settling = button;
    _settlingSince = now;
    _adClosed = false;
  }
  if (now - _settlingSince < kSettle || now < _nextPressAt) return false;
  if (!_adClosed) {
    // What a player does first when an ad covers the screen: close it. Nothing answers when none is up.
    input.FeedNamedTap(kAdClose);
    _adClosed = true;
    return false;
  }
  if (engine::EventSystem::ScreenCovered()) {
    // An ad came up since: a player closes it before reaching for the button under it.
    input.FeedNamedTap(kAdClose);
    return false;
  }
  if (!_presser.Press(input, name)) return false;
  _landing = button;
  _landingName = name;
  _landingPresses = button->presses();
  _landingSince = now;
  _nextPressAt = now + kRepress;
  _adClosed = false;
  Progress();
  return false;  // answered once the press is seen to land
}

void CampaignPlayer::CloseAdWhileWaiting(engine::Input& input) {
  // A screen that asked for an interstitial waits for it (a level starts, a scene loads only once it is
  // over): a player looking at an ad that does not go away closes it.
  const double now = Now();
  if (now - _progressAt < kRepress || now - _adClosedAt < kRepress) return;
  input.FeedNamedTap(kAdClose);
  _adClosedAt = now;
}

bool CampaignPlayer::Drive(engine::Input& input) {
  _presser.Release(input);
  if (_phase == Phase::Done) return true;
  if (!_started) {
    _started = true;
    Progress();
  }
  if (_phase != Phase::Playing && Now() - _progressAt > kStuck) {
    return Finish(false, std::string("stuck on ") + PhaseName(_phase));
  }
  if (_phase != Phase::Playing) CloseAdWhileWaiting(input);
  switch (_phase) {
    case Phase::ToLevel: {
      if (_startPressed && ServiceLocator::ServiceAvailable<Controller::ControllerLevel>() &&
          ServiceLocator::ServiceAvailable<Controller::ControllerPlayer>()) {
        LevelRun run;
        if (auto* data = ServiceLocator::TryGet<Manager::ManagerData>()) {
          run.level = data->currentLevel;
        }
        _levels.push_back(std::move(run));
        if (_settings.lose) {
          _bot.emplace(AutoPlayer::Settings{kYieldSlack, AutoPlayer::Style::Yield, 3, _settings.way});
        } else {
          // The defeat popup's revive is pressed here; the bot waits for it.
          _bot.emplace(AutoPlayer::Settings{120, AutoPlayer::Style::Fight, kDownWait, _settings.way});
        }
        _phase = Phase::Playing;
        return false;
      }
      // "More levels coming soon.": the play button answered with a confirmation of one button.
      if (_startPressed && ButtonPresser::Find("BtnOk")) {
        _phase = Phase::NoMoreLevels;
        _noMoreLevels = true;
        Progress();
        return false;
      }
      // The rating popup of the early sessions comes up over Home; a newcomer closes it.
      if (PressWhenSettled(input, "BtnClose")) return false;
      // Pressed once: the level starts when the interstitial it asks for is over, and a second press
      // would start it twice.
      if (!_startPressed && PressWhenSettled(input, "BtnStartGame")) {
        _startPressed = true;
        return false;
      }
      PressWhenSettled(input, "BtnCampaign");
      return false;
    }
    case Phase::Playing: {
      if (!_settings.lose) {
        // A newcomer who falls takes the revive for coins while it is offered, and says no to buying
        // more coins when there are too few.
        if (PressWhenSettled(input, "BtnReviveByCoin")) {
          ++_levels.back().revives;
          return false;
        }
        if (PressWhenSettled(input, "BtnNo")) return false;
      }
      bool over = _bot->Drive(input);
      // The game over popup ends the level whatever the bot was waiting for.
      if (!over && ButtonPresser::Find("BtnHome")) {
        _bot->GiveUp(input, "game over");
        over = true;
      }
      if (!over) return false;
      LevelRun& run = _levels.back();
      run.result = _bot->result();
      run.summary = _bot->Summary();
      Progress();
      if (run.result.won) {
        _phase = Phase::Victory;
      } else if (_settings.lose) {
        _phase = Phase::Defeat;
      } else {
        return Finish(false, "Level_" + std::to_string(run.level) + " not won");
      }
      return false;
    }
    case Phase::Victory:
      if (PressWhenSettled(input, "BtnClaim")) {
        ++_won;
        _startPressed = false;
        _phase = _settings.levels > 0 && _won >= _settings.levels ? Phase::Home : Phase::ToLevel;
      }
      return false;
    case Phase::Defeat:
      // Nothing pressed on the defeat popup: the revive offer runs out into the game over.
      if (PressWhenSettled(input, "BtnHome")) _phase = Phase::Home;
      return false;
    case Phase::NoMoreLevels:
      if (PressWhenSettled(input, "BtnOk")) _phase = Phase::Home;
      return false;
    case Phase::Home:
      // The weapon popup left open behind the last confirmation, or the rating popup, closed first.
      if (PressWhenSettled(input, "BtnCloseWeapon") || PressWhenSettled(input, "BtnClose")) return false;
      if (!ButtonPresser::Find("BtnCampaign")) return false;
      if (_settings.lose)
        return Finish(true, "lost Level_" + std::to_string(_levels.back().level) + ", game over, back home");
      {
        // Asked for more levels than there are left, the run did not do what it was asked.
        const bool ranOut = _noMoreLevels;
        const bool enough = _settings.levels == 0 || _won >= _settings.levels;
        return Finish(enough, std::to_string(_won) + (_won == 1 ? " level" : " levels") + " won" +
                                  (ranOut ? ", no more levels" : "") + ", back home");
      }
    case Phase::Done:
      break;
  }
  return true;
}

}  // namespace Grimwick::Bot
