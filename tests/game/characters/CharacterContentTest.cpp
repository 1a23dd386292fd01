/*
 * Checks the Player and Enemy animator graphs purely as data, with no world and no frames. Each
 * graph is compared with the EState names, the clips and skins of the stick figure, and the
 * duration table, which are tied together by name or enum value. A mismatch that would otherwise
 * show up only when a move is played fails here with the state's name.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkeletonData.h"
#include "engine/resources/Resources.h"
#include "game/characters/AnimatorStateByWeapon.h"
#include "game/characters/CharacterComponents.h"
#include "game/characters/EState.h"
#include "game/characters/ManagerAnimDuration.h"

namespace {

using engine::AnimationEvent;
using engine::AnimatorController;
using engine::AnimatorGraphState;
using Grimwick::EState;
using Grimwick::BehaviorBase::AnimatorState;
using Grimwick::BehaviorBase::AnimatorStateByWeapon;

// The reactions that end lying down, and therefore must get up through AfterTakeDamage.
const std::set<std::string> kLyingReactions = {"hit_3",
                                               "hit_bi_dap",
                                               "hit_by_dap_cao",
                                               "hit_by_combo_da_3",
                                               "hit_by_combo_da_4",
                                               "hit_by_combo_dam_3",
                                               "hit_by_combo_dam_4",
                                               "hit_by_combo_dich_chuyen_1_2",
                                               "hit_by_combo_dich_chuyen_1_3",
                                               "hit_by_combo_dich_chuyen_2_2",
                                               "hit_by_combo_dich_chuyen_2_3",
                                               "hit_by_combo_dich_chuyen_2_4",
                                               "hit_vang_2",
                                               "hit_by_nhay_da_1",
                                               "hit_by_nhay_da_2",
                                               "hit_by_nhay_vuc_day",
                                               "hit_by_combo_da_5",
                                               "hit_by_combo_dam_5"};

// The zone's two markers are not moves, so that range leaves out both ends. The weapon combos form
// a second range that includes both ends, so an enum value inserted between them would count as an
// attack too.
bool IsAttack(EState s) {
  auto v = static_cast<int>(s);
  return (v > static_cast<int>(EState::attack_zone_start) && v < static_cast<int>(EState::attack_zone_end)) ||
         (v >= static_cast<int>(EState::combo_mele_weapon_1) && v <= static_cast<int>(EState::combo_mele_weapon_4));
}

class CharacterContentTest : public ::testing::TestWithParam<const char*> {
 protected:
  // The content root must be set before either load, and the character components are registered
  // before the graph whose behaviours the tests cast to game types.
  CharacterContentTest() {
    engine::Resources::SetContentRoot(GRIMWICK_CONTENT_DIR);
    Grimwick::RegisterCharacterComponents();
    graph = AnimatorController::Load(GetParam());
    figure = engine::SkeletonData::Load("Animation/StickFigure");
  }
  const AnimatorController* graph = nullptr;
  const engine::SkeletonData* figure = nullptr;
  Grimwick::Manager::ManagerAnimDuration durations;
};

TEST_P(CharacterContentTest, EveryTriggeredStateAndBothJumpsExist) {
  // Walks the enum by number, which relies on its values running from 0 without gaps.
  for (int i = 0; i < Grimwick::kEStateCount; ++i) {
    auto s = static_cast<EState>(i);
    // Never sent as triggers: the neutral state, the markers, the jump (sent as nhay_1 / nhay_2) and the
    // bullet's attacker state.
    if (s == EState::unknown || s == EState::nhay || s == EState::attack_zone_start || s == EState::attack_zone_end ||
        s == EState::shot) {
      continue;
    }
    EXPECT_GE(graph->FindTrigger(Grimwick::EStateToString(s)), 0) << Grimwick::EStateToString(s);
  }
  EXPECT_GE(graph->FindTrigger("nhay_1"), 0);
  EXPECT_GE(graph->FindTrigger("nhay_2"), 0);
}

TEST_P(CharacterContentTest, EveryStatesClipExistsForEveryWeapon) {
  for (const AnimatorGraphState& state : graph->states()) {
    for (const auto& b : state.behaviours) {
      auto* plain = dynamic_cast<const AnimatorState*>(b.get());
      // Each behaviour in the graph has to be an AnimatorState or derived from it. The assertion
      // stops the test here because the next line reads through the pointer.
      ASSERT_NE(plain, nullptr) << state.name;
      if (plain->animationName.empty()) continue;
      // A state that varies by weapon needs three clips: for a name X, these are X, X_SungNgan and
      // X_SungMay. Any other state needs just the one.
      if (dynamic_cast<const AnimatorStateByWeapon*>(b.get())) {
        for (const char* suffix : {"", "_SungNgan", "_SungMay"}) {
          EXPECT_NE(figure->FindAnimation(plain->animationName + suffix), nullptr) << state.name << suffix;
        }
      } else {
        EXPECT_NE(figure->FindAnimation(plain->animationName), nullptr) << state.name;
      }
    }
  }
  for (const char* skin : {"default", "pipe", "mechete", "axe"}) EXPECT_NE(figure->FindSkin(skin), nullptr) << skin;
  // The gun states show a gun through the clip suffixes.
  const auto* gun = figure->FindAnimation("shot_SungMay");
  ASSERT_NE(gun, nullptr);
  ASSERT_FALSE(gun->slots.empty());
  // The key holds an index into the skeleton's attachment names, not the name itself, hence the
  // lookup.
  EXPECT_EQ(figure->attachmentNames()[static_cast<std::size_t>(gun->slots[0].keys[0].attachmentName)], "machinegun");
}

TEST_P(CharacterContentTest, AttacksOpenAndCloseTheirWindowAndLyingReactionsGetUp) {
  for (const AnimatorGraphState& state : graph->states()) {
    EState s{};
    // Names that are not an EState have no duration to compare with and are skipped.
    if (!Grimwick::TryParseEState(state.name, s)) continue;
    float duration = durations.GetDuration(s);
    bool opened = false, closed = false, closesOnExit = false, knockout = false, getsUp = false;
    float openAt = -1, closeAt = -1;
    for (const AnimationEvent& e : state.timeline) {
      // The flag's value tells opening from closing. If a timeline holds several of one kind, the
      // time of the last is kept.
      if (e.kind == AnimationEvent::Kind::Flag && e.name == "attacking") {
        (e.value ? opened : closed) = true;
        (e.value ? openAt : closeAt) = e.time;
      }
      if (e.kind == AnimationEvent::Kind::Flag && e.name == "knockout" && e.value) knockout = true;
      if (e.kind == AnimationEvent::Kind::Call && e.name == "AfterTakeDamage") {
        getsUp = true;
        // GetDuration gives -1 where the table has no entry, so a lying reaction left out of the
        // table fails here as well.
        EXPECT_LT(e.time, duration) << state.name << ": must come before the reaction's own timer ends it";
      }
    }
    // Exit events cover a move that is cut short before its timeline reaches the closing event.
    // Without one the attacking flag would stay up, and a fighter with that flag can neither run
    // nor idle.
    for (const AnimationEvent& e : state.exit) {
      if (e.kind == AnimationEvent::Kind::Flag && e.name == "attacking" && !e.value) closesOnExit = true;
    }
    // An attack must open its window, close it in time and close it again on exit. Revive is
    // exempt from both branches: it may open a window without being held to the rules for attacks.
    if (IsAttack(s)) {
      EXPECT_TRUE(opened && closed && closesOnExit) << state.name;
      EXPECT_LT(openAt, closeAt) << state.name;
      EXPECT_LE(closeAt, duration) << state.name;
    } else if (s != EState::revive) {
      EXPECT_FALSE(opened) << state.name << " is not an attack";
    }
    // Both comparisons work in both directions: a listed reaction must raise knockout and call
    // AfterTakeDamage, and an unlisted state must do neither. A new lying reaction therefore has
    // to be added to the list as well as to the graphs.
    EXPECT_EQ(knockout, kLyingReactions.contains(state.name)) << state.name;
    EXPECT_EQ(getsUp, kLyingReactions.contains(state.name)) << state.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Graphs, CharacterContentTest, ::testing::Values("Animation/Player", "Animation/Enemy"),
                         [](const auto& info) {  // the graph's file name: "Player"
                           // Test names in gtest may hold only letters, digits and underscores, so
                           // the slash has to go. In "Animation/Player" it sits at index 9, and
                           // the text from index 10 is "Player".
                           const std::string path = info.param;
                           return path.substr(path.find_last_of('/') + 1);
                         });

}  // namespace
