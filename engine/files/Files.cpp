#include "engine/files/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>

namespace engine {

namespace {

[[noreturn]] void Fail(const std::string& path, const char* what, int code) {
  throw FileError(path + ": " + what + ": " + std::strerror(code), code);
}

// EINVAL alone would read as a bad call; the person needs to know what is in the way.
[[noreturn]] void FailNotRegular(const std::string& path, const char* what) {
  throw FileError(path + ": " + what + ": not a regular file", EINVAL);
}

// Closes on every way out, keeping the first error.
class Descriptor {
 public:
  explicit Descriptor(int fd) : _fd(fd) {}
  ~Descriptor() {
    if (_fd >= 0) ::close(_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return _fd; }
  // 0, or the errno of a failed close (which may report a write the system had deferred).
  int Close() {
    int result = ::close(_fd) == 0 ? 0 : errno;
    // Forgetting the number even after a failed close keeps the destructor from closing it again,
    // when it might already belong to another file.
    _fd = -1;
    return result;
  }

 private:
  int _fd;
};

// Loops because write may accept only part of the bytes; each pass drops what was taken. An
// interrupted call is repeated, and empty input returns 0 without a write.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// "a/b.txt" gives "a", "/b.txt" gives "/", and a bare "b.txt" gives ".".
std::string Directory(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// "<path>.tmp-<pid>-<n>-<random>": unique within the process by the counter, across processes by the pid,
// and not guessable ahead of time by the random part.
std::string TemporaryName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  // One generator per thread, so drawing a number needs no lock.
  static thread_local std::mt19937_64 random{std::random_device{}()};
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
         std::to_string(random() & 0xffffffffu);
}

}  // namespace

namespace {

// Opened without blocking: a FIFO put in the place of a file would otherwise hold the game until some
// other program writes to it.
std::string Read(const std::string& path, std::size_t limit, bool regularOnly) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) Fail(path, "cannot be read", errno);
  Descriptor file(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) Fail(path, "cannot be read", errno);
  if (S_ISDIR(info.st_mode)) Fail(path, "cannot be read", EISDIR);
  const bool device = S_ISCHR(info.st_mode);
  if (!S_ISREG(info.st_mode) && (regularOnly || !device)) FailNotRegular(path, "cannot be read");
  if (device) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::string text;
  if (S_ISREG(info.st_mode) && info.st_size > 0) {
    if (static_cast<std::uintmax_t>(info.st_size) > limit) Fail(path, "cannot be read", EFBIG);
    text.reserve(static_cast<std::size_t>(info.st_size));
  }
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(path, "cannot be read", errno);
    }
    if (n == 0) break;
    if (static_cast<std::size_t>(n) > limit - text.size()) Fail(path, "cannot be read", EFBIG);
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

// A device takes the bytes as they come (a terminal, /dev/null); there is nothing to replace.
void WriteThrough(const std::string& path, std::string_view bytes) {
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (fd.Get() < 0) Fail(path, "cannot be written", errno);
  if (int error = WriteAll(fd.Get(), bytes)) Fail(path, "cannot be written", error);
  if (int error = fd.Close()) Fail(path, "cannot be written", error);
}

}  // namespace

std::string Files::ReadAll(const std::string& path, std::size_t limit) { return Read(path, limit, false); }

std::string Files::ReadRegular(const std::string& path, std::size_t limit) { return Read(path, limit, true); }

void Files::WriteAtomically(const std::string& path, std::string_view bytes, mode_t mode) {
  // A rename would turn whatever is there into a regular file: a FIFO or a device would be gone.
  if (struct stat info{}; ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    if (S_ISCHR(info.st_mode)) return WriteThrough(path, bytes);
    if (S_ISDIR(info.st_mode)) Fail(path, "cannot be written", EISDIR);
    FailNotRegular(path, "cannot be written");
  }
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = TemporaryName(path);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST && errno != EINTR) break;
  }
  if (fd < 0) Fail(path, "cannot be written (no temporary file)", errno);
  Descriptor file(fd);
  int error = WriteAll(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (int closed = file.Close(); error == 0) error = closed;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    Fail(path, "cannot be written", error);
  }
  int folder = ::open(Directory(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

void Files::AppendLines(const std::string& path, std::string_view bytes, mode_t mode) {
  Descriptor fd(
      ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode));
  if (fd.Get() < 0) Fail(path, "cannot be opened for appending", errno);
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) Fail(path, "cannot be inspected", errno);
  const bool device = S_ISCHR(info.st_mode);
  if (!S_ISREG(info.st_mode) && !device) Fail(path, "is not a regular file", EINVAL);
  if (device) ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
  if (!device && info.st_size > 0) {
    char last = '\n';
    if (::pread(fd.Get(), &last, 1, info.st_size - 1) != 1) Fail(path, "cannot be read", errno);
    if (last != '\n') {
      if (int error = WriteAll(fd.Get(), "\n")) Fail(path, "cannot be written", error);
    }
  }
  if (int error = WriteAll(fd.Get(), bytes)) Fail(path, "cannot be written", error);
  if (int error = fd.Close()) Fail(path, "cannot be written", error);
}

std::size_t Files::RemoveStaleTemporaries(const std::string& path) {
  const std::string folder = Directory(path);
  const std::size_t slash = path.find_last_of('/');
  const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp-";
  DIR* listing = ::opendir(folder.c_str());
  if (!listing) return 0;
  std::size_t removed = 0;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name.rfind(prefix, 0) != 0) continue;
    // "<pid>-<n>-<random>": a temporary of a process that still runs may be the one it is about to rename.
    const std::string rest = name.substr(prefix.size());
    char* end = nullptr;
    const long pid = std::strtol(rest.c_str(), &end, 10);
    if (end == rest.c_str() || *end != '-' || pid <= 0) continue;
    if (pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
    const std::string full = folder + "/" + name;
    struct stat info {};
    if (::lstat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (::unlink(full.c_str()) == 0) ++removed;
  }
  ::closedir(listing);
  return removed;
}

}  // namespace engine
