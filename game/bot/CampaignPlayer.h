#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/IInputDriver.h"
#include "engine/ui/Button.h"
#include "game/bot/AutoPlayer.h"
#include "game/bot/ButtonPresser.h"

namespace Grimwick::Bot {

// Plays the game from its first screen as a newcomer does: through Loading to Home, the campaign
// button, the weapon popup's play button, the level (played by AutoPlayer), the victory popup's next
// button, and on to the next level until none is left or the asked number is won. Asked to lose, it
// lets the first level beat the fighter, lets the revive offer run out, and goes from the game over
// back Home. Every button is pressed through the input layer (ButtonPresser).
class CampaignPlayer : public engine::IInputDriver {
 public:
  struct Settings {
    ButtonPresser::Way way = ButtonPresser::Way::Mouse;
    std::int32_t levels = 0;  // levels to win before stopping at Home; 0: every level there is
    bool lose = false;        // lose the first level and go from the game over back Home
  };
  struct LevelRun {
    std::int32_t level = 0;
    AutoPlayer::Result result;
    std::string summary;  // AutoPlayer::Summary
    std::int32_t revives = 0;
  };

  explicit CampaignPlayer(Settings settings);

  bool Drive(engine::Input& input) override;

  // Whether the run did what it was asked: every level won (or the defeat seen through) and back Home.
  bool succeeded() const { return _succeeded; }
  // "8 levels won, no more levels, back home"; what went wrong otherwise.
  const std::string& outcome() const { return _outcome; }
  const std::vector<LevelRun>& levels() const { return _levels; }

 private:
  enum class Phase { ToLevel, Playing, Victory, Defeat, NoMoreLevels, Home, Done };

  bool Finish(bool succeeded, std::string outcome);
  // Presses `name` once it has stood still on screen long enough for a player to see it, after
  // closing an ad that came up over it. True on the frame the press went in.
  bool PressWhenSettled(engine::Input& input, std::string_view name);
  void Progress();
  void CloseAdWhileWaiting(engine::Input& input);
  static const char* PhaseName(Phase phase);

  Settings _settings;
  ButtonPresser _presser;
  Phase _phase = Phase::ToLevel;
  std::optional<AutoPlayer> _bot;
  std::vector<LevelRun> _levels;
  std::int32_t _won = 0;
  bool _started = false;
  bool _startPressed = false;
  bool _noMoreLevels = false;  // the play button answered "More levels coming soon."
  bool _succeeded = false;
  std::string _outcome;
  double _progressAt = 0;  // real time of the last step forward
  engine::Ref<engine::Button> _settling;
  double _settlingSince = 0;
  double _nextPressAt = 0;
  bool _adClosed = false;
  // The last press fed, until it is seen to land: an ad that came up between the feeding and the
  // screen's reading of it takes the press, and it is made again.
  engine::Ref<engine::Button> _landing;
  std::string _landingName;  // empty while no press waits to be seen
  std::uint64_t _landingPresses = 0;
  double _landingSince = 0;
  double _adClosedAt = 0;
};

}  // namespace Grimwick::Bot
