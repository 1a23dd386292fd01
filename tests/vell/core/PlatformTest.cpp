/*
 * Checks what the platform calls return for the host's answers, good and bad. SetUp starts a host
 * with known settings, and a case that needs another answer replaces one route's handler by its
 * tag before calling. Synchronous replies cover density and view size, which must parse strictly
 * or throw. The connection test is asynchronous, so its cases run frames until the task completes.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "engine/json/JsonRecord.h"
#include "host/PlatformService.h"
#include "tests/vell/VellFixture.h"
#include "vell/core/FormatException.h"
#include "vell/core/Platform.h"
#include "vell/core/PlatformImplNative.h"

namespace {

using vell_test::VellFixture;

class VellPlatformTest : public VellFixture {
 protected:
  void SetUp() override {
    engine::Log::SetConsoleEcho(false);
    host::HostOptions options;
    options.density = 2.75f;
    options.viewWidth = 1080;
    options.viewHeight = 2340;
    options.versionName = "1.4";
    options.versionCode = "37";
    Start(options);
  }
  // The lambda keeps its own copy of the reply, because the router calls it after this method has
  // returned.
  void Reply(const std::string& tag, std::string reply) {
    Host().Router().SetSync(tag, [reply](const std::string&) { return reply; });
  }
  // The answer arrives while frames run, so the task is pumped to completion before its result is
  // read.
  bool AwaitConnection(float timeOut) {
    auto task = Vell::Platform::TestConnection("www.google.com", timeOut);
    EXPECT_TRUE(RunFramesUntil([&] { return task.IsCompleted(); }));
    return task.Result();
  }
};

TEST_F(VellPlatformTest, DeviceFactsComeFromTheHostsSettings) {
  EXPECT_EQ(Vell::Platform::GetVersionName(), "1.4");
  EXPECT_EQ(Vell::Platform::GetVersionCode(), "37");
  EXPECT_FLOAT_EQ(Vell::Platform::GetDensity(), 2.75f);
  EXPECT_EQ(Vell::Platform::GetViewSize(), (std::pair<std::int32_t, std::int32_t>{1080, 2340}));
}

// A language that writes "2,75" must not change how the host's "2.75" reads.
class CommaLocale {
 public:
  // setlocale returns null for a locale that is not installed, so the names are tried in turn and
  // the first that works stays in force.
  CommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
      if (std::setlocale(LC_ALL, name)) {
        _active = true;
        break;
      }
    }
  }
  // The locale belongs to the whole process; going back to "C", the one a program starts in, keeps
  // commas out of later tests.
  ~CommaLocale() { std::setlocale(LC_ALL, "C"); }
  bool Active() const { return _active; }

 private:
  bool _active = false;
};

TEST_F(VellPlatformTest, DensityWithADecimalPointReadsAsTwoPointSevenFiveWhateverTheLocale) {
  Reply("Platform_getDensity", "2.75");
  CommaLocale locale;
  // This is a note and not a skip: the density is still checked, just without the comma locale.
  if (!locale.Active()) GTEST_LOG_(INFO) << "no comma-decimal locale installed; checking under the C locale";
  EXPECT_FLOAT_EQ(Vell::Platform::GetDensity(), 2.75f);
}

TEST_F(VellPlatformTest, ADensityThatIsNotANumberFailsWithAFormatError) {
  // Besides malformed text, the list holds numbers a float density cannot use: 1e39 is above the
  // float maximum of about 3.4e38, 1e-50 is too small and rounds to zero, and zero or negative
  // values are refused too.
  for (const char* bad : {"", "2,75", "abc", "2.75px", "2.7.5", "nan", "NaN", "-nan", "inf", "-inf", "infinity",
                          "1e39", "0", "-0", "0.0", "-2", "1e-50"}) {
    Reply("Platform_getDensity", bad);
    EXPECT_THROW(Vell::Platform::GetDensity(), Vell::FormatException) << '"' << bad << '"';
  }
  // Spaces around a number are accepted, unlike the trailing "px" above.
  EXPECT_FLOAT_EQ(Vell::Internal::PlatformImplNative::ParseDensity(" 3 "), 3.0f);
}

TEST_F(VellPlatformTest, AViewSizeThatIsNotTheExpectedJsonFailsWithTheSerialisersError) {
  // The less obvious entries are 1e400 and -1e999, which lie beyond the range of a double, a 0xff
  // byte, which is not valid UTF-8, and 100000 open brackets, which must end in an error and not
  // exhaust the stack.
  const std::string bad[] = {"",
                             "{\"width\": 10",
                             "[1, 2]",
                             "{\"width\": \"wide\", \"height\": 2}",
                             "{\"width\": 1.5}",
                             "{\"width\": 1e400, \"height\": 2}",
                             "{\"width\": -1e999}",
                             "{\"width\": \"\xff\"}",
                             std::string(100000, '[')};
  for (const std::string& reply : bad) {
    Reply("Platform_getViewSize", reply);
    // The message is cut to 40 characters because of the reply made of 100000 brackets.
    EXPECT_THROW(Vell::Platform::GetViewSize(), engine::JsonError) << reply.substr(0, 40);
  }
}

TEST_F(VellPlatformTest, TheConnectionTestIsTrueOnlineAndFalseOffline) {
  EXPECT_TRUE(AwaitConnection(0.2f));
  Host().Platform().SetOnline(false);
  EXPECT_FALSE(AwaitConnection(0.2f));
}

TEST_F(VellPlatformTest, AnyConnectionReplyOtherThanTrueIsFalse) {
  for (const char* reply : {"false", "True", "1", ""}) {
    Host().Router().SetAsync("Platform_testConnection",
                             [reply](const std::string&, host::AsyncReply answer) { answer.Send(reply); });
    EXPECT_FALSE(AwaitConnection(0.2f)) << '"' << reply << '"';
  }
}

TEST_F(VellPlatformTest, TheHostAnswersTheConnectionTestWithinItsTimeOut) {
  // Starts the host again with a latency of 10 seconds, far above the 0.05 second time out. An
  // answer in under 3 seconds shows that the time out, not the latency, sets the wait.
  Start([] {
    host::HostOptions slow;
    slow.connectionLatencyMs = 10000;
    return slow;
  }());
  auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(AwaitConnection(0.05f));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
}

TEST_F(VellPlatformTest, TheRequestCarriesHostNameAndTimeOut) {
  std::string seen;
  Host().Router().SetAsync("Platform_testConnection", [&](const std::string& message, host::AsyncReply answer) {
    seen = message;
    answer.Send("true");
  });
  AwaitConnection(0.2f);
  // The float 0.2f is really about 0.200000003, so this also fixes that the number is written in
  // its short form.
  EXPECT_EQ(seen, R"({"host_name":"www.google.com","time_out":0.2})");
}

}  // namespace
