/*
 * Checks the two ways a secret is masked: by the field name "token" in JSON text, including
 * records nested as strings and texts cut short, and by value once the secret has been added.
 * Masking replaces just the secret and leaves the surrounding text as it was.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/json/JsonRecord.h"
#include "host/SecretMask.h"

namespace {

using host::SecretMask;

// A record that carries another record as a string, as an asynchronous request does.
struct Wrapped {
  std::string callback_tag;
  std::string message;
  // ToJson calls this with a visitor, which receives each key with its member.
  template <class V>
  void Fields(V& v) {
    v("callback_tag", callback_tag);
    v("message", message);
  }
};

std::string Wrap(const std::string& message) { return engine::ToJson(Wrapped{"Tag0", message}); }

std::string Record(const std::string& token) {
  // The ordered type keeps token before environment, an order the exact comparisons below depend
  // on; the plain json type would sort the keys.
  return nlohmann::ordered_json{{"token", token}, {"environment", 1}}.dump();
}

TEST(SecretMaskTest, TokenFieldsAreMaskedWhateverTheTokenHoldsAndHoweverDeepTheRecordTravels) {
  const std::string longToken(20000, 'k');
  const std::string quoted = "ab\"cd\\ef\"gh";
  struct Case {
    const char* what;
    std::string text;
    std::string secretPart;
  };
  // The last two texts end inside the token, so there is no closing quote to find: 20 characters
  // of the quoted record stop right after "ef", with "cd" already in view.
  const Case cases[] = {
      {"plain", Record("abcdef123456"), "abcdef123456"},
      {"long", Record(longToken), "kkkkkkkk"},
      {"quoted", Record(quoted), "gh"},
      {"not a string", R"({"token": {"v": "abcdef123456"}, "environment": 1})", "abcdef123456"},
      {"inside an async request", Wrap(Record(quoted + longToken)), "kkkkkkkk"},
      {"two requests deep", Wrap(Wrap(Record(quoted))), "gh"},
      {"in a list", R"([{"a": 1}, {"token": "abcdef123456"}])", "abcdef123456"},
      {"request cut short", Wrap(Record(longToken)).substr(0, 15000), "kkkkkkkk"},
      {"record cut short", Record(quoted).substr(0, 20), "cd"},
  };
  // No secret has been added, so only the field name can lead to the masking.
  const SecretMask mask;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string masked = mask.Apply(c.text);
    EXPECT_EQ(masked.find(c.secretPart), std::string::npos) << masked.substr(0, 200);
    EXPECT_NE(masked.find("***"), std::string::npos) << masked.substr(0, 200);
  }
}

TEST(SecretMaskTest, TheMaskedRecordStaysReadableAndTextWithoutATokenIsLeftAlone) {
  const SecretMask mask;
  EXPECT_EQ(mask.Apply(Record("abcdef123456")), R"({"token":"***","environment":1})");
  const auto outer = nlohmann::json::parse(mask.Apply(Wrap(Record("abcdef123456"))));
  EXPECT_EQ(outer["callback_tag"], "Tag0");
  EXPECT_EQ(outer["message"], R"({"token":"***","environment":1})");
  // "tokens" is a different key, and its odd spacing must survive. The last two texts cannot be
  // parsed and must come back unchanged.
  for (const std::string& text : {std::string(R"({ "tokens" : 3,  "x": "a token" })"), std::string("token: 1"),
                                  std::string("{\"x\": \"\xff\"}"), std::string(30000, '[')}) {
    EXPECT_EQ(mask.Apply(text), text);
  }
}

TEST(SecretMaskTest, ALearnedSecretIsMaskedInFreeTextAlsoWhereItAppearsEscaped) {
  SecretMask mask;
  mask.AddSecret("ab\"cd");
  EXPECT_EQ(mask.Apply("the token is ab\"cd!"), "the token is ***!");
  // In JSON the secret reads ab\"cd; the backslash has to go with it, or the string would be left
  // broken.
  EXPECT_EQ(mask.Apply(R"({"note": "ab\"cd"})"), R"({"note": "***"})");
}

}  // namespace
