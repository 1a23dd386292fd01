/*
 * Turns the template's step texts into typed steps in the order written, matching each text whole
 * and case-sensitively.
 */
#include "game/bot/AutoplayRoute.h"

#include <charconv>
#include <cmath>

#include "engine/templates/FieldReader.h"

namespace Grimwick::Bot {

bool AutoplayRoute::Parse(const std::string& text, Step& step) {
  if (text == "up")
    step = {Kind::Up, 0};
  else if (text == "down")
    step = {Kind::Down, 0};
  else if (text == "door")
    step = {Kind::Door, 0};
  else if (text == "wait")
    step = {Kind::Wait, 0};
  else if (text == "gate")
    step = {Kind::Gate, 0};
  else if (text.rfind("x ", 0) == 0) {
    float x = 0;
    const char* begin = text.data() + 2;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(begin, end, x);
    // The number must fill the rest of the text: "x 12.5" walks to 12.5, but "x 12m" stops at the
    // m, short of end, and fails. from_chars also accepts "inf" and "nan", hence the finite check.
    if (error != std::errc() || ptr != end || !std::isfinite(x)) return false;
    step = {Kind::Walk, x};
  } else {
    return false;
  }
  return true;
}

void AutoplayRoute::ReadFields(engine::FieldReader& fields) {
  std::vector<std::string> texts;
  fields.Read("steps", texts);
  // A repeated read replaces the route rather than extending it.
  steps.clear();
  for (const std::string& text : texts) {
    Step step;
    if (!Parse(text, step)) {
      fields.Fail("steps", "\"" + text + "\" is no step (x <X>, up, down, door, wait, gate)");
    }
    steps.push_back(step);
  }
}

}  // namespace Grimwick::Bot
