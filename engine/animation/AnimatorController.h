#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/StateMachineBehaviour.h"

namespace engine {

// One state of an animation graph: entered by its trigger (its name unless the data says otherwise) or
// by a bool parameter taking a value, with the behaviours that run on entry and exit and its timeline.
struct AnimatorGraphState {
  std::string name;
  std::string trigger;
  std::string whenBool;  // empty: no bool enters this state
  bool whenBoolValue = true;
  std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
  std::vector<AnimationEvent> timeline;  // sorted by time
  std::vector<AnimationEvent> exit;      // delivered when the state is left, in order
};

// An animation graph (state machine) shared by every character of a kind, loaded from JSON:
//
//   {"defaultState": "dung_yen", "bools": ["..."],
//    "states": [{"name": "combo_da_1", "trigger": "combo_da_1",
//                "behaviours": [{"type": "AnimatorState", ...}],
//                "timeline": [{"time": 0.1, "flag": "attacking", "value": true},
//                             {"time": 0, "push": [300, 0]}, {"time": 0.2, "push": "off"},
//                             {"time": 1.4, "call": "AfterTakeDamage"}],
//                "exit": [{"flag": "attacking", "value": false}]}]}
class AnimatorController {
 public:
  // Cached by path ("Animation/Player"); throws AnimationDataError when missing or malformed.
  static const AnimatorController* Load(const std::string& path);
  static std::unique_ptr<AnimatorController> Parse(const std::string& text, const std::string& source);

  const std::string& source() const { return _source; }
  const std::vector<AnimatorGraphState>& states() const { return _states; }
  int defaultState() const { return _defaultState; }
  const std::vector<std::string>& bools() const { return _bools; }

  // -1 when absent. No allocation.
  int FindState(std::string_view name) const;
  int FindTrigger(std::string_view trigger) const;
  int FindBool(std::string_view name) const;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Index = std::unordered_map<std::string, int, Hash, std::equal_to<>>;

  std::string _source;
  std::vector<AnimatorGraphState> _states;
  std::vector<std::string> _bools;
  int _defaultState = -1;
  Index _byName;
  Index _byTrigger;
};

}  // namespace engine
