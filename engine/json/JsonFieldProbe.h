#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the readers ask of a record, for a tool that edits records (the level editor): which fields, of
// what shape, within what range, from which names. While a probe lives, every reader on its thread
// reports to it and otherwise reads as usual; with none, a reader pays one pointer test a field.
class JsonFieldProbe {
 public:
  enum class Shape { Unknown, Bool, Int, Float, Text, Vector2, Vector3, Color, FloatList, IntList, TextList, Choice, ChoiceList };
  struct Use {
    std::string location;  // the asking reader's
    std::string field;
    Shape shape = Shape::Unknown;
    bool ranged = false;
    double low = 0;
    double high = 0;
    std::vector<std::string> choices;
  };

  JsonFieldProbe();
  ~JsonFieldProbe();
  JsonFieldProbe(const JsonFieldProbe&) = delete;
  JsonFieldProbe& operator=(const JsonFieldProbe&) = delete;

  // Each field once, in the order first asked; a field only tested for first gets its shape from the
  // read that follows.
  const std::vector<Use>& Uses() const { return _uses; }

  // The probe of this thread, or null.
  static JsonFieldProbe* Live();
  void Note(std::string_view location, const char* field, Shape shape);
  void NoteRange(std::string_view location, const char* field, double low, double high);
  void NoteChoices(std::string_view location, const char* field, Shape shape, std::vector<std::string> choices);

 private:
  Use& At(std::string_view location, const char* field);

  JsonFieldProbe* _previous = nullptr;
  std::vector<Use> _uses;
};

}  // namespace engine
