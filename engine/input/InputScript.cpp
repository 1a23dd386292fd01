/*
 * Reads a text script of timed input events and plays it into the input layer. Parse splits the
 * text into lines and words, turns each line that has words into one event, and throws an
 * InputScriptError with file and line at the first mistake. FeedDue is then called with a rising
 * clock and feeds the events whose time has come, in script order. It remembers the next event,
 * the last pointer position and the position of each finger, so a script object plays through
 * once. Because times may not go backwards, it can stop at the first event that is not due yet.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <unordered_set>

#include "engine/core/Utf8.h"
#include "engine/files/Files.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"

namespace engine {

namespace {

// Slack for a clock that is a sum of frame steps: 30 steps of 1/60 s must reach 0.50.
constexpr double kClockSlack = 1e-6;

// A # starts a comment wherever it stands, even inside a word, so typing that character takes
// U+23, and a space takes U+20. The words are views into the line and live only as long as the
// script text. The carriage return counts as blank, so files with Windows line ends read the same.
std::vector<std::string_view> Tokens(std::string_view line) {
  if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

// The whole text has to be the number: 1.5s is refused because the s is left over. std::from_chars
// takes no leading plus, so it is removed first, and it does accept inf and nan, which the last
// test refuses.
template <class T>
bool Number(std::string_view text, T& value) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Turns the words of one line into an event. Word 0 is the time, word 1 the command and the rest
// its arguments; each command checks with Need that enough words are there before reading them and
// with End that none are left over.
class LineParser {
 public:
  LineParser(const std::string& file, int line, std::vector<std::string_view> tokens)
      : _file(file), _line(line), _tokens(std::move(tokens)) {}

  // It never returns, which is why the checks in Parse can simply call it and go on as if the
  // value were good.
  [[noreturn]] void Fail(const std::string& problem) const {
    throw InputScriptError(_file + ":" + std::to_string(_line) + ": " + problem);
  }

  InputScript::Event Parse(double previousTime) {
    using Kind = InputScript::Event::Kind;
    InputScript::Event event;
    event.line = _line;
    // The caller has to pass at least one word, since this reads the first without a check.
    if (!Number(_tokens[0], event.time)) Fail("expected a time in seconds, got " + Quoted(_tokens[0]));
    if (event.time < 0) Fail("the time must not be negative");
    // Equal times are allowed and keep their order in the file. An earlier time would be fed late,
    // as FeedDue does not look past an event that is not due.
    if (event.time < previousTime) {
      std::ostringstream previous;
      previous << previousTime;
      Fail("the time " + std::string(_tokens[0]) + " is before the line above (" + previous.str() + ")");
    }
    if (_tokens.size() < 2) Fail("missing an event after the time");
    const std::string_view command = _tokens[1];
    if (command == "press" || command == "release") {
      event.kind = command == "press" ? Kind::Press : Kind::Release;
      Need(3, std::string(command) + " needs a key name");
      if (!KeyNames::Parse(_tokens[2], event.key)) Fail("unknown key " + Quoted(_tokens[2]));
      End(3);
    } else if (command == "axis") {
      event.kind = Kind::Axis;
      Need(4, "axis needs a name and a value");
      event.name = std::string(_tokens[2]);
      // Input would clamp an out-of-range value silently; here it is an error, so that the script
      // says what really happens.
      if (!Number(_tokens[3], event.value) || event.value < -1 || event.value > 1) {
        Fail("the axis value must be a number from -1 to 1, got " + Quoted(_tokens[3]));
      }
      End(4);
    } else if (command == "tap") {
      Need(3, "tap needs a button name or a position x y");
      float x = 0;
      // A single argument that is not a number is a button name. A lone number, as in "tap 5", is
      // taken for a position with its y missing and fails, so a button whose name is a number
      // cannot be tapped by name.
      if (_tokens.size() == 3 && !Number(_tokens[2], x)) {
        event.kind = Kind::NamedTap;
        event.name = std::string(_tokens[2]);
      } else {
        event.kind = Kind::Tap;
        event.position = Position(2, "tap at a position needs x and y");
        event.hasPosition = true;
        End(4);
      }
    } else if (command == "type") {
      event.kind = Kind::Text;
      Need(3, "type needs the text or U+code");
      const std::string_view text = _tokens[2];
      // The text U+ alone is typed as it stands; with anything after it, the rest must be a
      // hexadecimal code.
      if (text.size() > 2 && text[0] == 'U' && text[1] == '+') {
        unsigned long code = 0;
        const auto [end, error] = std::from_chars(text.data() + 2, text.data() + text.size(), code, 16);
        // The upper limit is tested on the wide type, before the casts below could cut a large
        // code down to a valid one.
        if (error != std::errc() || end != text.data() + text.size() || code > 0x10FFFF) {
          Fail("not a character code: " + Quoted(text));
        }
        // The input layer drops what it cannot type, so a script that asks for it is wrong, not quiet.
        if (!Input::Typable(static_cast<std::uint32_t>(code))) {
          Fail(Quoted(text) + " is not a character that can be typed (a surrogate half or a control character)");
        }
        Utf8::Append(static_cast<std::uint32_t>(code), event.name);
      } else {
        if (!Utf8::Valid(text)) Fail("the text to type is not UTF-8");
        event.name = std::string(text);
        std::size_t at = 0;
        std::uint32_t cp = 0;
        // The text was found valid above, so the result of Next needs no check here; only the kind
        // of character is left to test.
        while (at < text.size()) {
          Utf8::Next(text, at, cp);
          if (!Input::Typable(cp)) Fail("the text to type holds a control character");
        }
      }
      End(3);
    } else if (command == "pointer") {
      Need(3, "pointer needs down, up or move");
      const std::string_view action = _tokens[2];
      if (action == "down" || action == "move") {
        event.kind = action == "down" ? Kind::PointerDown : Kind::PointerMove;
        event.position = Position(3, "pointer " + std::string(action) + " needs x and y");
        event.hasPosition = true;
        End(5);
      } else if (action == "up") {
        event.kind = Kind::PointerUp;
        // A release without a position keeps hasPosition false, and FeedDue then uses the last
        // pointer position. A lone x is an error.
        if (_tokens.size() > 3) {
          event.position = Position(3, "pointer up takes no position or both x and y");
          event.hasPosition = true;
        }
        End(event.hasPosition ? 5 : 3);
      } else {
        Fail("pointer needs down, up or move, got " + Quoted(action));
      }
    } else if (command == "touch") {
      Need(4, "touch needs down, move or up and a finger id");
      const std::string_view action = _tokens[2];
      if (!Number(_tokens[3], event.finger) || event.finger < 0) {
        Fail("the finger id must be a whole number from 0, got " + Quoted(_tokens[3]));
      }
      if (action == "down" || action == "move") {
        event.kind = action == "down" ? Kind::TouchDown : Kind::TouchMove;
        event.position = Position(4, "touch " + std::string(action) + " needs a finger id, x and y");
        event.hasPosition = true;
        // The seventh word counts only if it is exactly "pointer". Anything else leaves the limit
        // at six words, so End reports it as unexpected.
        event.pointer = action == "down" && _tokens.size() > 6 && _tokens[6] == "pointer";
        End(event.pointer ? 7 : 6);
      } else if (action == "up") {
        event.kind = Kind::TouchUp;
        if (_tokens.size() > 4) {
          event.position = Position(4, "touch up takes no position or both x and y");
          event.hasPosition = true;
        }
        End(event.hasPosition ? 6 : 4);
      } else {
        Fail("touch needs down, move or up, got " + Quoted(action));
      }
    } else if (command == "aim-drag") {
      event.kind = Kind::AimDrag;
      Need(5, "aim-drag needs a control name, x and y");
      event.name = std::string(_tokens[2]);
      event.position = Position(3, "aim-drag needs a control name, x and y");
      if (event.position.x < -1 || event.position.x > 1 || event.position.y < -1 || event.position.y > 1) {
        Fail("aim-drag x and y must be from -1 to 1");
      }
      event.hasPosition = true;
      End(5);
    } else if (command == "aim-release") {
      event.kind = Kind::AimRelease;
      Need(3, "aim-release needs a control name");
      event.name = std::string(_tokens[2]);
      End(3);
    } else if (command == "quit") {
      event.kind = Kind::Quit;
      End(2);
    } else {
      Fail("unknown event " + Quoted(command) +
           " (expected press, release, axis, tap, type, pointer, touch, aim-drag, aim-release or quit)");
    }
    return event;
  }

 private:
  // The count includes the time and the command: "axis" with a name and a value needs 4.
  void Need(std::size_t count, const std::string& problem) const {
    if (_tokens.size() < count) Fail(problem);
  }
  void End(std::size_t count) const {
    if (_tokens.size() > count) Fail("unexpected " + Quoted(_tokens[count]) + " after the event");
  }
  // Reads x at word index first and y at the next. For "pointer down x y", first is 3, so the line
  // needs 5 words.
  Vector2 Position(std::size_t first, const std::string& problem) const {
    Need(first + 2, problem);
    Vector2 p;
    if (!Number(_tokens[first], p.x)) Fail("expected a number for x, got " + Quoted(_tokens[first]));
    if (!Number(_tokens[first + 1], p.y)) Fail("expected a number for y, got " + Quoted(_tokens[first + 1]));
    return p;
  }

  // A reference, not a copy: the file name has to outlive the parser, as it does in
  // InputScript::Parse.
  const std::string& _file;
  int _line;
  std::vector<std::string_view> _tokens;
};

// The axis and tap names a script uses, so that one with more than an input layer holds is refused at
// the line of the first name too many instead of failing mid-run.
class NameCount {
 public:
  // A new input layer already holds the built-in axes, so they count against the limit: 65535 less
  // these 4 leaves a script 65531 axis names of its own. Tap names start from none.
  NameCount() {
    for (std::string_view axis : Input::kBuiltInAxes) _axes.emplace(axis);
  }

  void Count(const InputScript::Event& event, const LineParser& line) {
    using Kind = InputScript::Event::Kind;
    if (event.kind == Kind::Axis) {
      Add(_axes, event.name, "axis", line);
    } else if (event.kind == Kind::NamedTap || event.kind == Kind::AimDrag || event.kind == Kind::AimRelease) {
      Add(_taps, event.name, "tap and control", line);
    }
  }

 private:
  static void Add(std::unordered_set<std::string>& names, const std::string& name, const char* what,
                  const LineParser& line) {
    // A name already counted passes even when the set is full, because using it again adds no id.
    if (names.contains(name) || names.size() < Input::kNameLimit) {
      names.insert(name);
      return;
    }
    line.Fail("more " + std::string(what) + " names than the input layer holds (" + std::to_string(Input::kNameLimit) + ")");
  }

  std::unordered_set<std::string> _axes;
  std::unordered_set<std::string> _taps;
};

}  // namespace

// The events keep their own copies of names and typed text, so the script does not depend on the
// text after this returns. A text without events gives an empty script, not an error.
InputScript InputScript::Parse(std::string_view text, const std::string& fileName) {
  InputScript script;
  NameCount names;
  double previousTime = 0;
  int lineNumber = 0;
  std::size_t start = 0;
  // With <= the empty piece after a final line break is read as one more blank line, which does no
  // harm; the last step sets start past the size and ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // Blank and comment lines are counted too, so the number in an error matches the line in an
    // editor.
    ++lineNumber;
    auto tokens = Tokens(text.substr(start, end - start));
    if (!tokens.empty()) {
      LineParser parser(fileName, lineNumber, std::move(tokens));
      script._events.push_back(parser.Parse(previousTime));
      // Names are counted after the line has parsed, while its parser is still there to report the
      // line number.
      names.Count(script._events.back(), parser);
      previousTime = script._events.back().time;
    }
    start = end + 1;
  }
  return script;
}

InputScript InputScript::Load(const std::string& path) {
  std::string text;
  // Only the reading is inside the try: a mistake in the script itself already carries its file
  // and line and passes through unchanged.
  try {
    text = Files::ReadAll(path);
  } catch (const FileError& e) {
    throw InputScriptError(path + ": cannot open the input script: " + std::strerror(e.Code()));
  }
  return Parse(text, path);
}

bool InputScript::FeedDue(double clockSeconds, Input& input) {
  using Kind = Event::Kind;
  // Until the script moves the pointer, a release without a position happens where the pointer was
  // at the first call.
  if (!_hasPointer) {
    _pointer = input.PointerPosition();
    _hasPointer = true;
  }
  // Feeds everything due, so a long frame catches up on several events at once. An event at 0.50
  // is due at a clock of 0.4999999, as the slack lifts that to 0.5000009.
  while (_next < _events.size() && _events[_next].time <= clockSeconds + kClockSlack) {
    const Event& e = _events[_next++];
    switch (e.kind) {
      case Kind::Press:
        input.FeedKey(e.key, true);
        break;
      case Kind::Release:
        input.FeedKey(e.key, false);
        break;
      case Kind::Axis:
        input.FeedAxis(e.name, e.value);
        break;
      case Kind::Tap:
        input.FeedTap(e.position);
        break;
      case Kind::NamedTap:
        input.FeedNamedTap(e.name);
        break;
      case Kind::Text:
        input.FeedText(e.name);
        break;
      case Kind::PointerMove:
        // The script keeps its own copy because a fed move reaches input.PointerPosition() only at
        // the next BeginFrame, too late for a release in the same batch.
        _pointer = e.position;
        input.FeedPointerMove(_pointer);
        break;
      case Kind::PointerDown:
        _pointer = e.position;
        input.FeedPointerButton(true, _pointer);
        break;
      case Kind::PointerUp:
        if (e.hasPosition) _pointer = e.position;
        input.FeedPointerButton(false, _pointer);
        break;
      case Kind::TouchDown:
      case Kind::TouchMove:
      case Kind::TouchUp: {
        auto known = std::find_if(_fingers.begin(), _fingers.end(), [&](const auto& f) { return f.first == e.finger; });
        // Only a lift can come without a position, so this starting value matters just for a lift
        // of a finger the script has not put down.
        if (known == _fingers.end()) known = _fingers.insert(_fingers.end(), {e.finger, input.PointerPosition()});
        if (e.hasPosition) known->second = e.position;
        // The position is copied out, since the lift erases the entry it comes from.
        const Vector2 at = known->second;
        if (e.kind == Kind::TouchDown) {
          input.FeedTouchDown(e.finger, at, e.pointer);
        } else if (e.kind == Kind::TouchMove) {
          input.FeedTouchMove(e.finger, at);
        } else {
          input.FeedTouchUp(e.finger, at);
          _fingers.erase(known);
        }
        break;
      }
      case Kind::AimDrag:
        input.FeedNamedDrag(e.name, e.position);
        break;
      case Kind::AimRelease:
        input.FeedNamedRelease(e.name);
        break;
      case Kind::Quit:
        // Nothing after the quit line is fed: the run ends with this frame.
        _quitReached = true;
        // Moving to the end also keeps later calls from feeding more, and they go on returning
        // true.
        _next = _events.size();
        break;
    }
  }
  return _quitReached;
}

}  // namespace engine
