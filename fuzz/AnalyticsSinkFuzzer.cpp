// Analytics sinks as grimwick-report reads them: the input is one sink file, read line by line, summed,
// and written out as the text report and as the HTML page.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "tools/grimwick-report/AnalyticsReport.h"
#include "tools/grimwick-report/HtmlReport.h"
#include "tools/grimwick-report/SinkReader.h"
#include "tools/grimwick-report/TextReport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A file in memory, so the line reader's own reading is fuzzed too.
  const int fd = ::memfd_create("sink.jsonl", MFD_CLOEXEC);
  if (fd < 0) return 0;
  std::size_t written = 0;
  while (written < size) {
    const ssize_t n = ::write(fd, data + written, size - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  GrimwickTools::AnalyticsReport report;
  GrimwickTools::SinkReader::Read("/proc/self/fd/" + std::to_string(fd), report);
  ::close(fd);
  std::ostringstream text;
  GrimwickTools::TextReport::Print(report, text);
  const std::string page = GrimwickTools::HtmlReport::Render(report);
  if (page.find("<script") != std::string::npos) __builtin_trap();  // a name from the sink became markup
  return 0;
}
