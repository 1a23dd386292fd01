/*
 * Exercises the typed reading of fields from a JSON record, first with good values of every
 * supported kind and then with bad ones. A reader is built from a record and a text saying where
 * that record sits, and each read writes into a variable passed by reference. A failed read throws
 * TemplateError, whose message starts with that text followed by the field's name. The template
 * fixture supplies the content that template and resource fields are looked up in.
 */
#include "engine/templates/FieldReader.h"

#include <gtest/gtest.h>

#include "engine/templates/Template.h"
#include "tests/engine/templates/TemplateTestSupport.h"

namespace templates_test {
namespace {

using namespace engine;

using FieldReaderTest = TemplateFixture;

enum class Body { Dynamic, Kinematic, Static };

TEST_F(FieldReaderTest, ReadsEveryKindAndLeavesMissingFieldsAlone) {
  // "count" is written as 4.0 on purpose: a number with a fraction point is accepted as an integer
  // as long as its value is whole.
  const nlohmann::json record = nlohmann::json::parse(R"({
    "flag": true, "count": 4.0, "ratio": 0.25, "text": "hi", "point": [1, 2], "point3": [1, 2, 3],
    "tint": "#ff000080", "rgb": [0, 0.5, 1], "floats": [1, 2.5], "ints": [1, -2], "words": ["a", "b"],
    "body": "Kinematic", "bullet": {"template": "Prefab/Sleeper"}, "shorthand": "Prefab/Fighter",
    "sound": "Data/Notes", "nested": {"inner": 7}})");
  FieldReader f(record, "x.json: components[0] (T)", nullptr);
  bool flag = false;
  int count = 0, untouched = 99, inner = 0;
  float ratio = 0;
  std::string text;
  Vector2 point;
  Vector3 point3;
  Color tint, rgb;
  std::vector<float> floats;
  std::vector<int> ints;
  std::vector<std::string> words;
  Body body = Body::Dynamic;
  const Template* bullet = nullptr;
  const Template* shorthand = nullptr;
  std::string sound;
  f.Read("flag", flag);
  f.Read("count", count);
  // The record has no such field, so the 99 set beforehand must survive; this is how components
  // keep their defaults.
  f.Read("missing", untouched);
  f.Read("ratio", ratio);
  f.Read("text", text);
  f.Read("point", point);
  f.Read("point3", point3);
  f.Read("tint", tint);
  f.Read("rgb", rgb);
  f.Read("floats", floats);
  f.Read("ints", ints);
  f.Read("words", words);
  f.ReadEnum("body", body, {{"Dynamic", Body::Dynamic}, {"Kinematic", Body::Kinematic}, {"Static", Body::Static}});
  // A template may be given as an object with a "template" key or as the bare path; both forms
  // must yield the pointer that Template::Load returns.
  f.ReadTemplate("bullet", bullet);
  f.ReadTemplate("shorthand", shorthand);
  // The extensions serve only to check that a file exists. The variable receives the path as
  // written, without an extension.
  f.ReadResourcePath("sound", sound, {".wav", ".txt"});
  f.Sub("nested").Read("inner", inner);

  EXPECT_TRUE(flag);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(untouched, 99);
  EXPECT_FLOAT_EQ(ratio, 0.25f);
  EXPECT_EQ(text, "hi");
  EXPECT_EQ(point, Vector2(1, 2));
  EXPECT_EQ(point3, Vector3(1, 2, 3));
  // The last hex pair is the alpha: 80 is 128, hence 128 / 255. The three-number form below has no
  // alpha and gets 1.
  EXPECT_EQ(tint, (Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(rgb, (Color{0, 0.5f, 1, 1}));
  EXPECT_EQ(floats, (std::vector<float>{1, 2.5f}));
  EXPECT_EQ(ints, (std::vector<int>{1, -2}));
  EXPECT_EQ(words, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(body, Body::Kinematic);
  EXPECT_EQ(bullet, Template::Load("Prefab/Sleeper"));
  EXPECT_EQ(shorthand, Template::Load("Prefab/Fighter"));
  EXPECT_EQ(sound, "Data/Notes");
  EXPECT_EQ(inner, 7);
}

TEST_F(FieldReaderTest, BadValuesNameTheField) {
  // "big" is whole but above 2147483647, the largest 32-bit int; "half" has a fraction; "c" has
  // five hex digits.
  const nlohmann::json record = nlohmann::json::parse(R"({
    "n": "4", "half": 2.5, "big": 3000000000, "b": 1, "v": [1, 2, 3], "c": "#12345", "ints": [1, 1.5],
    "e": "Flying", "t": "Prefab/None", "s": "Sounds/None", "esc": "../secret", "sub": 3})");
  FieldReader f(record, "x.json: components[2] (T)", nullptr);
  int i = 0;
  bool b = false;
  Vector2 v;
  Color c;
  std::vector<int> ints;
  Body body = Body::Dynamic;
  const Template* t = nullptr;
  std::string s;
  Ref<GameObject> target;
  // The lambdas capture the variables by reference and run later, inside the loop's try block.
  struct Case {
    std::function<void()> read;
    std::string message;
  };
  const Case cases[] = {
      {[&] { f.Read("n", i); }, ".n: expected an integer (got string)"},
      {[&] { f.Read("half", i); }, ".half: expected an integer"},
      {[&] { f.Read("big", i); }, ".big: expected an integer"},
      {[&] { f.Read("b", b); }, ".b: expected true or false"},
      {[&] { f.Read("v", v); }, ".v: expected [x, y]"},
      {[&] { f.Read("c", c); }, ".c: expected a colour"},
      {[&] { f.Read("ints", ints); }, ".ints: item 1: expected an integer"},
      {[&] { f.ReadEnum("e", body, {{"Dynamic", Body::Dynamic}, {"Static", Body::Static}}); },
       ".e: unknown value \"Flying\" (expected one of: Dynamic, Static)"},
      {[&] { f.ReadTemplate("t", t); }, ".t: unknown template \"Prefab/None\""},
      {[&] { f.ReadResourcePath("s", s, {".wav"}); }, ".s: no resource \"Sounds/None\" (.wav)"},
      {[&] { f.ReadResourcePath("esc", s, {".wav"}); }, ".esc: resource path \"../secret\" leaves the content folder"},
      {[&] { f.Sub("sub"); }, ".sub: expected an object"},
      {[&] { f.ReadObject("n", target); }, ".n: expected a reference"},
  };
  for (const auto& one : cases) {
    try {
      one.read();
      ADD_FAILURE() << "no error for " << one.message;
    } catch (const TemplateError& e) {
      // Finding the text at position 0 means the message starts with it, so details may follow,
      // such as the type that was found.
      EXPECT_EQ(std::string(e.what()).rfind("x.json: components[2] (T)" + one.message, 0), 0u) << e.what();
    }
  }
  // Three failing integer reads share `i`. The list stays empty although its item 0 was valid, so
  // a list is not left half filled.
  EXPECT_EQ(i, 0) << "a failed read leaves the value alone";
  EXPECT_TRUE(ints.empty());
}

}  // namespace
}  // namespace templates_test
