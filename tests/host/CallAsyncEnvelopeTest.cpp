// The asynchronous call's envelope is written and read without a JSON document; the bridge's text must
// stay exactly the serialiser's, and whatever the scan does not take must be left to the full parser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/json/JsonSyntax.h"
#include "wire/CallAsyncRequest.h"

namespace {

TEST(CallAsyncEnvelopeTest, WritesTheSerialisersTextForEveryKindOfCharacter) {
  const std::vector<std::string> messages = {
      "",
      R"({"host_name":"www.google.com","time_out":2.0})",
      "quote \" backslash \\ slash /",
      "controls \b\f\n\r\t \x01 \x1f \x7f",
      std::string("nul \0 inside", 12),
      "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE \xF4\x8F\xBF\xBF",
  };
  for (const std::string& message : messages) {
    std::string written;
    ASSERT_TRUE(wire::WriteCallAsyncRequest(written, "Ads_load17", message)) << message;
    EXPECT_EQ(written, engine::ToJson(wire::CallAsyncRequest{"Ads_load17", message}));
    // A \u escape is the parser's to decode; the rest reads back through the scan.
    const bool plain = written.find("\\u") == std::string::npos;
    wire::CallAsyncRequest read;
    ASSERT_EQ(wire::ScanCallAsyncRequest(written, read), plain) << written;
    if (!plain) continue;
    EXPECT_EQ(read.callback_tag, "Ads_load17");
    EXPECT_EQ(read.message, message);
  }
}

TEST(CallAsyncEnvelopeTest, LeavesTextThatIsNotUtf8ToTheSerialiser) {
  // Overlong, surrogate, past U+10FFFF, a lone continuation byte, a cut-off sequence.
  for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xE2\x82"}) {
    std::string written;
    EXPECT_FALSE(wire::WriteCallAsyncRequest(written, "Tag0", bad));
    EXPECT_THROW(engine::ToJson(wire::CallAsyncRequest{"Tag0", bad}), engine::JsonError);
    wire::CallAsyncRequest read;
    EXPECT_FALSE(wire::ScanCallAsyncRequest(std::string(R"({"callback_tag":"T","message":")") + bad + "\"}", read));
  }
}

TEST(CallAsyncEnvelopeTest, ScansOnlyThePlainShapeAndAgreesWithTheParserOnIt) {
  struct Case {
    const char* text;
    bool plain;
  };
  const Case cases[] = {
      {R"( { "callback_tag" : "T1" , "message" : "m" , "extra" : "x" } )", true},
      {"{\"message\":\"a\\/b\\\"c\\\\\",\n\"callback_tag\":\"T2\"}", true},
      {R"({"callback_tag":"T","message":"\u00e9"})", false},        // \u: the parser decodes it
      {R"({"callback_tag":"T","callback_tag":"U","message":""})", false},  // repeated key
      {R"({"callback_tag":"T","message":"m","n":1})", false},       // a value that is not a string
      {R"({"callback_tag":"","message":"m"})", false},              // no tag to answer
      {R"({"callback_tag":"T"})", false},                           // no message
      {R"({"callback_tag":"T","message":"m"} x)", false},           // trailing text
      {R"({"callback_tag":"T","message":"m")", false},              // cut off
      {"{\"callback_tag\":\"T\",\"message\":\"a\tb\"}", false},     // raw control character
      {R"(["callback_tag","T"])", false},
  };
  for (const Case& c : cases) {
    wire::CallAsyncRequest read;
    ASSERT_EQ(wire::ScanCallAsyncRequest(c.text, read), c.plain) << c.text;
    if (!c.plain) continue;
    auto document = engine::ParseJson(c.text);
    EXPECT_EQ(read.callback_tag, document["callback_tag"].get<std::string>());
    EXPECT_EQ(read.message, document["message"].get<std::string>());
  }
}

}  // namespace
