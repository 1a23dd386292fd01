/*
 * Feeds deliberately wrong data to readers of the engine and the game and checks the wording of
 * the errors that come back. The first test runs a table of cases through one loop: a case holds a
 * text, a function that reads it, and the file and field the message must name. The two plain
 * tests after it go one level down, to the lookup that turns a field path into a line number and
 * to the reading of enumerations from a table of names. They do without the fixture, which the
 * template cases use to put their text in place.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

#include "engine/animation/AnimationDataError.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkeletonData.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/json/JsonLine.h"
#include "engine/json/JsonReader.h"
#include "engine/templates/Template.h"
#include "game/characters/CharacterComponents.h"
#include "game/services/RemoteConfigClient.h"
#include "game/weapons/Weapons.h"
#include "host/ads/AdSandboxSettings.h"
#include "vell/ads/config/AdsConfig.h"
#include "tests/engine/templates/TemplateTestSupport.h"

namespace {

using namespace engine;

// Reads `text` as the named kind of data file; throws what that reader throws.
struct Case {
  // Goes into the test's trace, so a failure inside the shared loop says which case it came from.
  const char* reader;
  std::string text;  // the wrong field sits on line 3
  std::string file;
  std::string field;
  std::function<void(const std::string& text)> read;
};

class DataFileErrorTest : public templates_test::TemplateFixture {};

// Every reader of a data file names the file, the field and the line in one shape.
TEST_F(DataFileErrorTest, EveryReaderNamesFileFieldAndLine) {
  Grimwick::RegisterCharacterComponents();
  const Case cases[] = {
      {"template", "{\"components\": [\n  {\"type\": \"TestProbe\",\n   \"speed\": \"fast\"}]}",
       "Prefab/Bad.json", "components[0] (TestProbe).speed",
       [this](const std::string& text) {
         // The text is put in place as a file first, since a template is loaded by name, here
         // without the .json ending. Load and Instantiate both run inside the read, so an error
         // from either one counts.
         UseScratch({{"Prefab/Bad.json", text}});
         Template::Load("Prefab/Bad")->Instantiate();
       }},
      {"template object field", "{\"children\": [\n  {\"name\": \"a\",\n   \"layer\": 99}]}",
       "Prefab/Bad.json", "children[0].layer",
       [this](const std::string& text) {
         UseScratch({{"Prefab/Bad.json", text}});
         Template::Load("Prefab/Bad")->Instantiate();
       }},
      {"animation graph", "{\"states\": [\n  {\"name\": \"idle\",\n   \"trigger\": 7}]}", "g.json", "states[0].trigger",
       [](const std::string& text) { AnimatorController::Parse(text, "g.json"); }},
      {"animation state behaviour",
       "{\"states\": [{\"name\": \"idle\", \"behaviours\": [\n  {\"type\": \"AnimatorState\",\n"
       "   \"bodyType\": \"floating\"}]}]}",
       "g.json", "states[0].behaviours[0].bodyType",
       [](const std::string& text) { AnimatorController::Parse(text, "g.json"); }},
      {"skeleton", "{\"bones\": [\n  {\"name\": \"a\",\n   \"x\": \"left\"}]}", "rig.json", "bones[0].x",
       [](const std::string& text) { SkeletonData::Parse(text, "rig.json"); }},
      {"sound bank", "{\"sounds\": {\"a\": {\"layers\": [\n  {\"wave\": \"sine\",\n   \"freq\": \"high\"}]}}}",
       "p.json", "sounds.a.layers[0].freq", [](const std::string& text) { SoundBank::Parse(text, "p.json"); }},
      {"ads sandbox settings", "{\"networks\": {\"ad_mob\": {\"defaults\": {\n  \"fill_rate\": 0.5,\n  \"watched\": 1}}}}",
       "s.json", "networks.ad_mob.defaults.watched",
       [](const std::string& text) { host::AdSandboxSettings::Parse(text, "s.json"); }},
      {"ads configuration", "{\"networks\": [],\n \"ads\": [{\"format\": \"interstitial\",\n   \"interval\": \"often\"}]}",
       "ads configuration", "ads[0].interval",
       [](const std::string& text) { Vell::Internal::AdsConfig::Parse(text); }},
      {"remote configuration", "{\"a\": \"x\",\n\n \"ads_config\": 7}", "rc.json", "ads_config",
       [](const std::string& text) { Grimwick::Manager::RemoteConfigClient::ParseRecord(text, "rc.json"); }},
      {"weapon data", "{\"weaponDetails\": [\n  {\"weaponName\": \"pistol\",\n   \"cost\": \"free\"}]}",
       "Data/WeaponDetail", "weaponDetails[0].cost",
       [](const std::string& text) { Grimwick::Weapons::Parse(text, "Data/WeaponDetail"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reader);
    try {
      c.read(c.text);
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      const std::string message = e.what();
      // A template names its file by where it was found, so only the end of that path is known here.
      EXPECT_NE(message.find(c.file + ": " + c.field + ": "), std::string::npos) << message;
      // The line number must close the message. In the first template case, a reader that gave the
      // line of the enclosing object would say 2 and fail here.
      EXPECT_TRUE(message.ends_with(" (line 3)")) << message;
    }
  }
}

TEST(JsonLineTest, FindsTheLineOfAPathAndTheDeepestPartThatExists) {
  const std::string text = "{\n \"a\": [\n  1,\n  {\"b\": \"x\",\n   \"c\": {\"d\": 2}}],\n \"e\\u0041\": 3\n}";
  struct Row {
    const char* path;
    int line;
  } rows[] = {{"", 1},        {"a", 2},           {"a[0]", 3},    {"a[1].b", 4}, {"a[1].c.d", 5},
              {"a[1] (T).c", 5}, {"a[1].missing", 4}, {"a[9]", 2}, {"eA", 6},     {"nope.deeper", 1}};
  for (const Row& row : rows) EXPECT_EQ(JsonLineOf(text, row.path), row.line) << row.path;
  // With no text there is no value to stand on a line, so the result is 0 and not 1.
  EXPECT_EQ(JsonLineOf("", "a"), 0);
  EXPECT_EQ(JsonLineOf("{\"a\": [1, 2", "a[5]"), 1);  // broken text ends the walk, never reads past it
}

TEST(JsonReaderTest, EnumerationsReadFromOneTableWithEverySpelling) {
  // Two spellings share the value 1. Both can be read, while the way back from value to name gives
  // the one listed first, so the order of the table matters.
  const EnumTable<int> names{{"One", 1}, {"one", 1}, {"Two", 2}};
  const nlohmann::json record = {{"a", "one"}, {"b", "Two"}, {"c", "three"}, {"d", 4}};
  JsonReader reader(record, "f.json");
  int value = 0;
  reader.ReadEnum("a", value, names);
  EXPECT_EQ(value, 1);
  reader.ReadEnum("b", value, names);
  EXPECT_EQ(value, 2);
  EXPECT_STREQ(names.NameOf(1), "One");
  try {
    reader.ReadEnum("c", value, names);
    ADD_FAILURE();
  } catch (const JsonError& e) {
    EXPECT_STREQ(e.what(), "f.json: c: unknown value \"three\" (expected one of: One, one, Two)");
  }
  EXPECT_THROW(reader.ReadEnum("d", value, names), JsonError);
  // Both refused reads, the unknown word and the number, left the variable at the 2 read before
  // them.
  EXPECT_EQ(value, 2);
}

}  // namespace
