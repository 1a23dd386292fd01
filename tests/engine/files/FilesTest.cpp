/*
 * Checks whole-file reading and atomic replacement against the real file system. Each test works
 * in a folder of its own, made before it and deleted after it, so a listing of that folder shows
 * exactly what a write left behind. Failures are judged by the errno value and the text of the
 * thrown error, and by what is still in the folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "engine/files/Files.h"

namespace {

using engine::FileError;
using engine::Files;
namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps two runs at the same time apart, and the test name keeps tests of one
    // run apart.
    _dir = fs::temp_directory_path() / ("grimwick-files-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_dir);
    fs::create_directories(_dir);
  }
  void TearDown() override { fs::remove_all(_dir); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(_dir)) names.push_back(entry.path().filename().string());
    // A directory iterator gives entries in no set order, so they are sorted before being compared
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path _dir;
};

TEST_F(FilesTest, AWrittenFileReadsBackWholeAndNoTemporaryStays) {
  std::string bytes(200000, 'x');
  // A zero byte near the front would cut the data to 5 bytes if it were handled as a C string.
  bytes[5] = '\0';
  bytes.back() = '\xff';
  const std::string path = (_dir / "data.bin").string();
  Files::WriteAtomically(path, "old");
  Files::WriteAtomically(path, bytes);
  EXPECT_EQ(Files::ReadAll(path), bytes);
  EXPECT_EQ(Names(), std::vector<std::string>{"data.bin"});
}

TEST_F(FilesTest, ReadErrorsNameThePathAndKeepTheSystemsCode) {
  fs::create_directories(_dir / "folder");
  const std::pair<std::string, int> cases[] = {{"missing.json", ENOENT}, {"folder", EISDIR}};
  for (const auto& [name, code] : cases) {
    const std::string path = (_dir / name).string();
    try {
      Files::ReadAll(path);
      ADD_FAILURE() << "no error for " << name;
    } catch (const FileError& e) {
      EXPECT_EQ(e.Code(), code) << name;
      // With start 0, rfind can match only at the very beginning, so this is a prefix test; the
      // system's own wording after it stays open.
      EXPECT_EQ(std::string(e.what()).rfind(path + ": cannot be read: ", 0), 0u) << e.what();
    }
  }
}

TEST_F(FilesTest, AFileOrDeviceLongerThanTheLimitIsRefusedInsteadOfFillingMemory) {
  const std::string path = (_dir / "big.txt").string();
  Files::WriteAtomically(path, std::string(1000, 'x'));
  // The limit is inclusive: 1000 bytes pass a limit of 1000 and fail one of 999.
  EXPECT_EQ(Files::ReadAll(path, 1000).size(), 1000u);
  // The device never ends, so a check of the reported file size alone would not stop this read.
  for (const std::string& source : {path, std::string("/dev/zero")}) {
    try {
      Files::ReadAll(source, 999);
      ADD_FAILURE() << "no error for " << source;
    } catch (const FileError& e) {
      EXPECT_EQ(e.Code(), EFBIG) << source;
    }
  }
}

TEST_F(FilesTest, AFailedWriteLeavesTheTargetAsItWasAndNoTemporary) {
  // The inner folder makes the target non-empty, so no rename or removal of an empty folder can
  // succeed here.
  fs::create_directories(_dir / "taken" / "inside");
  EXPECT_THROW(Files::WriteAtomically((_dir / "taken").string(), "new"), FileError) << "a folder cannot be replaced";
  EXPECT_TRUE(fs::is_directory(_dir / "taken" / "inside"));
  EXPECT_THROW(Files::WriteAtomically((_dir / "no-such-folder" / "f").string(), "new"), FileError);
  EXPECT_EQ(Names(), std::vector<std::string>{"taken"});
}

}  // namespace
