/*
 * Checks how plain structs are written to and read from JSON. Each struct lists its keys and
 * members once in a Fields template, and the same list serves both directions, because the visitor
 * passed in decides whether a member is written or filled. The tests cover the exact output,
 * partial overwrites, error messages with the path to the wrong value, and the limits on number
 * range, nesting depth and text encoding. Reading either succeeds as a whole or leaves the target
 * record as it was.
 */
#include "engine/json/JsonRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using namespace engine;

// The values have a gap, so the 3 in the expected text proves that the enum's number is written
// and not its place in the list.
enum class Kind : std::int32_t { Gun = 0, Melee = 3 };

struct Stats {
  float damage = 0;
  std::vector<int> levels;
  // The visitor is called with a key and a reference to the member. A member left out here would
  // be neither written nor read.
  template <class V>
  void Fields(V& v) {
    v("damage", damage);
    v("levels", levels);
  }
};

struct Item {
  std::string name;
  int cost = 0;
  bool owned = false;
  double weight = 0;
  Kind kind = Kind::Gun;
  std::vector<std::string> tags;
  Stats stats;
  std::vector<Stats> history;
  float hp = 0;
  // The order of these calls is the order of the keys in the output, which the first test compares
  // as one string.
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("cost", cost);
    v("owned", owned);
    v("weight", weight);
    v("kind", kind);
    v("tags", tags);
    v("stats", stats);
    v("history", history);
    v("hp", hp);
  }
};

// A list of records at the top gives the error tests paths with several steps, such as
// items[0].stats.levels[1].
struct Catalogue {
  std::vector<Item> items;
  template <class V>
  void Fields(V& v) {
    v("items", items);
  }
};

TEST(JsonRecordTest, WritesFieldsInDeclarationOrder) {
  Item item;
  item.name = "pipe";
  item.cost = 150;
  item.owned = true;
  item.weight = 2.25;
  item.kind = Kind::Melee;
  item.tags = {"a", "b"};
  // As a float 0.1 is not exact, but it is written as 0.1 and not with the digits it gets when
  // widened to double.
  item.stats = {0.1f, {1, 2}};
  item.history = {{1.5f, {}}};
  item.hp = 30;
  // The float hp is written as 30.0 while the integer cost is written as 150, so whole floats stay
  // recognisable as floats.
  EXPECT_EQ(ToJson(item),
            R"({"name":"pipe","cost":150,"owned":true,"weight":2.25,"kind":3,"tags":["a","b"],)"
            R"("stats":{"damage":0.1,"levels":[1,2]},"history":[{"damage":1.5,"levels":[]}],"hp":30.0})");

  Item back = FromJson<Item>(ToJson(item));
  EXPECT_EQ(ToJson(back), ToJson(item));
  EXPECT_EQ(back.stats.damage, 0.1f) << "floats come back bit for bit";
  EXPECT_EQ(back.kind, Kind::Melee);
}

TEST(JsonRecordTest, OverwriteReadsOnlyPresentFields) {
  Item item;
  item.name = "axe";
  item.cost = 7;
  item.stats.damage = 4;
  // The key unknown matches no member and is skipped without an error. The nested stats object
  // brings only levels, so damage keeps its 4.
  FromJsonOverwrite(R"({"cost": 9, "unknown": [1, 2], "stats": {"levels": [3]}})", item);
  EXPECT_EQ(item.name, "axe");
  EXPECT_EQ(item.cost, 9);
  EXPECT_EQ(item.stats.damage, 4) << "a nested record is overwritten field by field too";
  EXPECT_EQ(item.stats.levels, std::vector<int>{3});

  Catalogue catalogue = FromJson<Catalogue>(R"({"items": [{"name": "pistol"}, {"cost": 2.0}]})");
  ASSERT_EQ(catalogue.items.size(), 2u);
  EXPECT_EQ(catalogue.items[0].name, "pistol");
  EXPECT_EQ(catalogue.items[0].cost, 0) << "a missing key leaves the default";
  // 2.0 is accepted for an int because it has no fraction; the error cases below show that 2.5 is
  // refused.
  EXPECT_EQ(catalogue.items[1].cost, 2);
}

TEST(JsonRecordTest, ErrorsNameTheFieldAndLeaveTheRecordAlone) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"items": [{"name": "a"}, {"cost": "cheap"}]})", "items[1].cost: expected an integer, got string"},
      {R"({"items": [{"cost": 2.5}]})", "items[0].cost: 2.5 is not an integer in range"},
      {R"({"items": [{"cost": 3000000000}]})", "items[0].cost: 3000000000 is not an integer in range"},
      {R"({"items": [{"owned": 1}]})", "items[0].owned: expected true or false, got number"},
      {R"({"items": [{"stats": {"levels": [1, "x"]}}]})", "items[0].stats.levels[1]: expected an integer, got string"},
      {R"({"items": [{"history": {}}]})", "items[0].history: expected a list, got object"},
      {R"({"items": [{"hp": null}]})", "items[0].hp: expected a number, got null"},
      {R"({"items": 4})", "items: expected a list, got number"},
      {"[1]", "expected a JSON object at the top, got array"},
      {"{\"items\": [\n  {\"name\": \"a\",}\n]}", "JSON syntax error at line 2, column 16"},
      {"{\"items\": [\n  {\"cost\": 1e400}]}", "bad JSON value at line 2, column 16: number overflow"},
      {"{\"items\": [{\"weight\": -1e999}]}", "bad JSON value at line 1, column 28: number overflow"},
      {"{\"items\": [{\"name\": \"caf\xe9\"}]}",
       "JSON syntax error at line 1, column 26: syntax error while parsing value - invalid string: ill-formed UTF-8"},
      {"{\"items\": [{\"name\": \"\xed\xa0\x80\"}]}", "JSON syntax error at line 1, column 23"},
      {"{\"items\": [{\"name\": \"a\"}, \"b\"]}", "items[1]: expected an object, got string"},
      {"{\"items\": [{\"tags\": [\"a\", {\"b\": 1}]}]}", "items[0].tags[1]: expected a string, got object"},
  };
  for (const auto& c : cases) {
    Catalogue catalogue;
    // The target starts with one marked item. Some of the texts fail only at a later item, after
    // an earlier one was read well, so filling the target while reading would lose the mark.
    catalogue.items.resize(1);
    catalogue.items[0].name = "kept";
    try {
      FromJsonOverwrite(c.text, catalogue);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const JsonError& e) {
      // The message may stand anywhere in the error text, so these entries do not fix what comes
      // before or after it.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    ASSERT_EQ(catalogue.items.size(), 1u) << c.text;
    EXPECT_EQ(catalogue.items[0].name, "kept") << c.text;
  }
}

// Has a signed 64-bit, an unsigned 64-bit and a signed 32-bit member, since each type has limits
// of its own to check.
struct Wide {
  std::int64_t big = 0;
  std::uint64_t huge = 0;
  std::int32_t small = 0;
  template <class V>
  void Fields(V& v) {
    v("big", big);
    v("huge", huge);
    v("small", small);
  }
};

TEST(JsonRecordTest, WholeFloatsConvertOnlyWithinTheRangeOfTheField) {
  // The lowest 64-bit value is minus 2 to the power 63, which a double holds exactly, so it has to
  // be let in.
  EXPECT_EQ(FromJson<Wide>(R"({"big": -9223372036854775808.0})").big, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(FromJson<Wide>(R"({"small": 2147483647.0})").small, 2147483647);
  // 9223372036854775808.0 is 2 to the power 63, one above the largest signed value. That largest
  // value itself rounds up to the same double, so a plain "not greater than the maximum" check
  // would let it through. The unsigned case at 2 to the power 64 is alike.
  for (const char* text : {R"({"big": 9223372036854775808.0})", R"({"huge": 18446744073709551616.0})",
                           R"({"huge": -1.0})", R"({"small": 2147483648.0})", R"({"small": 1e300})"}) {
    EXPECT_THROW(FromJson<Wide>(text), JsonError) << text;
  }
}

TEST(JsonRecordTest, NestingIsBoundedWhereverItIsAndTheErrorSaysWhere) {
  // Exactly the permitted depth, opened and closed, has to parse; the texts below go one level
  // further or much further.
  const std::string atDepth = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  EXPECT_NO_THROW(ParseJson(atDepth));
  for (const std::string& text : {"\n" + std::string(kMaxJsonDepth + 1, '['), "\n" + std::string(100000, '['),
                                  "{\"items\": \"[[[\", \"x\":\n" + std::string(kMaxJsonDepth, '[')}) {
    try {
      Catalogue catalogue;
      FromJsonOverwrite(text, catalogue);
      ADD_FAILURE() << "no error for " << text.substr(0, 40);
    } catch (const JsonError& e) {
      EXPECT_NE(std::string(e.what()).find("JSON nested too deeply at line 2, column"), std::string::npos) << e.what();
    }
  }
}

TEST(JsonRecordTest, LongAndQuotedTextsRoundTripAndTextThatIsNotUtf8CannotBeWritten) {
  Item item;
  // The length goes beyond small buffers, and the quote, backslash and newline each need an escape
  // to survive.
  item.name = std::string(20000, 'x') + "\"\\\n\u00e9";
  EXPECT_EQ(FromJson<Item>(ToJson(item)).name, item.name);
  // C3 starts a two-byte UTF-8 sequence whose second byte is absent, so the whole write has to
  // fail even though the first tag is fine.
  item.tags = {"ok", "\xc3"};
  try {
    ToJson(item);
    ADD_FAILURE() << "no error for a text that is not UTF-8";
  } catch (const JsonError& e) {
    EXPECT_NE(std::string(e.what()).find("cannot write JSON: a text is not valid UTF-8"), std::string::npos)
        << e.what();
  }
}

}  // namespace
