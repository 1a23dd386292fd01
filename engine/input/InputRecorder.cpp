/*
 * Turns each event handed to it into one line of script text, stamped with the clock last set by
 * BeginFrame, and keeps the lines in memory until Text joins them or Save writes them out. The
 * clock must be set before a frame's events arrive, or they carry the previous frame's time.
 */
#include "engine/input/InputRecorder.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "engine/files/Files.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"

namespace engine {

namespace {
// The shortest text that reads back as the same double, so a replay feeds each event on the frame it
// was recorded on.
std::string Number(double v) {
  // The shortest form of a double takes at most 24 characters, so 40 leave room. A float widened
  // to double also reads back as the same float.
  char buffer[40];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}
std::string At(Vector2 p) { return Number(p.x) + " " + Number(p.y); }
}  // namespace

// Events carry ids, so `input` must be the one that handed them out: its names go into the line,
// since ids depend on the order of first use.
void InputRecorder::Record(const InputEvent& e, const Input& input) {
  std::string line = Number(_clock) + " ";
  using Type = InputEvent::Type;
  switch (e.type) {
    case Type::KeyDown:
      line += "press " + std::string(KeyNames::Name(e.key));
      break;
    case Type::KeyUp:
      line += "release " + std::string(KeyNames::Name(e.key));
      break;
    case Type::Axis:
      line += "axis " + std::string(input.AxisName(e.id)) + " " + Number(e.value);
      break;
    case Type::PointerMove:
      line += "pointer move " + At(e.position);
      break;
    case Type::PointerDown:
      line += "pointer down " + At(e.position);
      break;
    case Type::PointerUp:
      line += "pointer up " + At(e.position);
      break;
    case Type::Tap:
      line += "tap " + At(e.position);
      break;
    case Type::NamedTap:
      line += "tap " + std::string(input.TapName(e.id));
      break;
    case Type::TouchDown:
      line += "touch down " + std::to_string(e.finger) + " " + At(e.position) + (e.pointer ? " pointer" : "");
      break;
    case Type::TouchMove:
      line += "touch move " + std::to_string(e.finger) + " " + At(e.position);
      break;
    case Type::TouchUp:
      line += "touch up " + std::to_string(e.finger) + " " + At(e.position);
      break;
    case Type::NamedDrag:
      line += "aim-drag " + std::string(input.TapName(e.id)) + " " + At(e.position);
      break;
    case Type::NamedRelease:
      line += "aim-release " + std::string(input.TapName(e.id));
      break;
    // Written as a hex code of at least four digits, because a typed space or `#` would be split
    // off or cut as a comment on reading: `#` becomes U+0023.
    case Type::Text: {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(e.codepoint));
      line += std::string("type ") + code;
      break;
    }
  }
  _lines.push_back(std::move(line));
}

std::string InputRecorder::Text() const {
  std::string text = "# recorded run: replay with --input-script\n";
  for (const std::string& line : _lines) text += line + "\n";
  // An empty recording still yields this line, at clock 0 if no frame began.
  text += Number(_clock) + " quit\n";
  return text;
}

void InputRecorder::Save(const std::string& path) const {
  try {
    Files::WriteAtomically(path, Text());
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("--record: ") + e.what());
  }
}

}  // namespace engine
