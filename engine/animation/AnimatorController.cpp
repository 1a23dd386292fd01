/*
 * Turns the JSON text of an animation graph into states, bool names and lookup tables that
 * animators then share without changing. Load goes through the asset cache, which uses Parse to
 * build a graph. Parse reads the bools, then each state with its behaviours, timeline and exit
 * entries, and last resolves the default state and checks the bool references. Any problem throws
 * with the place in the file, so a caller never receives a half-built graph. The Find methods turn
 * names into the indices the animator works with.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationDataError.h"
#include "engine/animation/AnimationJson.h"
#include "engine/animation/StateBehaviourRegistry.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

using nlohmann::json;

using animation_json::Fail;

// Reads one timeline or exit entry. The keys are tried in the order flag, push, call, and the
// first one present decides the kind; the others are then ignored. Exit entries pass timed as
// false, so their time stays 0 and a "time" key is not looked at.
AnimationEvent ParseEvent(const json& record, const std::string& where, bool timed) {
  if (!record.is_object()) Fail(where, "expected an object");
  AnimationEvent event;
  if (timed) {
    auto t = record.find("time");
    if (t == record.end() || !t->is_number()) Fail(where + ".time", "expected a number of seconds");
    event.time = t->get<float>();
    if (event.time < 0) Fail(where + ".time", "must not be negative");
  }
  if (auto flag = record.find("flag"); flag != record.end()) {
    if (!flag->is_string()) Fail(where + ".flag", "expected a flag name");
    event.kind = AnimationEvent::Kind::Flag;
    event.name = *flag;
    auto value = record.find("value");
    if (value == record.end() || !value->is_boolean()) Fail(where + ".value", "expected true or false");
    event.value = *value;
  } else if (auto push = record.find("push"); push != record.end()) {
    if (push->is_string() && *push == "off") {
      event.kind = AnimationEvent::Kind::PushOff;
    } else if (push->is_array() && push->size() == 2 && (*push)[0].is_number() && (*push)[1].is_number()) {
      event.kind = AnimationEvent::Kind::Push;
      event.force = {(*push)[0].get<float>(), (*push)[1].get<float>()};
    } else {
      Fail(where + ".push", "expected [x, y] or \"off\"");
    }
  } else if (auto call = record.find("call"); call != record.end()) {
    if (!call->is_string() || call->get<std::string>().empty()) Fail(where + ".call", "expected an operation name");
    event.kind = AnimationEvent::Kind::Call;
    event.name = *call;
  } else {
    Fail(where, "expected one of \"flag\", \"push\" or \"call\"");
  }
  return event;
}


}  // namespace

const AnimatorController* AnimatorController::Load(const std::string& path) {
  return animation_json::LoadCached<AnimatorController>(path, "animation graph");
}

std::unique_ptr<AnimatorController> AnimatorController::Parse(const std::string& text, const std::string& source) {
  // Must come before the parsing and live until the end, since Fail and Reader take the text from
  // it to work out line numbers.
  const animation_json::Document document(text);
  const json root = animation_json::ParseObject(text, source);
  auto controller = std::unique_ptr<AnimatorController>(new AnimatorController());
  controller->_source = source;

  if (auto bools = root.find("bools"); bools != root.end()) {
    if (!bools->is_array()) Fail(source + ": bools", "expected a list of names");
    for (const json& b : *bools) {
      if (!b.is_string()) Fail(source + ": bools", "expected a list of names");
      // The position in this list is the index FindBool returns and the slot the animator uses for
      // its own value.
      controller->_bools.push_back(b);
    }
  }

  auto states = root.find("states");
  // At least one state is required, as the default falls back to the first one below.
  if (states == root.end() || !states->is_array() || states->empty()) Fail(source + ": states", "expected a list");
  controller->_states.reserve(states->size());
  for (std::size_t i = 0; i < states->size(); ++i) {
    const json& record = (*states)[i];
    std::string where = source + ": states[" + std::to_string(i) + "]";
    if (!record.is_object()) Fail(where, "expected an object");
    AnimatorGraphState state;
    state.name = animation_json::Text(record, "name", where, "");
    if (state.name.empty()) Fail(where + ".name", "expected a state name");
    // Without a "trigger" key the state answers to its own name.
    state.trigger = animation_json::Text(record, "trigger", where, state.name);
    if (auto b = record.find("whenBool"); b != record.end()) {
      if (!b->is_object()) Fail(where + ".whenBool", "expected {\"name\": ..., \"value\": ...}");
      state.whenBool = animation_json::Text(*b, "name", where + ".whenBool", "");
      // When "value" is left out, whenBoolValue keeps its default of true.
      if (auto v = b->find("value"); v != b->end() && v->is_boolean()) state.whenBoolValue = *v;
    }
    if (auto list = record.find("behaviours"); list != record.end()) {
      if (!list->is_array()) Fail(where + ".behaviours", "expected a list");
      for (std::size_t j = 0; j < list->size(); ++j) {
        std::string at = where + ".behaviours[" + std::to_string(j) + "]";
        const json& b = (*list)[j];
        if (!b.is_object()) Fail(at, "expected an object");
        std::string type = animation_json::Text(b, "type", at, "");
        // One behaviour instance serves every animator that plays this graph, so data belonging to
        // a single character cannot be kept in it.
        state.behaviours.push_back(StateBehaviourRegistry::Create(type, animation_json::Reader(b, at)));
      }
    }
    if (auto list = record.find("timeline"); list != record.end()) {
      if (!list->is_array()) Fail(where + ".timeline", "expected a list");
      for (std::size_t j = 0; j < list->size(); ++j) {
        state.timeline.push_back(ParseEvent((*list)[j], where + ".timeline[" + std::to_string(j) + "]", true));
      }
      // The animator walks the timeline forward and stops at the first entry not yet due, so times
      // must ascend. The stable sort keeps file order for equal times: entries A at 0.2, B at 0
      // and C at 0.2 become B, A, C.
      std::stable_sort(state.timeline.begin(), state.timeline.end(),
                       [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    if (auto list = record.find("exit"); list != record.end()) {
      if (!list->is_array()) Fail(where + ".exit", "expected a list");
      for (std::size_t j = 0; j < list->size(); ++j) {
        state.exit.push_back(ParseEvent((*list)[j], where + ".exit[" + std::to_string(j) + "]", false));
      }
    }
    // The size before the push is the position this state will get. Both tables must be filled
    // before the state is moved into the list, because the move empties its strings.
    int index = static_cast<int>(controller->_states.size());
    if (!controller->_byName.emplace(state.name, index).second) Fail(where + ".name", "\"" + state.name + "\" twice");
    // Default triggers count too: a state "a" without a trigger clashes with a state "b" whose
    // trigger is "a".
    if (!controller->_byTrigger.emplace(state.trigger, index).second) {
      Fail(where + ".trigger", "trigger \"" + state.trigger + "\" enters two states");
    }
    controller->_states.push_back(std::move(state));
  }

  std::string first = controller->_states.front().name;
  std::string defaultName = animation_json::Text(root, "defaultState", source, first);
  // Looked up after all states are in, so the default may name any of them, wherever it stands in
  // the list.
  controller->_defaultState = controller->FindState(defaultName);
  if (controller->_defaultState < 0) Fail(source + ": defaultState", "no state \"" + defaultName + "\"");
  for (const AnimatorGraphState& s : controller->_states) {
    // A misspelt bool would otherwise go unnoticed: SetBool ignores names that are not in the
    // list, so the state could not be entered that way.
    if (!s.whenBool.empty() && controller->FindBool(s.whenBool) < 0) {
      Fail(source + ": " + s.name + ".whenBool", "no bool \"" + s.whenBool + "\"");
    }
  }
  return controller;
}

int AnimatorController::FindState(std::string_view name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? -1 : it->second;
}

int AnimatorController::FindTrigger(std::string_view trigger) const {
  auto it = _byTrigger.find(trigger);
  return it == _byTrigger.end() ? -1 : it->second;
}

// A linear scan that returns the first match, so a name listed twice uses its first slot.
int AnimatorController::FindBool(std::string_view name) const {
  for (std::size_t i = 0; i < _bools.size(); ++i) {
    if (_bools[i] == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine
