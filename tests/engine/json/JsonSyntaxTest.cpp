#include "engine/json/JsonSyntax.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::JsonError;
using engine::ParseJson;
using engine::ParseOrderedJson;

// The value with the kind of every number spelled out: the library's == holds 1u equal to 1 and 1.0.
template <class Json>
std::string Kinds(const Json& value) {
  std::string out = value.type_name();
  if (value.is_number_unsigned()) out += ":u";
  if (value.is_number_integer() && !value.is_number_unsigned()) out += ":i";
  if (value.is_structured()) {
    out += "{";
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (value.is_object()) out += it.key() + "=";
      out += Kinds(*it) + ",";
    }
    out += "}";
  }
  return out;
}

// What a document reads as must not depend on which of the two readers took it: the library's parser
// is the reference.
void ExpectSameAsLibrary(const std::string& text) {
  const nlohmann::json expected = nlohmann::json::parse(text);
  const nlohmann::json parsed = ParseJson(text);
  EXPECT_EQ(parsed, expected) << text;
  EXPECT_EQ(Kinds(parsed), Kinds(expected)) << text;
  EXPECT_EQ(parsed.dump(), expected.dump()) << text;
  const nlohmann::ordered_json ordered = ParseOrderedJson(text);
  EXPECT_EQ(ordered.dump(), nlohmann::ordered_json::parse(text).dump()) << text;
}

TEST(JsonSyntaxTest, ReadsEveryKindOfValueAsTheLibraryDoes) {
  const std::vector<std::string> documents = {
      "0", "-0", "7", "-7", "1.5", "-0.25e-3", "2E+8", "1e2", "3.0",
      // The edges of the 64-bit kinds, and past them a double.
      "18446744073709551615", "18446744073709551616", "9223372036854775807", "-9223372036854775808",
      "-9223372036854775809", "123456789012345678901234567890",
      // Below the smallest double: the library keeps the nearest it can (0 or a subnormal).
      "1e-400", "4.9e-324", "-2.5e-310",
      "true", "false", "null", "\"\"", "[]", "{}", " \t\r\n[ 1 , [ ] , { } ] \n",
      R"({"b": 1, "a": [true, null, "x"], "c": {"d": {"e": -1.5}}})",
      // The last of a repeated key wins; the ordered kind keeps where it first stood.
      R"({"k": 1, "z": 0, "k": 2})",
      R"("\" \\ \/ \b \f \n \r \t")",
      R"("\u0041\u00e9\u20AC\ud83d\ude00\u0000end")",
      "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xef\xbf\xbf \xf4\x8f\xbf\xbf\"",
      "\xef\xbb\xbf{\"after a byte-order mark\": 1}",
  };
  for (const std::string& text : documents) ExpectSameAsLibrary(text);
}

TEST(JsonSyntaxTest, ReadsEveryShippedDataFileAsTheLibraryDoes) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(GRIMWICK_CONTENT_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    SCOPED_TRACE(entry.path().string());
    ExpectSameAsLibrary(text.str());
    ++files;
  }
  EXPECT_GT(files, 40);
}

// Anything the quick reader does not take goes to the library, which names the place and the reason.
TEST(JsonSyntaxTest, ErrorsNameTheLineColumnAndReason) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "JSON syntax error at line 1, column 1"},
      {"[1,]", "JSON syntax error at line 1, column 4"},
      {"{\"a\": 1}\n x", "JSON syntax error at line 2, column 2"},
      {"{\"a\" 1}", "JSON syntax error at line 1, column 6"},
      {"[01]", "JSON syntax error at line 1, column 3"},
      {"[1.]", "JSON syntax error at line 1, column 4"},
      {"[-]", "JSON syntax error at line 1, column 3"},
      {"[tru]", "JSON syntax error at line 1, column 5: syntax error while parsing value - invalid literal"},
      {"\"\\x\"", "invalid string"},
      {"\"\\ud800\"", "surrogate"},
      {"\"\\udc00\"", "surrogate"},
      {"\"a\tb\"", "control character"},
      {"\"\xed\xa0\x80\"", "ill-formed UTF-8"},
      {"\"\xc0\xaf\"", "ill-formed UTF-8"},
      {"\"\xf4\x90\x80\x80\"", "ill-formed UTF-8"},
      {"\"\xe2\x82\"", "ill-formed UTF-8"},
      {"[1e400]", "bad JSON value at line 1, column 6: number overflow parsing '1e400'"},
      {"[\"open", "JSON syntax error at line 1"},
  };
  for (const auto& [text, expected] : cases) {
    try {
      ParseJson(text);
      ADD_FAILURE() << "no error for " << text;
    } catch (const JsonError& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << text << " -> " << e.what();
    }
    EXPECT_THROW(ParseOrderedJson(text), JsonError) << text;
  }
}

TEST(JsonSyntaxTest, NestingIsBoundedWhicheverReaderMeetsIt) {
  const std::string deepest = std::string(engine::kMaxJsonDepth, '[') + std::string(engine::kMaxJsonDepth, ']');
  EXPECT_NO_THROW(ParseJson(deepest));
  const std::string deeper = "{\"a\":\n" + std::string(engine::kMaxJsonDepth, '[') + std::string(engine::kMaxJsonDepth, ']') + "}";
  try {
    ParseJson(deeper);
    ADD_FAILURE() << "no error";
  } catch (const JsonError& e) {
    EXPECT_NE(std::string(e.what()).find("JSON nested too deeply at line 2, column 256"), std::string::npos) << e.what();
  }
}

}  // namespace
