#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace host {

class SecretMask;

// One line per message crossing the bridge, so a person can follow the traffic:
//   seq=3 thread=main dir=lib->host tag="Platform_getDensity" message="" reply="2.75"
// Texts are JSON-quoted so a message with line breaks stays on its line. Secrets are masked. Any thread
// may write; lines never interleave.
class MessageTrace {
 public:
  explicit MessageTrace(std::shared_ptr<const SecretMask> mask);
  ~MessageTrace();

  // Fails with std::runtime_error naming the path when the file cannot be created. A file that takes no
  // more lines (a full disk) is reported in the log once, naming the path, and the trace stops there.
  void Open(const std::string& path);
  bool IsOpen() const;

  static constexpr std::string_view kToHost = "lib->host";
  static constexpr std::string_view kToLibrary = "host->lib";

  void Write(std::string_view direction, std::string_view tag, std::string_view message, std::string_view reply);

 private:
  std::shared_ptr<const SecretMask> _mask;
  mutable std::mutex _lock;
  std::ofstream _file;
  std::string _path;
  std::uint64_t _sequence = 0;
};

}  // namespace host
