/*
 * Checks that a lookup in an absent library, or of an absent symbol, gives null instead of ending
 * the process, and that a failed Find leaves its reason in Error().
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "app/launch/DeferredLibrary.h"

namespace {

using Grimwick::DeferredLibrary;

TEST(DeferredLibraryTest, ALibraryThatIsNotThereFailsEveryCallAndSaysWhy) {
  DeferredLibrary missing("libgrimwick-not-installed.so.0");
  EXPECT_EQ(missing.FindLoaded("anything"), nullptr);
  EXPECT_EQ(missing.Error(), "") << "asking whether it is loaded never tries to open it";
  EXPECT_EQ(missing.Find("anything"), nullptr);
  EXPECT_NE(missing.Error().find("libgrimwick-not-installed.so.0 cannot be loaded: "), std::string::npos)
      << missing.Error();
  // The failed open must not leave state behind that a repeated lookup trips over.
  EXPECT_EQ(missing.Find("anything"), nullptr);
}

TEST(DeferredLibraryTest, FindsTheSymbolsOfALibraryAndNamesOneItLacks) {
  DeferredLibrary libc("libc.so.6");
  // Already in the process, so even the call that never opens a library finds it.
  void* loaded = libc.FindLoaded("getpid");
  ASSERT_NE(loaded, nullptr);
  // RTLD_DEFAULT searches the process's global scope, so equal addresses show that no second libc
  // was used.
  EXPECT_EQ(loaded, dlsym(RTLD_DEFAULT, "getpid"));
  EXPECT_EQ(libc.Find("getpid"), loaded);
  EXPECT_EQ(libc.Find("grimwick_no_such_function"), nullptr);
  EXPECT_EQ(libc.Error(), "libc.so.6 has no grimwick_no_such_function");
}

}  // namespace
