/*
 * Exercises the seam through which code calls native classes by name and gets called back. A
 * NativeClass is filled with lambdas and may be registered under its name; a caller looks it up
 * and passes its arguments as NativeValue, and a NativeProxy receives calls made on an object in
 * Invoke. The first test makes the whole round trip, the second checks the error texts, and the
 * third checks how long a borrowed string may be relied on. Registration is not tied to a test's
 * local variables, so the tests that register a class also take it out again.
 */
#include <gtest/gtest.h>

#include "engine/native/NativeClass.h"
#include "engine/native/NativeException.h"
#include "engine/native/NativeProxy.h"
#include "engine/native/NativeRegistry.h"

namespace {

// A callback object that writes down what reaches it as method(argument), so ping with "x" becomes
// ping(x).
class Echo : public engine::NativeProxy {
 public:
  Echo() : NativeProxy("test.Echo$Callback") {}
  std::vector<std::string> calls;

 protected:
  engine::NativeValue Invoke(std::string_view method, engine::NativeArgs args) override {
    // Reads the first argument without checking the count, so a call has to bring at least one.
    calls.push_back(std::string(method) + "(" + args[0].AsString() + ")");
    return std::string("echo");
  }
};

TEST(NativeSeamTest, StaticMethodsFieldsAndProxiesCrossTheSeam) {
  auto clazz = std::make_shared<engine::NativeClass>("test.Seam");
  clazz->AddStaticMethod("join", [](engine::NativeArgs args) {
    engine::RequireArgCount("Seam.join", args, 2);
    return engine::NativeValue(args[0].AsString() + args[1].AsString());
  });
  // Runs the seam backwards: the argument is an object, and Call on it ends in Echo::Invoke, whose
  // answer becomes the result of this static method.
  clazz->AddStaticMethod("callBack", [](engine::NativeArgs args) { return args[0].AsObject()->Call("ping", {"x"}); });
  clazz->AddStaticField("answer", [] { return engine::NativeValue(42); });
  engine::NativeRegistry::Register(clazz);

  auto found = engine::NativeClass::ForName("test.Seam");
  EXPECT_EQ(found->CallStatic("join", {"a", "b"}).AsString(), "ab");
  EXPECT_EQ(found->GetStatic("answer").AsInt(), 42);
  EXPECT_EQ(found->GetStatic("answer").AsLong(), 42) << "an int widens to a long";
  auto echo = std::make_shared<Echo>();
  EXPECT_EQ(found->CallStatic("callBack", {echo}).AsString(), "echo");
  EXPECT_EQ(echo->calls, (std::vector<std::string>{"ping(x)"}));
  engine::NativeRegistry::Unregister("test.Seam");
  // Find answers with null for a name that is gone, whereas ForName throws, as the next test
  // shows.
  EXPECT_EQ(engine::NativeRegistry::Find("test.Seam"), nullptr);
}

TEST(NativeSeamTest, MistakesFailWithClearNativeErrors) {
  auto clazz = std::make_shared<engine::NativeClass>("test.Strict");
  clazz->AddStaticMethod("one", [](engine::NativeArgs args) {
    engine::RequireArgCount("Strict.one", args, 1);
    return engine::NativeValue(args[0].AsString());
  });
  engine::NativeRegistry::Register(clazz);
  struct Case {
    std::function<void()> act;
    std::string text;
  };
  // The cases go from the outside in: class, member, argument count, argument kind. The number 7
  // is refused rather than turned into a string. The lambdas hold clazz by reference, so they must
  // run while it is in scope.
  std::vector<Case> cases = {
      {[] { engine::NativeClass::ForName("test.Missing"); }, "native class not found: test.Missing"},
      {[&] { clazz->CallStatic("two"); }, "no static method two in native class test.Strict"},
      {[&] { clazz->GetStatic("field"); }, "no static field field in native class test.Strict"},
      {[&] { clazz->CallStatic("one"); }, "Strict.one: expected 1 argument(s), got 0"},
      {[&] { clazz->CallStatic("one", {7}); }, "native value: expected string, got int"},
  };
  for (const auto& c : cases) {
    try {
      c.act();
      ADD_FAILURE() << "no error for: " << c.text;
    } catch (const engine::NativeException& e) {
      EXPECT_EQ(std::string(e.what()), c.text);
    }
  }
  engine::NativeRegistry::Unregister("test.Strict");
  EXPECT_TRUE(engine::NativeValue(std::shared_ptr<engine::NativeObject>()).IsNull()) << "a null object reads as null";
}

// The bridge lends its texts for a call instead of copying them; whoever keeps an argument must still
// get a string of its own, or it would read the caller's buffer after the call.
TEST(NativeSeamTest, ALentStringReadsLikeAStringAndEveryCopyOwnsItsText) {
  std::string text = "AdMobInterstitialAd_onLoaded_inter";
  const engine::NativeValue lent = engine::NativeValue::Borrowed(text);
  EXPECT_TRUE(lent.IsString());
  EXPECT_STREQ(lent.KindName(), "string");
  EXPECT_EQ(&lent.AsString(), &text) << "no copy while lent";
  EXPECT_THROW(lent.AsInt(), engine::NativeException);

  engine::NativeValue copied = lent;
  // Moving has to end in an owned text too. If the borrowed reference were simply handed on,
  // movedInto would read the 64 x's written below.
  engine::NativeValue moved = engine::NativeValue::Borrowed(text);
  engine::NativeValue movedInto = std::move(moved);
  engine::NativeValue assigned;
  assigned = lent;
  text.assign(64, 'x');  // the caller reuses its buffer once the call is over
  // The lent value is left out on purpose, since it still refers to text, whose contents have
  // changed.
  for (const engine::NativeValue* kept : {&copied, &movedInto, &assigned}) {
    EXPECT_EQ(kept->AsString(), "AdMobInterstitialAd_onLoaded_inter");
  }

  std::string seen;
  auto clazz = std::make_shared<engine::NativeClass>("test.Lent");
  clazz->AddStaticMethod("read", [&seen](engine::NativeArgs args) {
    // Joining the strings builds a new one, so seen stays valid after the call has ended.
    seen = args[0].AsString() + "|" + args[1].AsString();
    return engine::NativeValue();
  });
  // These are named variables and not temporaries because Borrowed refers to the string it is
  // given, which must last through the call.
  std::string tag = "tag";
  std::string message = "{\"callback_tag\":\"tag0\"}";
  clazz->CallStatic("read", {engine::NativeValue::Borrowed(tag), engine::NativeValue::Borrowed(message)});
  EXPECT_EQ(seen, "tag|{\"callback_tag\":\"tag0\"}");
}

}  // namespace
