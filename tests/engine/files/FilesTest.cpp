/*
 * Checks reading, atomic replacing and appending of files against the real file system, including
 * folders, FIFOs and devices. The fixture gives a test an empty folder of its own, and Names lists
 * what is in it afterwards, which is how leftover temporaries are caught. Failures are expected as
 * FileError, whose message starts with the path and whose code is the system's errno where there
 * is one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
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
    // The process id and the test's name keep test processes that run side by side out of each
    // other's folders.
    _dir = fs::temp_directory_path() / ("grimwick-files-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_dir);
    fs::create_directories(_dir);
  }
  void TearDown() override { fs::remove_all(_dir); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(_dir)) names.push_back(entry.path().filename().string());
    // The directory iterator promises no order, so the names are sorted to compare them with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path _dir;
};

TEST_F(FilesTest, AWrittenFileReadsBackWholeAndNoTemporaryStays) {
  // Long enough not to fit a small buffer, with a zero byte that would cut a C string short and a
  // final 0xff that could be mistaken for an end-of-file mark.
  std::string bytes(200000, 'x');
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
  // A folder can be opened for reading on Linux and fails only when it is read, so the two cases
  // fail at different steps.
  const std::pair<std::string, int> cases[] = {{"missing.json", ENOENT}, {"folder", EISDIR}};
  for (const auto& [name, code] : cases) {
    const std::string path = (_dir / name).string();
    try {
      Files::ReadAll(path);
      ADD_FAILURE() << "no error for " << name;
    } catch (const FileError& e) {
      EXPECT_EQ(e.Code(), code) << name;
      // Searching backwards from position 0 can only match at the very start, so this asks whether
      // the message begins with the path.
      EXPECT_EQ(std::string(e.what()).rfind(path + ": cannot be read: ", 0), 0u) << e.what();
    }
  }
}

TEST_F(FilesTest, AFileOrDeviceLongerThanTheLimitIsRefusedInsteadOfFillingMemory) {
  const std::string path = (_dir / "big.txt").string();
  Files::WriteAtomically(path, std::string(1000, 'x'));
  EXPECT_EQ(Files::ReadAll(path, 1000).size(), 1000u);
  // The limit is inclusive: 1000 bytes pass at 1000 and fail at 999. /dev/zero reports no size and
  // never ends, so the limit has to hold against the bytes actually read, not only against the
  // reported size.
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
  // The inner folder keeps "taken" from being empty, and finding it afterwards shows that nothing
  // inside was removed to make room.
  fs::create_directories(_dir / "taken" / "inside");
  EXPECT_THROW(Files::WriteAtomically((_dir / "taken").string(), "new"), FileError) << "a folder cannot be replaced";
  EXPECT_TRUE(fs::is_directory(_dir / "taken" / "inside"));
  EXPECT_THROW(Files::WriteAtomically((_dir / "no-such-folder" / "f").string(), "new"), FileError);
  EXPECT_EQ(Names(), std::vector<std::string>{"taken"});
}

}  // namespace

namespace {

TEST_F(FilesTest, AFifoIsNeverWaitedOnNorReplaced) {
  const std::string fifo = (_dir / "prefs.json").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Each of these blocked until some other program opened the FIFO's other end.
  for (auto read : {&Files::ReadAll, &Files::ReadRegular}) {
    try {
      // The limit is passed explicitly because default arguments are not available through a
      // function pointer.
      read(fifo, Files::kMaxReadBytes);
      ADD_FAILURE() << "a FIFO read as a file";
    } catch (const FileError& e) {
      EXPECT_EQ(std::string(e.what()), fifo + ": cannot be read: not a regular file");
    }
  }
  EXPECT_THROW(Files::WriteAtomically(fifo, "new"), FileError);
  EXPECT_THROW(Files::AppendLines(fifo, "line\n"), FileError);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(Names(), std::vector<std::string>{"prefs.json"}) << "no temporary left";
}

TEST_F(FilesTest, ADeviceIsWrittenThroughAndOnlyReadWhereAnyFileWillDo) {
  EXPECT_NO_THROW(Files::WriteAtomically("/dev/null", "bytes"));
  EXPECT_NO_THROW(Files::AppendLines("/dev/null", "line\n"));
  EXPECT_TRUE(fs::is_character_file("/dev/null")) << "still the device, not a file renamed over it";
  EXPECT_EQ(Files::ReadAll("/dev/null"), "");
  EXPECT_THROW(Files::ReadRegular("/dev/null"), FileError);
  try {
    // /dev/full fails each write with ENOSPC, so the error of the write itself has to come through
    // with its code.
    Files::WriteAtomically("/dev/full", "bytes");
    ADD_FAILURE() << "a full device took the bytes";
  } catch (const FileError& e) {
    EXPECT_EQ(e.Code(), ENOSPC);
  }
}

TEST_F(FilesTest, TemporariesOfAKilledSaveAreRemovedAndThoseOfARunningProcessKept) {
  const std::string path = (_dir / "prefs.json").string();
  Files::WriteAtomically(path, "kept");
  // 99999999 is above any pid the kernel hands out: that process is gone.
  for (const char* name : {"prefs.json.tmp-99999999-0-123", "prefs.json.tmp-99999999-7-9"}) {
    std::ofstream(_dir / name) << "half a sa";
  }
  // The number after "tmp-" is the process id of the saver. The parent process is running and is
  // not this one, so its file must stay even though it was not made here.
  const std::string live = "prefs.json.tmp-" + std::to_string(::getppid()) + "-0-1";
  std::ofstream(_dir / live) << "being written";
  std::ofstream(_dir / "prefs.json.tmp") << "not ours";
  std::ofstream(_dir / "other.json.tmp-99999999-0-1") << "another file's";
  EXPECT_EQ(Files::RemoveStaleTemporaries(path), 2u);
  // `live` sorts last because it is "prefs.json.tmp" with more characters after it.
  EXPECT_EQ(Names(), (std::vector<std::string>{"other.json.tmp-99999999-0-1", "prefs.json", "prefs.json.tmp", live}));
  EXPECT_EQ(Files::RemoveStaleTemporaries((_dir / "missing" / "prefs.json").string()), 0u);
}

}  // namespace
