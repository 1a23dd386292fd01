/*
 * Turns one line of JSON into an event by reacting to each token as the scanner meets it, with no
 * tree in between. Parse clears the event and the error, then JsonScanner calls EventSax, which
 * remembers where it stands and which field the last key named, and stores each value straight
 * into the event. A handler that returns false stops the scan and has left its reason in the
 * shared error string. What only the whole line can show, that a name and a parameter list were
 * there, is checked by Complete after the scan.
 */
#include "tools/grimwick-report/EventParser.h"

#include <cstdint>
#include <limits>

#include "tools/grimwick-report/JsonScanner.h"
#include "tools/grimwick-report/PrintableText.h"

namespace GrimwickTools {

namespace {

using Parameter = AnalyticsEvent::Parameter;

// Where the parser stands: outside the event, in the event object, in its "params" list, or in one
// parameter object. `_slot` is what the value after the last key is for.
class EventSax {
 public:
  EventSax(AnalyticsEvent& event, std::string& error) : _event(event), _error(error) {}

  bool null() { return Scalar("null"); }
  bool boolean(bool) { return Scalar("true or false"); }
  bool number_integer(std::int64_t value) { return Integer(value, true); }
  // Whole numbers above the signed 64-bit maximum still fit "time" and "double", as a rounded
  // floating value. For other fields the 0 is only a filler: 9223372036854775808 as an "int" is
  // refused because inRange is false, before any value is stored.
  bool number_unsigned(std::uint64_t value) {
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      if (_ignore == 0 && (_slot == Slot::Time || _slot == Slot::ParamDouble)) {
        return number_float(static_cast<double>(value));
      }
      return Integer(0, false);
    }
    return Integer(static_cast<std::int64_t>(value), true);
  }
  // A fraction is not rounded into a whole-number field: "session":1.5 is refused with "must be a
  // whole number, not a fraction".
  bool number_float(double value) {
    if (_ignore > 0) return true;
    switch (_slot) {
      case Slot::Time:
        _event.time = value;
        return true;
      case Slot::ParamDouble:
        return SetValue(Parameter::Kind::Double, [&](Parameter& p) { p.real = value; });
      default:
        return Scalar("a fraction");
    }
  }
  bool string(const std::string& value) {
    if (_ignore > 0) return true;
    switch (_slot) {
      case Slot::Event:
        _event.name.assign(value);
        _hasName = true;
        return true;
      case Slot::ParamName:
        Current().name.assign(value);
        _paramNamed = true;
        return true;
      case Slot::ParamText:
        return SetValue(Parameter::Kind::Text, [&](Parameter& p) { p.text.assign(value); });
      default:
        return Scalar("text");
    }
  }

  bool start_object() {
    if (_ignore > 0) return Nest();
    switch (_where) {
      case Where::Top:
        _where = Where::Event;
        _slot = Slot::Other;
        return true;
      case Where::Params:
        // The message spells out kMaxParameters, so the two change together; the same goes for
        // kMaxNesting in Nest.
        if (_event.count == EventParser::kMaxParameters) return Fail("more than 256 parameters");
        // Entries left from earlier lines are used again, and the list grows only when this line
        // has more parameters than any before it.
        if (_event.params.size() == _event.count) _event.params.emplace_back();
        {
          // The entry may hold an older line's values. Resetting the kind is enough for them,
          // because the readers look at a value only when its kind matches; the name has to be
          // cleared by itself.
          Parameter& p = _event.params[_event.count++];
          p.name.clear();
          p.kind = Parameter::Kind::None;
        }
        _paramNamed = false;
        _where = Where::Param;
        _slot = Slot::Other;
        return true;
      default:
        return Container("an object");
    }
  }
  bool end_object() {
    if (_ignore > 0) return Unnest();
    if (_where == Where::Param) {
      // start_object has already raised the count, so this is the parameter's place counted from
      // 1.
      if (!_paramNamed) return Fail("parameter " + std::to_string(_event.count) + " has no text \"name\"");
      if (Current().kind == Parameter::Kind::None) {
        return Fail("parameter \"" + PrintableText(Current().name, 40) + "\" has no \"text\", \"int\" or \"double\"");
      }
      _where = Where::Params;
      return true;
    }
    _where = Where::Done;
    return true;
  }
  bool start_array() {
    if (_ignore > 0) return Nest();
    if (_where == Where::Event && _slot == Slot::Params) {
      // A second "params" key on the line starts the list again, so the last list is the one kept.
      _event.count = 0;
      _hasParams = true;
      _where = Where::Params;
      return true;
    }
    return Container("a list");
  }
  bool end_array() {
    if (_ignore > 0) return Unnest();
    // Only the "params" list gets this far; lists inside ignored values were taken by Unnest.
    _where = Where::Event;
    _slot = Slot::Other;
    return true;
  }
  bool key(const std::string& name) {
    if (_ignore > 0) return true;
    if (_where == Where::Event) {
      // A key only chooses the slot and the next value fills it. When "time", "session" or "event"
      // is repeated, the later value replaces the earlier one.
      _slot = name == "time"      ? Slot::Time
              : name == "session" ? Slot::Session
              : name == "event"   ? Slot::Event
              : name == "params"  ? Slot::Params
                                  : Slot::Other;
    } else {
      _slot = name == "name"     ? Slot::ParamName
              : name == "text"   ? Slot::ParamText
              : name == "int"    ? Slot::ParamInt
              : name == "double" ? Slot::ParamDouble
                                 : Slot::Other;
    }
    return true;
  }
  // Time and session may be missing, and an empty "params" list is enough. Flags are used because
  // an empty list leaves the event looking just as it does with no list at all.
  bool Complete() {
    if (!_error.empty()) return false;
    if (!_hasName || !_hasParams) return Fail("not an event (needs \"event\" text and a \"params\" list)");
    return true;
  }

 private:
  enum class Where { Top, Event, Params, Param, Done };
  enum class Slot { Other, Time, Session, Event, Params, ParamName, ParamText, ParamInt, ParamDouble };

  // Needs a count of at least 1, which holds once start_object has opened a parameter.
  Parameter& Current() { return _event.params[_event.count - 1]; }

  bool Fail(std::string why) {
    _error = std::move(why);
    return false;
  }

  // The value of a key of no interest, or nested inside one: walked over, with a bound on its depth.
  bool Nest() {
    // In {"extra":{"event":"x"}} the inner object raises the depth to 1, so its "event" key is
    // passed over and cannot overwrite the real one; its end brings the depth back to 0. 64 levels
    // pass and the 65th is refused.
    if (++_ignore > EventParser::kMaxNesting) return Fail("nested deeper than 64");
    return true;
  }
  bool Unnest() {
    --_ignore;
    return true;
  }

  const char* SlotName() const {
    switch (_slot) {
      case Slot::Time: return "\"time\" must be a number";
      case Slot::Session: return "\"session\" must be a whole number";
      case Slot::Event: return "\"event\" must be text";
      case Slot::Params: return "\"params\" must be a list";
      case Slot::ParamName: return "a parameter's \"name\" must be text";
      case Slot::ParamText: return "a parameter's \"text\" must be text";
      case Slot::ParamInt: return "a parameter's \"int\" must be a 64-bit whole number";
      case Slot::ParamDouble: return "a parameter's \"double\" must be a number";
      case Slot::Other: break;
    }
    // Not reached from Scalar or Container, as both return before this for Slot::Other.
    return "";
  }

  bool Scalar(const char* what) {
    if (_ignore > 0) return true;
    if (_where == Where::Top) return Fail("not an event (the line is not an object)");
    if (_where == Where::Params) return Fail("parameter " + std::to_string(_event.count + 1) + " is not an object");
    if (_slot == Slot::Other) return true;
    return Fail(std::string(SlotName()) + ", not " + what);
  }

  bool Container(const char* what) {
    if (_where == Where::Top) return Fail("not an event (the line is not an object)");
    if (_where == Where::Params) return Fail("parameter " + std::to_string(_event.count + 1) + " is not an object");
    // An object or list under an unknown key is skipped whole, while under a known key it is a
    // wrong type and refuses the line.
    if (_slot == Slot::Other) return Nest();
    return Fail(std::string(SlotName()) + ", not " + what);
  }

  bool Integer(std::int64_t value, bool inRange) {
    if (_ignore > 0) return true;
    switch (_slot) {
      case Slot::Time:
        _event.time = static_cast<double>(value);
        return true;
      case Slot::Session:
        if (!inRange) return Fail("\"session\" is beyond 64 bits");
        _event.session = value;
        return true;
      case Slot::ParamInt:
        if (!inRange) return Fail("a parameter's \"int\" is beyond 64 bits");
        return SetValue(Parameter::Kind::Int, [&](Parameter& p) { p.integer = value; });
      case Slot::ParamDouble:
        return SetValue(Parameter::Kind::Double, [&](Parameter& p) { p.real = static_cast<double>(value); });
      default:
        return Scalar("a whole number");
    }
  }

  template <class Store>
  bool SetValue(Parameter::Kind kind, Store store) {
    Parameter& p = Current();
    // "text" next to "int" is refused, since the event could not tell which one is meant; the same
    // kind twice keeps the later value.
    if (p.kind != Parameter::Kind::None && p.kind != kind) {
      return Fail("a parameter has more than one of \"text\", \"int\" and \"double\"");
    }
    p.kind = kind;
    store(p);
    return true;
  }

  AnalyticsEvent& _event;
  std::string& _error;
  Where _where = Where::Top;
  Slot _slot = Slot::Other;
  int _ignore = 0;
  bool _hasName = false;
  bool _hasParams = false;
  bool _paramNamed = false;
};

}  // namespace

// On false the event may be partly filled, so the caller must not use it.
bool EventParser::Parse(std::string_view line, AnalyticsEvent& event, std::string& error) {
  event.Clear();
  error.clear();
  EventSax sax(event, error);
  JsonScanner<EventSax> scanner(line, sax, _text);
  if (!scanner.Scan()) {
    // The handler's reason (a wrong type) when it stopped the scan, the scanner's otherwise.
    if (error.empty()) error = PrintableText(scanner.Error(), 160);
    return false;
  }
  return sax.Complete();
}

}  // namespace GrimwickTools
