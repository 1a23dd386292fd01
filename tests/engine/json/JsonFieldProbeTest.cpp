/*
 * Checks that a probe, while it lives, records what a reader's calls ask for, and that reading a
 * list of names is strict. ReadAll makes five different reads; the first test runs it before and
 * during a probe's life and compares the notes with those reads. Reader and probe are not passed
 * to one another, so being alive is what connects the probe. The second test needs no probe and
 * compares exact error messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/JsonError.h"
#include "engine/json/JsonFieldProbe.h"
#include "engine/json/JsonReader.h"

namespace {

using engine::JsonFieldProbe;
using engine::JsonReader;
using Shape = JsonFieldProbe::Shape;

enum class Fruit { Apple, Pear };
// The third entry repeats the value of the first. Refusal messages list it, but the probe's
// choices leave it out.
const engine::EnumTable<Fruit> kFruits{{"Apple", Fruit::Apple}, {"Pear", Fruit::Pear}, {"apple", Fruit::Apple}};

// The test expects its notes in the order of these calls, so a read added or moved here changes
// the name and shape lists there.
void ReadAll(const JsonReader& r) {
  bool b = false;
  float f = 0;
  int i = 0;
  Fruit fruit = Fruit::Apple;
  std::vector<Fruit> basket;
  r.Read("flag", b);
  if (r.Has("speed")) r.Read("speed", f);  // a field only tested for first still gets its shape
  r.ReadInRange("count", i, 0, 9);
  r.ReadEnum("fruit", fruit, kFruits);
  r.ReadEnumList("basket", basket, kFruits);
}

// A live probe sees each field once with the shape, range and names its read expects; the reads go on
// as usual, and without a probe nothing is noted anywhere.
TEST(JsonFieldProbe, NotesWhatTheReadsAsk) {
  // There is no "fruit" here, yet its read is still expected among the notes. "speed" holds the
  // whole number 2 but is noted as Float, because the shape follows the variable being read into.
  const nlohmann::json record = nlohmann::json::parse(R"({"flag": true, "speed": 2, "count": 3, "basket": ["Pear"]})");
  const JsonReader reader(record, "file.json");
  ReadAll(reader);
  JsonFieldProbe probe;
  ReadAll(reader);
  ReadAll(reader);
  const auto& uses = probe.Uses();
  // Two passes under the probe make ten reads, which must come to five notes. The check is fatal
  // because the lines below index the notes directly.
  ASSERT_EQ(uses.size(), 5u);
  const std::vector<std::string> names = {"flag", "speed", "count", "fruit", "basket"};
  const std::vector<Shape> shapes = {Shape::Bool, Shape::Float, Shape::Int, Shape::Choice, Shape::ChoiceList};
  for (std::size_t k = 0; k < uses.size(); ++k) {
    EXPECT_EQ(uses[k].field, names[k]);
    EXPECT_EQ(uses[k].shape, shapes[k]) << names[k];
    EXPECT_EQ(uses[k].location, "file.json");
  }
  EXPECT_TRUE(uses[2].ranged);
  EXPECT_EQ(uses[2].high, 9);
  // An older spelling is read but never offered.
  EXPECT_EQ(uses[3].choices, (std::vector<std::string>{"Apple", "Pear"}));
  EXPECT_EQ(uses[4].choices, uses[3].choices);
}

TEST(JsonFieldProbe, AListOfNamesRefusesWhatTheTableLacks) {
  std::vector<Fruit> basket;
  const nlohmann::json good = nlohmann::json::parse(R"({"basket": ["Pear", "apple", "Pear"]})");
  JsonReader(good, "f.json").ReadEnumList("basket", basket, kFruits);
  EXPECT_EQ(basket, (std::vector<Fruit>{Fruit::Pear, Fruit::Apple, Fruit::Pear}));
  // The error quotes the first 64 characters of a name this long and then adds three dots.
  const std::string longName(100000, 'x');
  const struct {
    nlohmann::json record;
    std::string message;
  } cases[] = {
      {{{"basket", "Pear"}}, "f.json: basket: expected a list of: Apple, Pear, apple (got string)"},
      {{{"basket", {"Pear", 3}}}, "f.json: basket: item 1: expected one of: Apple, Pear, apple (got number)"},
      {{{"basket", {"Plum"}}}, "f.json: basket: item 0: unknown value Plum (expected one of: Apple, Pear, apple)"},
      {{{"basket", {longName}}},
       "f.json: basket: item 0: unknown value \"" + std::string(64, 'x') + "...\" (expected one of: Apple, Pear, apple)"},
  };
  for (const auto& c : cases) {
    // Starts with three fruits so that a half-done read would show. In the second case item 0 is a
    // good Pear and item 1 fails, and the list must still come out unchanged.
    std::vector<Fruit> kept = basket;
    try {
      JsonReader(c.record, "f.json").ReadEnumList("basket", kept, kFruits);
      ADD_FAILURE() << c.message;
    } catch (const engine::JsonError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(kept, basket) << c.message;
  }
}

}  // namespace
