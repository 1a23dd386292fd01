/*
 * Tests the bridge that carries messages between the library and the host. CallAsync sends a JSON
 * record with the message and a callback tag, and registers a handler under that tag; the host's
 * reply arrives as an event for the tag, completes the task and removes the handler. Call returns
 * the host's answer directly, and RegisterHandler receives events the host sends by itself. The
 * tests play the host's part through handlers set on its router, and run frames before reading
 * results, because posted events are delivered by the frame loop.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/json/JsonRecord.h"
#include "host/MessageRouter.h"
#include "tests/vell/VellFixture.h"
#include "vell/core/ArgumentException.h"
#include "vell/core/MessageBridge.h"
#include "vell/core/Thread.h"

namespace {

using vell_test::VellFixture;

class MessageBridgeTest : public VellFixture {
 protected:
  // The cast is unchecked and relies on the fixture having a Vell::MessageBridge in place. The
  // bridge is looked up anew on each use.
  Vell::MessageBridge& Bridge() { return static_cast<Vell::MessageBridge&>(*Vell::PluginManager::Bridge()); }

  // An asynchronous tag whose replies the test sends itself, in any order.
  struct Pending {
    std::string message;
    host::AsyncReply reply;
  };
  std::vector<Pending> pending;
  std::vector<std::string> raw;
  // The stored copy of the reply keeps the call open, since a reply dropped without Send answers
  // empty. All held tags share one list in call order, so pending[2] is the third call whatever
  // its tag.
  void HoldReplies(const std::string& tag) {
    Host().Router().SetAsync(tag, [this](const std::string& message, host::AsyncReply reply) {
      pending.push_back({message, reply});
    });
  }
};

TEST_F(MessageBridgeTest, AsyncCallsOfOneTagUseConsecutiveCallbackTagsAndEachReplyCompletesOnlyItsOwnTask) {
  HoldReplies("Echo");
  auto first = Bridge().CallAsync("Echo", "a");
  auto second = Bridge().CallAsync("Echo", "b");
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].reply.CallbackTag(), "Echo0");
  EXPECT_EQ(pending[1].reply.CallbackTag(), "Echo1");
  EXPECT_NE(Bridge().FindHandler("Echo0"), nullptr);

  // The second call is answered first, which shows that a reply finds its task by callback tag and
  // not by the order of the calls.
  pending[1].reply.Send("second reply");
  ASSERT_TRUE(RunFramesUntil([&] { return second.IsCompleted(); }));
  EXPECT_FALSE(first.IsCompleted());
  EXPECT_EQ(second.Result(), "second reply");
  EXPECT_EQ(Bridge().FindHandler("Echo1"), nullptr) << "an answered callback tag is gone";

  pending[0].reply.Send("first reply");
  ASSERT_TRUE(RunFramesUntil([&] { return first.IsCompleted(); }));
  EXPECT_EQ(first.Result(), "first reply");
}

TEST_F(MessageBridgeTest, TheCounterIsSharedByAllTags) {
  HoldReplies("A");
  HoldReplies("B");
  Bridge().CallAsync("A", "");
  Bridge().CallAsync("B", "");
  // This call gets 2 and not 1, because the call to B used up 1 in between.
  Bridge().CallAsync("A", "");
  ASSERT_EQ(pending.size(), 3u);
  EXPECT_EQ(pending[0].reply.CallbackTag(), "A0");
  EXPECT_EQ(pending[1].reply.CallbackTag(), "B1");
  EXPECT_EQ(pending[2].reply.CallbackTag(), "A2");
}

TEST_F(MessageBridgeTest, AsyncRequestCarriesTheMessageEscapedInsideAJsonString) {
  std::string seen;
  // A handler set with SetSync receives the whole request record, while one set with SetAsync gets
  // just the message inside it. That makes the raw text visible here.
  Host().Router().SetSync("Raw", [&](const std::string& message) {
    seen = message;
    return std::string("ignored");
  });
  const std::string tricky = R"(say "hi" \ back\slash {"json":1})";
  Bridge().CallAsync("Raw", tricky);
  auto parsed = nlohmann::json::parse(seen);
  EXPECT_EQ(parsed["callback_tag"], "Raw0");
  EXPECT_EQ(parsed["message"], tricky);
  // The exact text pins the escapes, the field order and the absence of spaces, which a parsed
  // tree does not show.
  EXPECT_EQ(seen, R"({"callback_tag":"Raw0","message":"say \"hi\" \\ back\\slash {\"json\":1}"})");
  EXPECT_EQ(std::string(parsed.begin().key()), "callback_tag") << "fields in their order";
}

TEST_F(MessageBridgeTest, TheFirstAsyncCallOfTheProcessSendsTheDocumentedRequest) {
  std::string seen;
  Host().Router().SetSync("AdMobBridgeInitialize", [&](const std::string& message) {
    seen = message;
    return std::string();
  });
  Bridge().CallAsync("AdMobBridgeInitialize", "");
  // An empty message is still sent as a field, and the counter starts at 0.
  EXPECT_EQ(seen, R"({"callback_tag":"AdMobBridgeInitialize0","message":""})");
}

// Both sides keep the texts of an asynchronous call from one call to the next. A call made while the
// host still handles another (the host answers at once, and the answer's handler calls again) must not
// write over the request the host is still reading, on either side.
TEST_F(MessageBridgeTest, AnAsyncCallMadeWhileTheHostHandlesAnotherLeavesBothRequestsIntact) {
  std::vector<std::string> seen;
  async::Task<std::string> inner;
  Host().Router().SetAsync("Inner", [&](const std::string& message, host::AsyncReply reply) {
    seen.push_back("inner " + message);
    reply.Send("inner reply");
  });
  Host().Router().SetAsync("Outer", [&](const std::string& message, host::AsyncReply reply) {
    // The message is a reference to text that is reused between calls, so a copy is taken before
    // the nested call. If that call wrote over it, the entry in seen would gain a "(was ...)"
    // ending and the comparison below would fail.
    const std::string before = message;
    Host().SendEventNow("Poke", "");  // from the main thread: the library's handler runs inside this call
    seen.push_back("outer " + message + (message == before ? "" : " (was " + before + ")"));
    reply.Send("outer reply");
  });
  Bridge().RegisterHandler([&](const std::string&) { inner = Bridge().CallAsync("Inner", "second"); }, "Poke");
  for (int round = 0; round < 2; ++round) {  // the second round runs on the texts the first one kept
    seen.clear();
    auto outer = Bridge().CallAsync("Outer", "first");
    // Until the Poke handler assigns it, inner is an empty task, so IsValid is asked before
    // IsCompleted.
    ASSERT_TRUE(RunFramesUntil([&] { return outer.IsCompleted() && inner.IsValid() && inner.IsCompleted(); }));
    EXPECT_EQ(outer.Result(), "outer reply");
    EXPECT_EQ(inner.Result(), "inner reply");
    // The inner entry comes first because the Outer handler adds its own only after SendEventNow
    // has returned.
    EXPECT_EQ(seen, (std::vector<std::string>{"inner second", "outer first"})) << "round " << round;
  }
}

// A reply's shared state is recycled for the next call: what one call's reply did (answered, dropped,
// kept and answered later) must not carry over to the next.
TEST_F(MessageBridgeTest, RepliesAnsweredDroppedAndKeptInTurnEachAnswerTheirOwnCallOnce) {
  std::vector<host::AsyncReply> kept;
  int call = 0;
  Host().Router().SetAsync("Turns", [&](const std::string&, host::AsyncReply reply) {
    // Six calls go through the three turns twice: calls 0 and 3 are answered at once, 1 and 4 are
    // dropped, 2 and 5 are kept.
    switch (call++ % 3) {
      case 0:
        reply.Send("answered");
        break;
      case 1:
        break;  // dropped: answered empty
      default:
        kept.push_back(reply);
    }
  });
  std::vector<async::Task<std::string>> tasks;
  for (int i = 0; i < 6; ++i) tasks.push_back(Bridge().CallAsync("Turns", ""));
  ASSERT_EQ(kept.size(), 2u);
  for (auto& reply : kept) EXPECT_FALSE(reply.Answered());
  // kept[1] belongs to call 5 and kept[0] to call 2. Answering them in reverse puts "late" last in
  // the results and "later" third.
  kept[1].Send("late");
  kept[0].Send("later");
  EXPECT_FALSE(kept[0].Send("again")) << "only the first answer counts";
  ASSERT_TRUE(RunFramesUntil([&] {
    for (auto& task : tasks)
      if (!task.IsCompleted()) return false;
    return true;
  }));
  std::vector<std::string> results;
  for (auto& task : tasks) results.push_back(task.Result());
  EXPECT_EQ(results, (std::vector<std::string>{"answered", "", "later", "answered", "", "late"}));
  // One more frame gives a surplus answer the chance to be delivered and logged before the log is
  // checked.
  Frame();
  EXPECT_FALSE(log.Contains("Failed to call handler")) << "no call was answered twice";
}

TEST_F(MessageBridgeTest, AReplyArrivingTwiceCompletesTheTaskOnceAndTheSecondFailsWithTheHandlerError) {
  HoldReplies("Twice");
  auto task = Bridge().CallAsync("Twice", "");
  ASSERT_EQ(pending.size(), 1u);
  // The events are posted straight to the callback tag, because an AsyncReply would itself refuse
  // a second answer. The first event removes the handler, so the second finds none.
  Host().PostEvent("Twice0", "one");
  Host().PostEvent("Twice0", "two");
  ASSERT_TRUE(RunFramesUntil([&] { return log.Contains("Failed to call handler: Twice0"); }));
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result(), "one");
  auto exceptions = log.Texts(engine::LogType::Exception);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_EQ(exceptions[0], "Failed to call handler: Twice0");
}

TEST_F(MessageBridgeTest, HandlerTableErrorsCarryTheirTexts) {
  Bridge().RegisterHandler([](const std::string&) {}, "Taken");
  struct Case {
    std::function<void()> act;
    std::string text;
  };
  std::vector<Case> cases = {
      {[&] { Bridge().RegisterHandler([](const std::string&) {}, "Taken"); }, "Failed to register handler: Taken"},
      {[&] { Bridge().DeregisterHandler("Nobody"); }, "Failed to deregister handler: Nobody"},
      {[&] { Bridge().CallCpp("Nobody", "x"); }, "Failed to call handler: Nobody"},
  };
  for (const auto& c : cases) {
    try {
      c.act();
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const Vell::ArgumentException& e) {
      EXPECT_EQ(std::string(e.what()), c.text);
    }
  }
  // Deregistering throws for an unknown tag, so this line also shows that the refused second
  // registration left the first handler in place.
  Bridge().DeregisterHandler("Taken");
  EXPECT_EQ(Bridge().FindHandler("Taken"), nullptr);
}

// A callback tag is the tag with the counter written directly behind it, so "Ads1" with 1 and
// "Ads" with 11 both spell "Ads11". Since a taken tag cannot be registered twice, the bridge must
// move on to the next free number.
TEST_F(MessageBridgeTest, ACounterValueWhoseCallbackTagIsStillTakenIsPassedOver) {
  HoldReplies("X");
  HoldReplies("Ads1");
  HoldReplies("Ads");
  Bridge().CallAsync("X", "");                    // 0
  auto unitOne = Bridge().CallAsync("Ads1", "");  // 1: "Ads11", still waiting below
  for (int i = 2; i <= 10; ++i) Bridge().CallAsync("X", "");
  auto unit = Bridge().CallAsync("Ads", "");  // 11 would be "Ads11" again
  // X once, Ads1 once, X nine times and Ads once make 12 calls, which puts the Ads call at index
  // 11.
  ASSERT_EQ(pending.size(), 12u);
  EXPECT_EQ(pending[1].reply.CallbackTag(), "Ads11");
  EXPECT_EQ(pending[11].reply.CallbackTag(), "Ads12");
  pending[11].reply.Send("for Ads");
  pending[1].reply.Send("for Ads1");
  ASSERT_TRUE(RunFramesUntil([&] { return unit.IsCompleted() && unitOne.IsCompleted(); }));
  EXPECT_EQ(unit.Result(), "for Ads");
  EXPECT_EQ(unitOne.Result(), "for Ads1");

  // A tag registered by hand is passed over the same way and keeps its handler.
  int own = 0;
  // The last call used 12, so 13 is the next number in line; with "Ads13" taken by hand, the call
  // below gets 14.
  Bridge().RegisterHandler([&own](const std::string&) { ++own; }, "Ads13");
  Bridge().CallAsync("Ads", "");
  EXPECT_EQ(pending.back().reply.CallbackTag(), "Ads14");
  Bridge().CallCpp("Ads13", "");
  EXPECT_EQ(own, 1);
}

TEST_F(MessageBridgeTest, ACallTheHostRefusesLeavesNoCallbackTagBehind) {
  // Without a host the call throws. Its handler must not stay registered, as no reply could ever
  // come to remove it.
  host::SandboxHost::Uninstall();
  EXPECT_THROW(Bridge().CallAsync("Gone", ""), std::exception);
  EXPECT_EQ(Bridge().FindHandler("Gone0"), nullptr);
}

TEST_F(MessageBridgeTest, AMessageThatIsNotUtf8FailsClearlyBeforeAnythingIsSentOrRegistered) {
  int sent = 0;
  Host().Router().SetAsync("Bytes", [&](const std::string&, host::AsyncReply reply) {
    ++sent;
    reply.Send("");
  });
  try {
    // The byte E9 opens a three-byte sequence in UTF-8, and here the text ends right after it.
    Bridge().CallAsync("Bytes", "caf\xe9");
    ADD_FAILURE() << "no error for a message that is not UTF-8";
  } catch (const engine::JsonError& e) {
    EXPECT_NE(std::string(e.what()).find("not valid UTF-8"), std::string::npos) << e.what();
  }
  // Both checks matter: the message must fail before the host hears of the call and without
  // leaving a handler behind.
  EXPECT_EQ(sent, 0);
  EXPECT_EQ(Bridge().FindHandler("Bytes0"), nullptr);
}

TEST_F(MessageBridgeTest, SynchronousCallReturnsTheHostsReplyUnchanged) {
  Host().Router().SetSync("Shout", [](const std::string& message) { return message + "!\n\"quoted\""; });
  // A synchronous call has no JSON record around it in either direction, so the line break and the
  // quotes come back as they are.
  EXPECT_EQ(Bridge().Call("Shout", "hey"), "hey!\n\"quoted\"");
}

TEST_F(MessageBridgeTest, AnEventFromABackgroundThreadRunsOnTheMainThreadAfterTheCurrentFrame) {
  std::vector<std::int32_t> threads;
  Bridge().RegisterHandler([&](const std::string&) { threads.push_back(Vell::Thread::GetCurrentThreadId()); }, "Ping");
  // From the main thread SendEventNow runs the handler inside the call; from another thread the
  // event waits for a frame. The join makes sure it has been sent before the list is read.
  std::thread background([&] { Host().SendEventNow("Ping", ""); });
  background.join();
  EXPECT_TRUE(threads.empty()) << "nothing runs before the next frame";
  Frame();
  ASSERT_EQ(threads.size(), 1u);
  EXPECT_EQ(threads[0], Vell::Thread::MainThreadId());
}

// A malformed record from the host ends only the delivery that carried it.
struct Score {
  int points = 0;
  template <class V>
  void Fields(V& v) {
    v("points", points);
  }
};

TEST_F(MessageBridgeTest, AMalformedEventEndsOnlyThatDeliveryWithAClearError) {
  std::vector<int> points;
  // The record is parsed before anything is added, so a message that fails to parse leaves the
  // list as it was.
  Bridge().RegisterHandler(
      [&](const std::string& message) { points.push_back(engine::FromJson<Score>(message).points); }, "Score");
  Host().PostEvent("Score", R"({"points": 1})");
  Host().PostEvent("Score", R"({"points": )");
  Host().PostEvent("Score", R"({"points": "many"})");
  Host().PostEvent("Score", R"({"points": 4})");
  // The good record with 4 was posted last, so once two values are in, both malformed ones have
  // been dealt with.
  ASSERT_TRUE(RunFramesUntil([&] { return points.size() == 2; }));
  EXPECT_EQ(points, (std::vector<int>{1, 4}));
  auto errors = log.Texts(engine::LogType::Exception);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("JSON syntax error"), std::string::npos) << errors[0];
  EXPECT_EQ(errors[1], "points: expected an integer, got string");
}

}  // namespace
