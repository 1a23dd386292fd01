/*
 * Checks that the level editor's document model reads level JSON and writes it back without losing
 * or reordering anything. Each test parses text, from a shipped file or built in place, and then
 * looks at the list of problems, the savable flag and the serialized result. Parsing is expected
 * to return a document even for broken input, so errors are read from the document instead of
 * being caught. A problem does not by itself block saving; the two are checked separately.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/files/Files.h"
#include "game/editor/LevelDocument.h"

namespace {

using Grimwick::Editor::LevelDocument;

std::string LevelFile(const std::string& name) { return std::string(GRIMWICK_CONTENT_DIR) + "/Level/" + name + ".json"; }

// The generated levels read and write back byte for byte, so a level saved unedited never shows in
// review. A hand-written one (TestLevel) changes only in layout, once: the same tree, then stable.
TEST(LevelDocument, ShippedLevelsRoundTripByteForByte) {
  // Counts only the files compared byte for byte. The minimum at the end keeps the test from
  // passing on an empty or wrong folder.
  int levels = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(GRIMWICK_CONTENT_DIR) + "/Level")) {
    if (entry.path().extension() != ".json") continue;
    const std::string text = engine::Files::ReadAll(entry.path().string());
    const LevelDocument document = LevelDocument::Parse(text, entry.path().filename().string());
    EXPECT_TRUE(document.Savable()) << entry.path();
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty list here.
    EXPECT_TRUE(document.Problems().empty()) << entry.path() << ": " << document.Problems().front();
    const std::string saved = document.Serialize();
    if (entry.path().stem() == "TestLevel") {
      // Text equality can't hold for this file, so the trees are compared instead, and a second
      // save must reproduce the first exactly.
      const LevelDocument again = LevelDocument::Parse(saved, "again.json");
      EXPECT_EQ(again.Root(), document.Root());
      EXPECT_EQ(again.Serialize(), saved);
    } else {
      EXPECT_EQ(saved, text) << entry.path();
      ++levels;
    }
  }
  EXPECT_GE(levels, 9);
}

TEST(LevelDocument, MovedObjectKeepsItsKeyOrderAndEverythingElse) {
  const std::string text = engine::Files::ReadAll(LevelFile("Level_2"));
  LevelDocument document = LevelDocument::Parse(text, "Level_2.json");
  const std::size_t enemy = document.Find("Enemy2");
  // An index below Count means the object was found; without this check the lines below would
  // index the children with a bad value.
  ASSERT_LT(enemy, document.Count());
  // 0.30000001f is the float closest to 0.3. Widened to double it would print as
  // 0.300000011920929, so the document has to store the short decimal 0.3 for the comparison to
  // hold.
  document.SetPosition(enemy, {23.5f, 0.30000001f});
  // Built from a fresh parse with only the position replaced, so any other difference in the saved
  // text fails the comparison.
  LevelDocument::Json expected = LevelDocument::Parse(text, "Level_2.json").Root();
  expected["children"][enemy]["position"] = LevelDocument::Json::array({23.5, 0.3});
  EXPECT_EQ(document.Serialize(), expected.dump(1, ' ', true) + "\n");
  // Finding the text at all makes the result smaller than npos. This looks at the raw characters
  // because both sides above pass through the same Json type, and a key order lost there would be
  // lost in both and go unnoticed.
  EXPECT_LT(document.Serialize().find("\"template\": \"Prefab/Characters/Enemy\",\n   \"name\": \"Enemy2\",\n   \"position\": [\n    23.5,\n    0.3\n   ],\n   \"scale\""),
            std::string::npos);
}

// A hostile file opens with its problems listed; whatever would lose or misread an object refuses saving.
TEST(LevelDocument, HostileFilesListProblemsAndRefuseSavingWhenObjectsWouldBeLost) {
  // One broken input, whether it may still be saved, and a piece of text that the first listed
  // problem must contain.
  struct Case {
    const char* text;
    bool savable;
    const char* problem;
  };
  // 300 arrays nested in each other: well-formed JSON, used below to show that depth alone is
  // enough to refuse saving.
  const std::string deep = std::string(300, '[') + std::string(300, ']');
  // Wrong shapes and types block saving. An unknown template does not: the last two records are
  // well formed and can be written back as they are, so only the problem is reported.
  const Case cases[] = {
      {"{\"children\": [", false, "syntax"},
      {"[1, 2]", false, "object record at the top"},
      {"{\"children\": {}}", false, "array of objects"},
      {"{\"children\": [3]}", false, "children[0]: expected an object"},
      {"{\"children\": [{\"name\": 7}]}", false, "\"name\" must be text"},
      {"{\"children\": [{\"name\": \"A\", \"position\": [1]}]}", false, "children[0] (A): \"position\""},
      {"{\"children\": [{\"position\": [\"x\", 1]}]}", false, "\"position\""},
      {"{\"children\": [{\"components\": 5}]}", false, "\"components\" must be an array"},
      {"{\"children\": [{\"template\": 5}]}", false, "\"template\" must be"},
      {"{\"children\": [{\"template\": \"Prefab/Nowhere\"}]}", true, "no template Prefab/Nowhere"},
      {"{\"children\": [{\"template\": \"../../etc/passwd\"}]}", true, "no template ../../etc/passwd"},
  };
  for (const Case& c : cases) {
    const LevelDocument document = LevelDocument::Parse(c.text, "bad.json");
    EXPECT_EQ(document.Savable(), c.savable) << c.text;
    // Stops here if the list is empty, since front() on the next line needs an element.
    ASSERT_FALSE(document.Problems().empty()) << c.text;
    EXPECT_NE(document.Problems().front().find(c.problem), std::string::npos) << document.Problems().front();
  }
  const LevelDocument nested = LevelDocument::Parse("{\"children\": [{\"x\": " + deep + "}]}", "deep.json");
  EXPECT_FALSE(nested.Savable());

  std::string many = "{\"children\": [";
  // The loop includes kMaxObjects itself, which makes one object more than the limit, the smallest
  // count that must be refused.
  for (std::size_t i = 0; i <= LevelDocument::kMaxObjects; ++i) many += i ? ",{}" : "{}";
  many += "]}";
  EXPECT_FALSE(LevelDocument::Parse(many, "many.json").Savable());
  std::string tenThousand = "{\"children\": [";
  // The comma goes before each object except the first, so the array stays valid JSON. 10000 named
  // and placed objects must load completely and stay savable, so the limit can't be lowered
  // beneath that count.
  for (int i = 0; i < 10000; ++i) tenThousand += std::string(i ? "," : "") + "{\"name\": \"O" + std::to_string(i) + "\", \"position\": [1, 2]}";
  tenThousand += "]}";
  const LevelDocument big = LevelDocument::Parse(tenThousand, "big.json");
  EXPECT_TRUE(big.Savable());
  EXPECT_EQ(big.Count(), 10000u);
}

}  // namespace
