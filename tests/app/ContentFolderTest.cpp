#include "app/ContentFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/ScratchPath.h"

namespace {

namespace fs = std::filesystem;
using Grimwick::ContentFolder;

// An installed tree (P/bin/grimwick beside P/share/grimwick) uses its own content wherever it was
// moved; a build folder, which has no share/grimwick beside it, uses the source tree's.
TEST(ContentFolderTest, TheInstalledContentBesideTheExecutableComesBeforeTheSourceTree) {
  const fs::path root = testsupport::ScratchPath("grimwick-content-folder");
  fs::remove_all(root);
  fs::create_directories(root / "prefix" / "bin");
  fs::create_directories(root / "prefix" / "share" / "grimwick");
  fs::create_directories(root / "build");
  std::ofstream(root / "prefix" / "share" / "grimwick-not-a-folder") << "x";

  EXPECT_EQ(ContentFolder::ForExecutable((root / "prefix" / "bin" / "grimwick").string(), "/src/content"),
            (root / "prefix" / "share" / "grimwick").string());
  EXPECT_EQ(ContentFolder::ForExecutable((root / "build" / "grimwick").string(), "/src/content"), "/src/content");
  EXPECT_EQ(ContentFolder::ForExecutable("", "/src/content"), "/src/content");
  // A file in the place of the folder is not content.
  fs::remove_all(root / "prefix" / "share" / "grimwick");
  std::ofstream(root / "prefix" / "share" / "grimwick") << "x";
  EXPECT_EQ(ContentFolder::ForExecutable((root / "prefix" / "bin" / "grimwick").string(), "/src/content"),
            "/src/content");
  // The test binary runs from the build folder: the source tree.
  EXPECT_EQ(ContentFolder::Default("/src/content"), "/src/content");
  fs::remove_all(root);
}

}  // namespace
