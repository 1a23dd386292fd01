/*
 * Feeds a table of faulty templates through loading and instantiating, and checks both the message
 * and the state of the world afterwards. Each case becomes Prefab/Bad.json beside a fixed set of
 * helper templates that it may nest, override or form a cycle with. The error must name the file
 * and the path of the field, also when the fault lies in a nested template. After each failure the
 * object count must be what it was, and no probe may have woken.
 */
#include <gtest/gtest.h>

#include "engine/templates/Template.h"
#include "engine/templates/TemplateBuilder.h"
#include "tests/engine/templates/TemplateTestSupport.h"

namespace templates_test {
namespace {

using namespace engine;

using TemplateErrorTest = TemplateFixture;

// `levels` objects, each the only child of the one before.
std::string Nested(int levels) {
  // The innermost empty object comes on top of the wrapping ones: Nested(1) gives {"children":
  // [{}]}, two objects. Nested(kMaxNesting) is therefore one object deeper than kMaxNesting.
  std::string text;
  for (int i = 0; i < levels; ++i) text += R"({"children": [)";
  text += "{}";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text;
}

// Every kind of bad input names the file and the field path, and leaves no object behind.
TEST_F(TemplateErrorTest, MessagesNameFileAndField) {
  struct Case {
    const char* what;
    std::string text;  // Prefab/Bad.json
    // Every piece must occur somewhere in the message. Faults in nested templates need two: the
    // place in the outer file and the place in the inner one.
    std::vector<std::string> expected;
  };
  // Base for the override cases. It has a TestProbe and a child "Inner" but no TestOther and no
  // "Outer", so overrides naming those have nothing to apply to.
  const std::string good = R"({"name": "Good", "components": [{"type": "TestProbe", "label": "good"}],
                               "children": [{"name": "Inner"}]})";
  // Number limits are met at two stages. 1e400 does not fit a double and already fails as JSON,
  // with the column of its last digit: 20 in the second line of that case. 1e39 and -4e38 fit a
  // double but not a float, whose limit is about 3.4e38, so they parse and are refused at the
  // field. Depth is handled alike: 16000 levels stop the JSON reader, while kMaxNesting levels
  // parse and stop the builder. In the UTF-8 case, byte c3 opens a two-byte character that 28
  // cannot complete.
  const Case cases[] = {
      {"bad vector", R"({"children": [{}, {"components": [{"type": "TestOther"}, {"type": "TestProbe", "size": [1]}]}]})",
       {"Prefab/Bad.json: children[1].components[1] (TestProbe).size: expected [x, y]"}},
      {"wrong scalar", R"({"components": [{"type": "TestProbe", "speed": "fast"}]})",
       {"Bad.json: components[0] (TestProbe).speed: expected a number"}},
      {"unknown component", R"({"children": [{"components": [{"type": "Rigidbody9D"}]}]})",
       {"Bad.json: children[0].components[0] (Rigidbody9D): unknown component type \"Rigidbody9D\""}},
      {"component without type", R"({"components": [{"speed": 1}]})", {"Bad.json: components[0]: needs a \"type\""}},
      {"bad reference", R"({"children": [{"name": "A", "components": [{"type": "TestProbe", "target": {"ref": "B/C"}}]}]})",
       {"Bad.json: children[0].components[0] (TestProbe).target: no object at reference path \"B/C\""}},
      {"climb past the top", R"({"components": [{"type": "TestProbe", "target": {"ref": "../../X"}}]})",
       {"components[0] (TestProbe).target: no object at reference path \"../../X\""}},
      {"missing referenced component",
       R"({"children": [{"name": "A"}], "components": [{"type": "TestProbe", "peer": {"ref": "A"}}]})",
       {"components[0] (TestProbe).peer: no component"}},
      {"component of the wrong kind",
       R"({"children": [{"name": "A", "components": [{"type": "TestOther"}]}],
           "components": [{"type": "TestProbe", "peer": {"ref": "A", "component": "TestOther"}}]})",
       {"components[0] (TestProbe).peer: component \"TestOther\" at \"A\" is not of the type this field holds"}},
      {"malformed reference", R"({"components": [{"type": "TestProbe", "target": "A"}]})",
       {"components[0] (TestProbe).target: expected a reference"}},
      {"unknown template", R"({"children": [{"template": "Prefab/Nope"}]})",
       {"Bad.json: children[0].template: unknown template \"Prefab/Nope\""}},
      {"template path escapes", R"({"children": [{"template": "../Bad"}]})",
       {"Bad.json: children[0].template: resource path \"../Bad\" leaves the content folder"}},
      {"syntax error", "{\n  \"name\": \"x\",\n  \"children\": [}\n}",
       {"Bad.json: JSON syntax error at line 3, column 16"}},
      {"not an object", "[1, 2]", {"Bad.json: expected an object record"}},
      {"number too large for a double", "{\"children\": [\n  {\"rotation\": 1e400}]}",
       {"Bad.json: bad JSON value at line 2, column 20: number overflow parsing '1e400'"}},
      {"negative number too large", R"({"position": [-1e999, 0]})", {"Bad.json: bad JSON value at line 1, column 20"}},
      {"text that is not UTF-8", "{\"name\": \"\xc3\x28\"}", {"Bad.json: JSON syntax error at line 1, column"}},
      {"children nested past the reader's limit", Nested(16000), {"Bad.json: JSON nested too deeply at line 1"}},
      {"children nested past the builder's limit", Nested(TemplateBuilder::kMaxNesting),
       {"Bad.json: children[0].children[0].", "nested more than 100 levels deep"}},
      {"an override next to a component whose type is not a string",
       R"({"children": [{"template": "Prefab/Odd", "overrides": {"components": {"TestProbe": {"speed": 2}}}}]})",
       {"Odd.json: components[0]: needs a \"type\""}},
      {"an override naming a sibling of a self-instance",
       R"({"children": [{"template": "Prefab/Pair", "overrides": {"children": {"Inner": {"active": false}}}}]})",
       {"template cycle: Prefab/Bad -> Prefab/Pair -> Prefab/Self -> Prefab/Self"}},
      {"position beyond a float", R"({"children": [{"position": [-6, 6e117]}]})",
       {"Bad.json: children[0].position: expected [x, y]"}},
      {"rotation beyond a float", R"({"rotation": -4e38})", {"Bad.json: rotation: expected degrees"}},
      {"vector field beyond a float", R"({"components": [{"type": "TestProbe", "size": [5.6, 5e68]}]})",
       {"Bad.json: components[0] (TestProbe).size: expected [x, y]"}},
      {"number field beyond a float", R"({"components": [{"type": "TestProbe", "speed": 1e39}]})",
       {"Bad.json: components[0] (TestProbe).speed: the number 1e+39 is out of range"}},
      {"unknown object field", R"({"children": [{"postion": [1, 2]}]})", {"Bad.json: children[0].postion: unknown object field"}},
      {"bad position", R"({"children": [{"position": [1, "2"]}]})", {"Bad.json: children[0].position: expected [x, y]"}},
      {"cycle", R"({"children": [{"template": "Prefab/Loop"}]})",
       {"template cycle: Prefab/Bad -> Prefab/Loop -> Prefab/Bad"}},
      {"override of a missing component",
       R"({"children": [{"template": "Prefab/Good", "overrides": {"components": {"TestOther": {"x": 1}}}}]})",
       {"Bad.json: children[0].overrides.components.TestOther: no component \"TestOther\" to override"}},
      {"override of a missing child",
       R"({"children": [{"template": "Prefab/Good", "overrides": {"children": {"Outer": {"active": false}}}}]})",
       {"Bad.json: children[0].overrides.children.Outer: no child \"Outer\" to override"}},
      {"override with a bad value",
       R"({"children": [{"template": "Prefab/Good", "overrides": {"components": {"TestProbe": {"speed": [1]}}}}]})",
       {"Bad.json: children[0] → ", "Good.json: components[0] (TestProbe).speed: expected a number"}},
      {"fault inside the nested template", R"({"children": [{"template": "Prefab/Broken", "name": "B"}]})",
       {"Bad.json: children[0] → ", "Broken.json: components[0] (TestProbe).size: expected [x, y]"}},
  };
  for (const auto& c : cases) {
    // All cases run in one test, so the trace puts the case's description next to a failure.
    SCOPED_TRACE(c.what);
    // The files are supplied anew each round because Prefab/Bad changes its text under the same
    // path. Loop nests Bad again, which closes a cycle of two. Self names itself as its template,
    // and Pair places it beside a sibling called "Inner", so an override for "Inner" has to get
    // past the cycle. Odd has the number 5 as a component type in front of a valid TestProbe.
    // Broken gives its size as an object where [x, y] is expected.
    UseScratch({{"Prefab/Bad.json", c.text},
                {"Prefab/Good.json", good},
                {"Prefab/Loop.json", R"({"children": [{"template": "Prefab/Bad"}]})"},
                {"Prefab/Broken.json", R"({"components": [{"type": "TestProbe", "size": {"x": 1}}]})"},
                {"Prefab/Pair.json", R"({"children": [{"template": "Prefab/Self"}, {"name": "Inner"}]})"},
                {"Prefab/Self.json", R"({"template": "Prefab/Self"})"},
                {"Prefab/Odd.json", R"({"components": [{"type": 5}, {"type": "TestProbe"}]})"}});
    // Counted before loading, so that objects made by either step below would show.
    const std::size_t before = world.ObjectCount();
    try {
      // Loading and instantiating share the try block: a fault may surface in either step, and the
      // case only cares that a TemplateError arrives.
      const Template* bad = Template::Load("Prefab/Bad");
      // Null would mean that the file was not found, which is a different outcome from a broken
      // file and ends the test.
      ASSERT_NE(bad, nullptr);
      bad->Instantiate();
      ADD_FAILURE() << "no error";
    } catch (const TemplateError& e) {
      for (const auto& part : c.expected) {
        // The message is cut to 300 characters for the report, since the deep nesting case repeats
        // "children[0]." for level after level: 100 of them alone make 1200 characters.
        EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << std::string(e.what()).substr(0, 300);
      }
    }
    // Several cases fail after part of the tree is described correctly. In "bad vector"
    // children[0] is fine and the fault is in children[1], so objects already built have to be
    // removed again.
    EXPECT_EQ(world.ObjectCount(), before) << "a failed copy leaves nothing behind";
    // A probe whose reference cannot be resolved has itself been read without error, so waking has
    // to wait until the whole copy has succeeded.
    EXPECT_TRUE(g_awake.empty()) << "nothing of a failed copy wakes up";
  }
}

}  // namespace
}  // namespace templates_test
