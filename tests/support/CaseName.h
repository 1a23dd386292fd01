#pragma once

#include <gtest/gtest.h>

#include <string>

namespace GrimwickTest {

// Names each case of a parameterised suite after its `name` field, so the test names read
// ".../ColliderDisabled" instead of an index. Case names must be letters, digits and underscores.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace GrimwickTest
