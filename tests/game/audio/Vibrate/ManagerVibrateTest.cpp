/*
 * Exercises the three vibrator classes through the requests the host's vibrator service records
 * and the lines that reach the log. The builder has to hand out the Android class, whose calls
 * must arrive in order with their durations. Used without Init, that class throws and the device
 * records nothing. The base class writes one log line per call, and the iOS class adds none.
 */
#include <gtest/gtest.h>

#include "game/audio/Vibrate/ManagerVibrate.h"
#include "game/audio/Vibrate/ManagerVibrateAndroid.h"
#include "game/audio/Vibrate/ManagerVibrateiOS.h"
#include "game/core/NullReferenceException.h"
#include "host/VibratorService.h"
#include "tests/vell/VellFixture.h"

namespace {

using Request = host::VibratorService::Request;
using vell_test::VellFixture;

class ManagerVibrateTest : public VellFixture {};

TEST_F(ManagerVibrateTest, TheBuilderHandsOutTheAndroidVibratorWhoseCallsReachTheDevice) {
  auto vibrate = Grimwick::Vibrate::ManagerVibrate::Builder();
  ASSERT_NE(dynamic_cast<Grimwick::Vibrate::ManagerVibrateAndroid*>(vibrate.get()), nullptr);
  vibrate->Init();
  vibrate->Vibrate(40);
  // 5000000000 is above 4294967295, the most 32 bits can hold, so a duration narrowed on its way
  // to the device would arrive changed.
  vibrate->Vibrate(5000000000LL);
  vibrate->CancelVibrate();
  EXPECT_EQ(Host().Vibrator().Requests(),
            (std::vector<Request>{{Request::kVibrate, 40}, {Request::kVibrate, 5000000000LL}, {Request::kCancel, 0}}));
}

TEST_F(ManagerVibrateTest, AndroidCallsBeforeInitFailWithANullReference) {
  Grimwick::Vibrate::ManagerVibrateAndroid vibrate;
  EXPECT_THROW(vibrate.Vibrate(10), Grimwick::NullReferenceException);
  EXPECT_THROW(vibrate.CancelVibrate(), Grimwick::NullReferenceException);
  EXPECT_TRUE(Host().Vibrator().Requests().empty());
}

TEST_F(ManagerVibrateTest, TheLoggingVibratorWritesItsThreeLinesAndTheIosOneDoesNothing) {
  // The comparison below is exact, so lines logged during set-up have to go first.
  log.Clear();
  Grimwick::Vibrate::ManagerVibrate logging;
  logging.Init();
  logging.Vibrate(10);
  logging.CancelVibrate();
  Grimwick::Vibrate::ManagerVibrateiOS ios;
  ios.Init();
  ios.Vibrate(10);
  ios.CancelVibrate();
  EXPECT_EQ(log.Texts(engine::LogType::Log),
            (std::vector<std::string>{"mylog: vibrate init", "mylog: vibrate", "mylog: cancel vibrate"}));
}

}  // namespace
