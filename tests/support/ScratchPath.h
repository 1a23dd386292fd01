#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

// A path under the temporary folder that belongs to this process and this test: several test runs on one
// machine (ctest -j, other checkouts) must never clean up or overwrite each other's files.
inline std::filesystem::path ScratchPath(std::string_view prefix, std::string_view suffix = {}) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(prefix) + "-" + std::to_string(::getpid());
  if (test != nullptr) name += std::string("-") + test->test_suite_name() + "." + test->name();
  for (char& c : name)
    if (c == '/') c = '_';  // parameterised test names carry a slash
  return std::filesystem::temp_directory_path() / (name + std::string(suffix));
}

}  // namespace testsupport
