/*
 * Keeps the newest probe of a thread in one pointer and gathers what readers report into one entry
 * per location and field. The note methods find or add that entry through At and then fill in
 * their part, so shape, range and choices may arrive in separate calls.
 */
#include "engine/json/JsonFieldProbe.h"

#include <utility>

namespace engine {

namespace {
thread_local JsonFieldProbe* live = nullptr;
}  // namespace

JsonFieldProbe::JsonFieldProbe() : _previous(live) { live = this; }

// Hands the thread back to the probe that was live before, so nested probes must end in reverse
// order of creation.
JsonFieldProbe::~JsonFieldProbe() { live = _previous; }

JsonFieldProbe* JsonFieldProbe::Live() { return live; }

JsonFieldProbe::Use& JsonFieldProbe::At(std::string_view location, const char* field) {
  for (Use& use : _uses) {
    if (use.location == location && use.field == field) return use;
  }
  Use use;
  use.location = std::string(location);
  use.field = field;
  _uses.push_back(std::move(use));
  // This reference holds until the next entry is added, which may move the vector's storage.
  return _uses.back();
}

void JsonFieldProbe::Note(std::string_view location, const char* field, Shape shape) {
  Use& use = At(location, field);
  // A plain read must not replace a choice shape, nor a mere test for the field erase a known one.
  if (shape != Shape::Unknown && use.shape != Shape::Choice && use.shape != Shape::ChoiceList) use.shape = shape;
}

void JsonFieldProbe::NoteRange(std::string_view location, const char* field, double low, double high) {
  Use& use = At(location, field);
  use.ranged = true;
  use.low = low;
  use.high = high;
}

void JsonFieldProbe::NoteChoices(std::string_view location, const char* field, Shape shape,
                                 std::vector<std::string> choices) {
  Use& use = At(location, field);
  use.shape = shape;
  use.choices = std::move(choices);
}

}  // namespace engine
