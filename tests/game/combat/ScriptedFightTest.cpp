// Fights on the test level played through the input layer, as a player's keys reach it, on the headless
// fixed step: each case is a situation in which rules that are each right used to leave a fighter, a
// button or a gun stuck.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/templates/Template.h"
#include "game/characters/CharacterState.h"
#include "game/characters/KnockDown.h"
#include "game/combat/HealthBar.h"
#include "game/combat/HitStop.h"
#include "game/combat/SparkSprite.h"
#include "game/combat/TakeDamageBehavior.h"
#include "game/core/ManagerPool.h"
#include "game/core/ServiceLocator.h"
#include "game/enemies/AI.h"
#include "game/enemies/AIAttack.h"
#include "game/weapons/ManagerWeapon.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace {

using engine::KeyCode;
using Grimwick::EState;
using Grimwick::WeaponName;
using Grimwick::BehaviorBase::CharacterState;

// One 60 Hz step in seconds, the default frame of the helpers below: a Play of 3.0 runs 180
// frames.
constexpr double kFrame = 1.0 / 60.0;
// Open goes through this list to switch enemies off, so an enemy added to the level but not here
// would stay active in each test.
constexpr const char* kEnemies[] = {"EnemyRed", "EnemyPurple", "EnemyGreen", "EnemyOrange"};

// The range test relies on the numeric order of EState: the attack states must stay between
// combo_da_1 and combo_dich_chuyen_2_4, both included. dap_cao is named on its own, so the result
// holds wherever it sits in the enum.
bool Attacking(EState s) {
  const auto n = static_cast<int>(s);
  return s == EState::dap_cao || (n >= static_cast<int>(EState::combo_da_1) &&
                                  n <= static_cast<int>(EState::combo_dich_chuyen_2_4));
}

// A test opens the level, places fighters and loads guns, then lets time pass through Play,
// Frames, Tap or Until. These all end in world.Frame, and keys go in through world.input(), so a
// fighter's state changes by the game's own rules and not by the test's hand.
class ScriptedFightTest : public GrimwickTest::CharacterWorldTest {
 protected:
  // The test level with only the named enemies on it.
  void Open(std::initializer_list<std::string_view> keep) {
    // The seed is set before the level opens, so random draws made while it loads and while the
    // fight runs come out the same on each run.
    engine::Random::InitState(7);
    // The level must be set before the loop below, because Object looks the enemies up in it.
    level = Grimwick::LevelSandbox::Open(world, "TestLevel");
    for (const char* name : kEnemies) {
      bool kept = false;
      for (std::string_view k : keep) kept = kept || k == name;
      if (!kept) Object(name)->SetActive(false);
    }
    player = StateOf("Player");
    weapons = Grimwick::ServiceLocator::GetService<Grimwick::Manager::ManagerWeapon>();
    // Read last, so Clock starts at zero when Open returns and script times count from there.
    // Unscaled time keeps the script on schedule while a hit stop or a popup changes the time
    // scale.
    _start = world.time().unscaledTime;
  }
  // The result of Find is used unchecked, so the name must exist in the level and Open must have
  // run.
  engine::GameObject* Object(const char* name) const { return level->transform().Find(name)->gameObject(); }
  CharacterState* StateOf(const char* name) const { return Object(name)->GetComponent<CharacterState>(); }
  // An enemy put where the test wants it, facing left (-1) or right (+1), thinking or not.
  CharacterState* Place(const char* name, float x, float facing, bool thinking) {
    engine::GameObject* e = Object(name);
    e->transform().SetPosition({x, 0, 0});
    // The sign of the x scale is the facing. The walked-past test reads it back from the same
    // place.
    e->transform().SetLocalScale({facing, 1, 1});
    e->GetComponent<Grimwick::BehaviorAI::AI>()->SetEnabled(thinking);
    return e->GetComponent<CharacterState>();
  }
  // Sets the gun's record directly, without a pickup or purchase. Tests that want the machine gun
  // on the first press of Q give the pistol level 0; with the pistol at level 1 that press brings
  // out the pistol.
  void Own(WeaponName weapon, int level, float rounds) {
    Grimwick::WeaponDetail* d = weapons->GetWeaponDetail(weapon);
    d->level = level;
    d->hpCurrent = rounds;
  }
  float Rounds(WeaponName weapon) const { return weapons->GetWeaponDetail(weapon)->hpCurrent; }
  double Clock() const { return world.time().unscaledTime - _start; }

  // Plays `seconds` of frames, feeding the script's lines as they fall due (times from Open) and
  // calling `each` after every frame.
  void Play(std::string_view script, double seconds, const std::function<void()>& each = {}, double frame = kFrame) {
    // Each call parses its own script, but the keys live in world.input(): one pressed here
    // without a release is still held in the next Play.
    engine::InputScript s = engine::InputScript::Parse(script, "fight.input");
    const double end = Clock() + seconds;
    // Summed frame times can land a hair below the end. The small margin stops that rounding error
    // from adding one more frame.
    while (Clock() < end - 1e-9) {
      // Keys are fed up to the time this frame will end at, and before it runs, so a line that
      // falls due within the frame is acted on in that same frame.
      s.FeedDue(Clock() + frame, world.input());
      world.Frame(frame);
      if (each) each();
    }
  }
  void Frames(int count, const std::function<void()>& each = {}) {
    for (int i = 0; i < count; ++i) {
      world.Frame(kFrame);
      if (each) each();
    }
  }
  // A press and its release one frame later.
  void Tap(KeyCode key) {
    world.input().FeedKey(key, true);
    world.Frame(kFrame);
    // The release is only queued here; the next frame is the first to see it. Tapping the same key
    // again needs a frame in between.
    world.input().FeedKey(key, false);
  }
  // Frames until `done` holds, at most `seconds`; whether it came.
  bool Until(const std::function<bool()>& done, double seconds, const std::function<void()>& each = {}) {
    // The condition is tested before each frame, so one that already holds costs no time. The
    // check after the loop covers the last frame.
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      world.Frame(kFrame);
      if (each) each();
    }
    return done();
  }

  // Open fills these three, and they are null before it. The tests only borrow them; nothing here
  // deletes them.
  engine::GameObject* level = nullptr;
  CharacterState* player = nullptr;
  Grimwick::Manager::ManagerWeapon* weapons = nullptr;

 private:
  double _start = 0;
};

// ---- knock-downs -------------------------------------------------------------------------------------

TEST_F(ScriptedFightTest, AKnockedDownEnemyThatIsShotGetsUpAndCanBeHitAndMoveAgain) {
  Open({"EnemyRed"});
  CharacterState* enemy = Place("EnemyRed", 1.2f, -1, false);
  // Latched frame by frame, because knockout is cleared again when the enemy gets up and a single
  // look at the end could miss it.
  bool downed = false;
  // Two standing kicks knock it down; the pistol (Q) shoots it where it lies.
  Play(R"(
    0.50 press K
    0.55 release K
    0.75 press K
    0.80 release K
    1.90 press Q
    1.95 release Q
    2.00 press H
    2.90 release H
  )", 3.0, [&] { downed = downed || enemy->knockout; });
  ASSERT_TRUE(downed) << "the second kick knocks it down";
  EXPECT_LT(Rounds(WeaponName::pistol), 40.0f) << "the pistol fired";
  EXPECT_LT(enemy->Health(), enemy->maxHealth);
  // The enemy still does not think, so these four seconds leave it nothing to do but get up.
  Play("", 4.0);
  EXPECT_FALSE(enemy->knockout) << "no longer lying, so no longer knocked out";
  EXPECT_TRUE(enemy->CanBeHit()) << "ordinary punches and kicks reach it";
  EXPECT_TRUE(enemy->CanRun()) << "it can walk and turn";
  // The flags above could be right while the enemy still stands idle, so the last check switches
  // its AI on and waits for a blow to land.
  Object("EnemyRed")->GetComponent<Grimwick::BehaviorAI::AI>()->SetEnabled(true);
  const float before = player->Health();
  Play("", 5.0);
  EXPECT_LT(player->Health(), before) << "back in the fight";
}

TEST_F(ScriptedFightTest, MashingKickWhileLyingDownStartsTheGetUpKick) {
  Open({"EnemyRed"});
  CharacterState* enemy = Place("EnemyRed", 1.5f, -1, true);
  auto* attack = Object("EnemyRed")->GetComponent<Grimwick::BehaviorAI::AIAttack>();
  // With one skill left, the enemy can only choose the running kick, the move that knocks the
  // player down.
  attack->skills = {Grimwick::AiSkill::DapCao};
  // StandUpAfter gives a follow-up state for knock-down states and unknown for others, so a known
  // answer means the player has been knocked down, whichever fall it was.
  ASSERT_TRUE(Until([&] { return Grimwick::KnockDown::StandUpAfter(player->state) != EState::unknown; }, 5.0))
      << "the running kick knocks the player down";
  bool kicked = false;
  bool lay = false;
  // One round is a tap of one frame plus two more, so K goes down every third frame, 20 times a
  // second, for at most 180 frames or three seconds.
  for (int i = 0; i < 60 && !kicked; ++i) {
    // Read before the tap, so it shows that the player was really lying down during the mashing.
    lay = lay || player->knockout;
    Tap(KeyCode::K);
    Frames(2, [&] { kicked = kicked || player->state == EState::nhay_vuc_day; });
    kicked = kicked || player->state == EState::nhay_vuc_day;
  }
  EXPECT_TRUE(lay);
  EXPECT_TRUE(kicked) << "the get-up kick has its moment between the lock-out and the stand-up";
  Play("", 2.0);
  EXPECT_FALSE(player->knockout) << "up again after the kick";
  EXPECT_TRUE(player->CanRun());
  (void)enemy;
}

// ---- keys no move takes -------------------------------------------------------------------------------

struct SwingCase {
  const char* name;
  bool stunned;  // by an enemy's blow; otherwise while landing from a jump
};

// GoogleTest finds this by argument lookup and prints the case's name in messages; without it the
// struct would be shown as raw bytes.
void PrintTo(const SwingCase& c, std::ostream* out) { *out << c.name; }

// The fixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class SwingWhileBusyTest : public ScriptedFightTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(SwingWhileBusyTest, DoesNotBlockTheStandingPunchesAndKicksAfterwards) {
  const SwingCase c = GetParam();
  if (c.stunned) {
    Open({"EnemyRed"});
    Place("EnemyRed", 1.5f, -1, true);
    // Limited to this combo, the enemy's first blow puts the player in hit_1, the stunned state
    // the case waits for.
    Object("EnemyRed")->GetComponent<Grimwick::BehaviorAI::AIAttack>()->skills = {
        Grimwick::AiSkill::ComboDa1};
    ASSERT_TRUE(Until([&] { return player->state == EState::hit_1; }, 5.0));
  } else {
    Open({});
    Play("0.5 press Space\n0.55 release Space", 0.6);
    ASSERT_TRUE(Until([&] { return player->state == EState::cham_dat; }, 3.0));
  }
  // The case only means something if L arrives while the player is busy, so that is asserted
  // first.
  ASSERT_FALSE(player->Free());
  Tap(KeyCode::L);
  // The enemy has done its part. Left active, it could hit the player again and break off the
  // punch and kick checked below.
  if (c.stunned) Object("EnemyRed")->SetActive(false);
  ASSERT_TRUE(Until([&] { return player->Free(); }, 4.0));
  Frames(5);
  Tap(KeyCode::J);
  // Tap has run just one frame, so the press must start the first punch at once. A swing left over
  // from the L press would show here as another state.
  EXPECT_EQ(player->state, EState::combo_dich_chuyen_1_1) << "a standing punch";
  // Two seconds let the punch run out, so K starts from standing and must give the first kick of
  // its own sequence.
  Play("", 2.0);
  Tap(KeyCode::K);
  EXPECT_EQ(player->state, EState::combo_dich_chuyen_2_1) << "a standing kick";
}

// The last argument names the instances Landing and Stunned in place of 0 and 1. GoogleTest
// requires such names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Busy, SwingWhileBusyTest,
                         ::testing::Values(SwingCase{"Landing", false}, SwingCase{"Stunned", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- enemies that got passed ------------------------------------------------------------------------

TEST_F(ScriptedFightTest, AnEnemyThePlayerWalkedPastTurnsRoundBeforeItAttacks) {
  Open({"EnemyRed"});
  CharacterState* enemy = Place("EnemyRed", 3.0f, -1, true);
  engine::GameObject* e = Object("EnemyRed");
  engine::GameObject* p = Object("Player");
  // Fighters pass through each other: the player walks on through the enemy and stops behind it.
  world.input().FeedKey(KeyCode::RightArrow, true);
  ASSERT_TRUE(Until([&] { return p->transform().position().x > e->transform().position().x + 0.8f; }, 8.0));
  world.input().FeedKey(KeyCode::RightArrow, false);
  Frames(2);
  const float before = player->Health();
  int attacks = 0, facingAway = 0;
  EState last = enemy->state;
  Frames(60 * 5, [&] {
    // An attack is counted on the frame the state changes, so a long swing counts once, while a
    // combo that moves on to its next attack state is counted and checked again.
    if (enemy->state != last && Attacking(enemy->state)) {
      ++attacks;
      const float toPlayer = p->transform().position().x - e->transform().position().x;
      // The product is negative when the two signs differ: a player 0.8 to the right of an enemy
      // facing left gives 0.8 * -1 = -0.8, an attack begun facing away.
      if (toPlayer * e->transform().localScale().x < 0) ++facingAway;
    }
    last = enemy->state;
  });
  EXPECT_GT(attacks, 0);
  EXPECT_EQ(facingAway, 0) << "every attack starts facing the target";
  EXPECT_LT(player->Health(), before) << "and lands";
}

// ---- guns ---------------------------------------------------------------------------------------------

TEST_F(ScriptedFightTest, AGunThatRunsDryWhileTheAimIsHeldHandsOverToTheNextGunFiring) {
  Open({});
  // Two rounds are soon spent, which leaves most of the three seconds of held H to the machine
  // gun. At its ten shots a second, the 15 rounds asked for below take about 1.5 seconds.
  Own(WeaponName::pistol, 1, 2);
  Own(WeaponName::machinegun, 1, 100);
  Play(R"(
    0.50 press Q
    0.55 release Q
    1.00 press H
    4.00 release H
  )", 4.2);
  EXPECT_EQ(Rounds(WeaponName::pistol), 0.0f);
  EXPECT_EQ(player->currentWeapon, WeaponName::machinegun);
  EXPECT_LE(Rounds(WeaponName::machinegun), 100.0f - 15) << "the machine gun fires while the aim is held";
}

TEST_F(ScriptedFightTest, SwitchingGunsWhileFiringRestartsTheShotWithTheNewGun) {
  Open({});
  Own(WeaponName::pistol, 1, 40);
  Own(WeaponName::machinegun, 1, 100);
  // H is never released here. The aim must still be held when the later calls switch guns.
  Play(R"(
    0.50 press Q
    0.55 release Q
    1.00 press H
  )", 2.0);
  ASSERT_EQ(player->currentWeapon, WeaponName::pistol);
  ASSERT_LT(Rounds(WeaponName::pistol), 40.0f);
  auto* graph = Object("Player")->GetComponent<engine::Animator>();
  // Script times count from Open and the clock is already near 2.0, so the press at 0.0 is overdue
  // and goes in on the first frame; the release at 2.1 falls at the end of this call.
  Play("0.0 press Q\n2.1 release Q", 0.1);
  ASSERT_EQ(player->currentWeapon, WeaponName::machinegun);
  Play("", 2.0);
  // Two seconds at ten shots a second give about 20 rounds. The bound of 15 leaves room for the
  // change of guns.
  EXPECT_GE(100.0f - Rounds(WeaponName::machinegun), 15.0f) << "the machine gun's rate, not the pistol's";
  EXPECT_EQ(graph->currentStateName(), "shot_machinegun");
}

class GunRateTest : public ScriptedFightTest, public ::testing::WithParamInterface<int> {};

TEST_P(GunRateTest, TheMachineGunAveragesTenShotsASecond) {
  const int fps = GetParam();
  Open({});
  // At level 0 the pistol is passed over, and the single press of Q selects the machine gun.
  Own(WeaponName::pistol, 0, 40);
  Own(WeaponName::machinegun, 1, 500);
  std::vector<double> shots;
  float rounds = Rounds(WeaponName::machinegun);
  Play(R"(
    0.20 press Q
    0.30 release Q
    0.50 press H
    10.50 release H
  )", 11.0, [&] {
    // A shot is seen as a drop in rounds since the frame before. Even at 30 fps a frame is 0.033
    // s, well under the 0.1 s between shots, so two shots do not fall into one frame.
    if (Rounds(WeaponName::machinegun) < rounds) shots.push_back(Clock());
    rounds = Rounds(WeaponName::machinegun);
  }, 1.0 / fps);
  ASSERT_GT(shots.size(), 20u);
  // The number of gaps is one less than the number of shots: 101 shots spread over 10 seconds make
  // 100 / 10 = 10 a second.
  const double rate = static_cast<double>(shots.size() - 1) / (shots.back() - shots.front());
  EXPECT_NEAR(rate, 10.0, 0.15) << fps << " fps";
}

// 144 fps is the hard case: 0.1 s is 14.4 frames. A gun that waited for the 15th frame each time
// and dropped the rest would fire 9.6 times a second, outside the 0.15 allowed.
INSTANTIATE_TEST_SUITE_P(FrameRates, GunRateTest, ::testing::Values(60, 30, 144));

// ---- pools ---------------------------------------------------------------------------------------------

TEST_F(ScriptedFightTest, TheLevelMakesItsSparksAndBulletsWhenItLoadsAndAFightMakesNoMore) {
  Open({"EnemyRed", "EnemyPurple", "EnemyGreen", "EnemyOrange"});
  Frames(1);
  auto* pool = Grimwick::ServiceLocator::GetService<Grimwick::Manager::ManagerPool>();
  const engine::Template* spark = engine::Template::Load("Prefab/Effects/HitSpark");
  const engine::Template* bullet = engine::Template::Load("Prefab/Effects/Bullet");
  // This baseline is taken before the first blow, so the equal count at the end shows that the
  // fight added no copy.
  const std::size_t sparks = pool->CountOf(spark);
  EXPECT_GE(sparks, 6u) << "a spark for each of the five fighters, and never fewer than six";
  EXPECT_EQ(pool->CountOf(bullet), 12u) << "the player's template asks for a dozen";
  Own(WeaponName::pistol, 0, 40);
  Own(WeaponName::machinegun, 1, 500);
  // The machine gun into the enemies on the right, then kicks: sparks and bullets come from the warm
  // copies. The enemies stand and take it, so the player is free to shoot.
  for (const char* name : kEnemies) Object(name)->GetComponent<Grimwick::BehaviorAI::AI>()->SetEnabled(false);
  Play(R"(
    0.10 press Q
    0.15 release Q
    0.20 press H
    3.00 release H
    3.20 press Q
    3.25 release Q
    3.50 press K
    3.55 release K
    3.80 press K
    3.85 release K
    4.20 press J
    4.25 release J
  )", 6.0);
  EXPECT_LT(Rounds(WeaponName::machinegun), 500.0f);
  EXPECT_LT(StateOf("EnemyRed")->Health(), StateOf("EnemyRed")->maxHealth) << "the bullets hit";
  EXPECT_EQ(pool->CountOf(spark), sparks);
  EXPECT_EQ(pool->CountOf(bullet), 12u);
}

// ---- weight -------------------------------------------------------------------------------------------

class HitWeightTest : public ScriptedFightTest {
 protected:
  // The hit sparks showing now, by size.
  std::vector<float> Sparks() const {
    std::vector<float> sizes;
    for (const auto& object : world.Objects()) {
      // Pooled sparks that are not in use stay in the world switched off, so only active ones
      // count as showing.
      if (!object->activeInHierarchy() || object->name().find("HitSpark") == std::string::npos) continue;
      if (object->GetComponent<Grimwick::BehaviorItems::SparkSprite>()) sizes.push_back(object->transform().localScale().x);
    }
    return sizes;
  }
};

TEST_F(HitWeightTest, AHeavyBlowStopsTimeForAFewFramesThrowsABiggerSparkAndTheBarFades) {
  Open({"EnemyRed"});
  CharacterState* enemy = Place("EnemyRed", 1.2f, -1, false);
  auto* bar = Object("EnemyRed")->GetComponentInChildren<Grimwick::BehaviorItems::HealthBar>(true);
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->IsEnabled()) << "no bar before a hit";
  int stopped = 0, stoppedBeforeHeavy = 0;
  float lightSpark = 0, heavySpark = 0;
  bool heavy = false;
  double lastHit = 0;
  float health = enemy->Health();
  // A light kick, then the knock-down kick of the standing sequence.
  Play(R"(
    0.50 press K
    0.55 release K
    0.75 press K
    0.80 release K
  )", 2.0, [&] {
    if (enemy->Health() < health) {
      lastHit = Clock();
      // Set anew at each hit, so after the run it tells whether the last blow knocked the enemy
      // down.
      heavy = Grimwick::KnockDown::StandUpAfter(enemy->state) != EState::unknown;
      // The largest spark is kept because a light one may still be showing when the heavy one
      // appears; the bigger size then wins.
      for (float s : Sparks()) (heavy ? heavySpark : lightSpark) = std::max(heavy ? heavySpark : lightSpark, s);
      if (!heavy) {
        EXPECT_TRUE(bar->IsEnabled());
        EXPECT_NEAR(bar->Fraction(), enemy->Health() / enemy->maxHealth, 1e-4);
      }
    }
    health = enemy->Health();
    // An exact comparison is enough, since the scale is set from this same constant. The hit check
    // above must come first: it sets heavy on the frame of the blow, so a stop beginning on that
    // frame is not counted as early.
    if (engine::Time::timeScale() == Grimwick::BehaviorItems::HitStop::kFrozenScale) {
      ++stopped;
      if (!heavy) ++stoppedBeforeHeavy;
    }
  });
  ASSERT_TRUE(heavy) << "the second kick knocks down";
  EXPECT_EQ(stoppedBeforeHeavy, 0) << "a light blow does not stop time";
  // At 60 Hz, three to six frames are 0.05 to 0.1 seconds of real time.
  EXPECT_GE(stopped, 3);
  EXPECT_LE(stopped, 6) << "a few frames";
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "and time goes on";
  EXPECT_FLOAT_EQ(lightSpark, 1.0f);
  EXPECT_FLOAT_EQ(heavySpark, Grimwick::BehaviorBase::TakeDamageBehavior::kHeavySpark);
  // The bar stays two seconds after the last hit, then fades and is put away.
  Play("", lastHit + 1.8 - Clock());
  EXPECT_TRUE(bar->IsEnabled());
  EXPECT_FLOAT_EQ(bar->Opacity(), 1.0f);
  Play("", 0.8);
  EXPECT_FALSE(bar->IsEnabled());
}

TEST_F(HitWeightTest, AHitStopNeverTakesTheClockFromAPopupNorGivesItBackUnderOne) {
  Open({});
  auto* stop = Object("Player")->GetComponent<Grimwick::BehaviorItems::HitStop>();
  ASSERT_NE(stop, nullptr);
  engine::Time::SetTimeScale(0);  // a popup
  // The clock already stands still, so Begin must leave the scale at 0 and not start a stop at
  // all.
  stop->Begin();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_FALSE(stop->Stopping());
  engine::Time::SetTimeScale(1);
  stop->Begin();
  EXPECT_EQ(engine::Time::timeScale(), Grimwick::BehaviorItems::HitStop::kFrozenScale);
  engine::Time::SetTimeScale(0);  // a popup opens during the stop
  // Ten frames outlast a stop, which the test above holds to six at most, so its end falls while
  // the popup has the clock.
  Frames(10);
  EXPECT_FALSE(stop->Stopping());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the popup keeps the game stopped";
  engine::Time::SetTimeScale(1);
  stop->Begin();
  // Switching the object off in mid-stop must hand the clock back, because no later frame of this
  // component would do it.
  Object("Player")->SetActive(false);  // the level goes with the stop under way
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
