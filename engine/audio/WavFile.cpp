/*
 * Finds the format and the samples of a RIFF/WAVE file and widens them to 16-bit PCM, and in the
 * other direction builds and writes mono 16-bit files. Parse and ReadInfo share Scan, which asks a
 * callback for header bytes: ScanBytes answers from memory, ScanRegularFile with small positioned
 * reads. Scan hands back a checked Layout, and the sample arithmetic afterwards relies on those
 * checks. Problems leave as AudioError, with FileError converted where Files is called.
 */
#include "engine/audio/WavFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/audio/AudioError.h"
#include "engine/files/Files.h"

namespace engine {

namespace {

// Puts the value together byte by byte, lowest first, so neither the host's byte order nor the
// alignment of `p` matters: 44 AC 00 00 gives 44100. The casts come before the shifts because a
// plain int shifted by 24 could reach the sign bit.
std::uint32_t ReadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t ReadU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

[[noreturn]] void Fail(const std::string& source, const std::string& problem) {
  throw AudioError(source + ": " + problem);
}

// Where the samples are and how they are stored, every header field checked.
struct Layout {
  int sampleRate = 0;
  int channels = 0;
  int bits = 0;
  std::size_t dataOffset = 0;
  std::size_t dataSize = 0;

  // Drops an incomplete frame at the end: 10 data bytes of 16-bit stereo are 5 samples, so 2 whole
  // frames and a result of 4. Call it only on a Layout that Scan returned, since the default zeros
  // would divide by zero.
  std::size_t SampleCount() const {
    const std::size_t bytesPerSample = static_cast<std::size_t>(bits / 8);
    return dataSize / bytesPerSample / static_cast<std::size_t>(channels) * static_cast<std::size_t>(channels);
  }
};

// Walks the chunks of `length` bytes; `at(pos, n)` gives the n bytes at pos (pos + n <= length), or
// null when they cannot be had. Only the headers are looked at, so a file need not be read whole.
template <class At>
Layout Scan(std::size_t length, At&& at, const std::string& source) {
  const std::uint8_t* head = length >= 12 ? at(0, 12) : nullptr;
  if (!head || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
    Fail(source, "not a RIFF/WAVE file");
  }
  bool haveFormat = false;
  bool haveData = false;
  Layout layout;

  std::size_t pos = 12;
  while (pos + 8 <= length) {
    const std::uint8_t* chunk = at(pos, 8);
    if (!chunk) Fail(source, "cannot be read");
    // The type and size are taken out before the format body is fetched, because `at` may reuse
    // one buffer and overwrite what `chunk` points to.
    const bool isFormat = std::memcmp(chunk, "fmt ", 4) == 0;
    const bool isData = std::memcmp(chunk, "data", 4) == 0;
    const std::size_t size = ReadU32(chunk + 4);
    const std::size_t bodyStart = pos + 8;
    // bodyStart is at most `length` here, so the subtraction cannot wrap, while bodyStart + size
    // could where size_t has 32 bits.
    if (size > length - bodyStart) Fail(source, "chunk runs past the end of the file");
    if (isFormat) {
      if (size < 16) Fail(source, "format chunk too short");
      const std::uint8_t* body = at(bodyStart, 16);
      if (!body) Fail(source, "cannot be read");
      const std::uint16_t format = ReadU16(body);
      // 0xFFFE (extensible) carries plain PCM too when the sample size is 8 or 16 bits.
      if (format != 1 && format != 0xFFFE) Fail(source, "only uncompressed PCM is supported");
      layout.channels = ReadU16(body + 2);
      // A rate too large for int turns negative here and then fails the range check after the
      // loop.
      layout.sampleRate = static_cast<int>(ReadU32(body + 4));
      layout.bits = ReadU16(body + 14);
      haveFormat = true;
    } else if (isData) {
      layout.dataOffset = bodyStart;
      layout.dataSize = size;
      haveData = true;
    }
    // A 5-byte body moves pos on by 8 + 5 + 1 = 14. When the padding byte is absent at the end of
    // the file, pos passes `length` and the loop simply ends.
    pos = bodyStart + size + (size & 1);  // chunks are padded to an even size
  }
  // Checked only after the walk, so the format and data chunks may come in either order; if one of
  // them is repeated, the last one counts.
  if (!haveFormat) Fail(source, "no format chunk");
  if (!haveData) Fail(source, "no data chunk");
  if (layout.channels < 1 || layout.channels > 8) Fail(source, "unsupported channel count " + std::to_string(layout.channels));
  if (layout.sampleRate < 1000 || layout.sampleRate > 384000) Fail(source, "unsupported sample rate " + std::to_string(layout.sampleRate));
  if (layout.bits != 8 && layout.bits != 16) Fail(source, "unsupported sample size of " + std::to_string(layout.bits) + " bits");
  return layout;
}

Layout ScanBytes(const std::uint8_t* bytes, std::size_t length, const std::string& source) {
  return Scan(length, [bytes](std::size_t pos, std::size_t) { return bytes + pos; }, source);
}

// Scans a regular file through its chunk headers alone; nullopt when it is anything else or a read
// fails, so the caller reads it whole and reports exactly what the whole read reports.
std::optional<Layout> ScanRegularFile(const std::string& path) {
  int fd;
  do {
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer, before fstat gets the
    // chance to turn it down.
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return std::nullopt;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0 ||
      static_cast<std::uintmax_t>(info.st_size) > Files::kMaxReadBytes) {
    return std::nullopt;
  }
  // Sixteen bytes fit the largest request Scan makes, the format body; asking for more there needs
  // a larger buffer here.
  std::uint8_t buffer[16];
  bool unreadable = false;
  auto at = [&](std::size_t pos, std::size_t n) -> const std::uint8_t* {
    ssize_t got;
    do {
      got = ::pread(fd, buffer, n, static_cast<off_t>(pos));
    } while (got < 0 && errno == EINTR);
    // A short read, as when the file shrank after fstat, counts as a failure too. The flag lets
    // the catch below tell it from a real format error, since Scan throws the same type for both.
    if (got != static_cast<ssize_t>(n)) {
      unreadable = true;
      return nullptr;
    }
    return buffer;
  };
  try {
    return Scan(static_cast<std::size_t>(info.st_size), at, path);
  } catch (const AudioError&) {
    if (unreadable) return std::nullopt;
    throw;
  }
}

}  // namespace

WavData WavFile::Parse(const std::vector<std::uint8_t>& bytes, const std::string& source) {
  const Layout layout = ScanBytes(bytes.data(), bytes.size(), source);
  WavData wav;
  wav.sampleRate = layout.sampleRate;
  wav.channels = layout.channels;
  const std::size_t count = layout.SampleCount();
  wav.samples.resize(count);
  const std::uint8_t* dataBegin = bytes.data() + layout.dataOffset;
  for (std::size_t i = 0; i < count; ++i) {
    if (layout.bits == 16) {
      wav.samples[i] = static_cast<std::int16_t>(ReadU16(dataBegin + 2 * i));
    } else {
      // 8-bit samples are unsigned around a middle of 128: 0 becomes -32768, 128 becomes 0 and 255
      // becomes 32512.
      wav.samples[i] = static_cast<std::int16_t>((static_cast<int>(dataBegin[i]) - 128) * 256);
    }
  }
  return wav;
}

WavInfo WavFile::ReadInfo(const std::string& filePath) {
  std::optional<Layout> layout = ScanRegularFile(filePath);
  if (!layout) {
    // Not a plain readable file: the whole read gives the same answer, or the same error, as ReadFile.
    std::string text;
    try {
      text = Files::ReadAll(filePath);
    } catch (const FileError& e) {
      throw AudioError(e.what());
    }
    layout = ScanBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), filePath);
  }
  return WavInfo{layout->sampleRate, layout->channels, layout->SampleCount() / static_cast<std::size_t>(layout->channels)};
}

std::vector<std::uint8_t> WavFile::EncodeMono16(const std::vector<std::int16_t>& samples, int sampleRate) {
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataSize);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, so 44 - 8 = 36 header bytes are counted.
  // Three samples give a dataSize of 6, 42 here and a file of 50 bytes.
  PutU32(out, 36 + dataSize);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, static_cast<std::uint32_t>(sampleRate));
  PutU32(out, static_cast<std::uint32_t>(sampleRate) * 2);
  PutU16(out, 2);   // block align
  PutU16(out, 16);  // bits
  PutTag(out, "data");
  PutU32(out, dataSize);
  for (std::int16_t s : samples) PutU16(out, static_cast<std::uint16_t>(s));
  return out;
}

void WavFile::WriteFileAtomic(const std::string& filePath, const std::vector<std::uint8_t>& bytes) {
  try {
    Files::WriteAtomically(filePath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const FileError& e) {
    throw AudioError(e.what());
  }
}

}  // namespace engine
