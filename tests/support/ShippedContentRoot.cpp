#include <gtest/gtest.h>

#include "engine/resources/Resources.h"

namespace {

// The start-up sequence loads shipped data ("Data/WeaponDetail"), so every test starts with the
// resources pointing at the shipped content folder instead of a "content" folder beside the test
// binary. Tests that use fixtures of their own set and restore the folder themselves.
class ShippedContentRoot : public ::testing::Environment {
 public:
  void SetUp() override { engine::Resources::SetContentRoot(GRIMWICK_CONTENT_DIR); }
};

[[maybe_unused]] ::testing::Environment* const kShippedContentRoot =
    ::testing::AddGlobalTestEnvironment(new ShippedContentRoot);

}  // namespace
