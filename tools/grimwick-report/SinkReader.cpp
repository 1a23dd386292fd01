/*
 * Turns the inputs into a list of files and feeds each file's lines to a report. Expand() comes
 * first and settles which files are meant, each once; Read() then joins LineReader, EventParser
 * and the report for one of them. A bad line is reported with its number and reading goes on,
 * while a read error ends the file.
 */
#include "tools/grimwick-report/SinkReader.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "tools/grimwick-report/EventParser.h"
#include "tools/grimwick-report/LineReader.h"

namespace GrimwickTools {

namespace fs = std::filesystem;

namespace {

bool IsSinkName(const fs::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".jsonl" || extension == ".ndjson";
}

}  // namespace

std::vector<std::string> SinkReader::Expand(const std::vector<std::string>& inputs,
                                            std::vector<std::string>& problems) {
  std::vector<std::string> files;
  for (const std::string& input : inputs) {
    std::error_code ec;
    if (!fs::is_directory(input, ec)) {
      if (!fs::exists(input, ec)) {
        problems.push_back(input + ": cannot be read: no such file or folder");
      } else {
        files.push_back(input);
      }
      continue;
    }
    std::vector<std::string> found;
    fs::recursive_directory_iterator it(input, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
      std::error_code typeError;
      // The type check has its own error code, so one entry that cannot be examined is passed over
      // without ending the walk.
      if (it->is_regular_file(typeError) && IsSinkName(it->path())) found.push_back(it->path().string());
    }
    // Files found before the walk failed are still kept.
    if (ec) problems.push_back(input + ": cannot be listed: " + ec.message());
    if (found.empty() && !ec) problems.push_back(input + ": holds no sink (*.jsonl or *.ndjson)");
    // Directory order is unspecified; sorting makes the result the same from run to run.
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
  }
  // A sink named twice (a folder and a file in it, two folders that overlap) is read once, or its
  // events would count twice.
  std::set<fs::path> seen;
  std::vector<std::string> unique;
  for (const std::string& file : files) {
    std::error_code ec;
    // Resolves links and dots, so "a/../b.jsonl" and "b.jsonl" share a key when a is a plain
    // folder. The spelling met first is the one returned.
    fs::path key = fs::weakly_canonical(file, ec);
    if (ec) key = file;
    if (seen.insert(key).second) unique.push_back(file);
  }
  return unique;
}

// The report gets BeginSink(), then the lines, then EndSink(), also when the file could not be
// opened.
bool SinkReader::Read(const std::string& path, AnalyticsReport& report) {
  report.BeginSink(path);
  LineReader reader(path);
  EventParser parser;
  AnalyticsEvent event;
  std::string error;
  std::string_view line;
  while (true) {
    const LineReader::Status status = reader.Next(line);
    if (status == LineReader::Status::End || status == LineReader::Status::Error) break;
    if (status == LineReader::Status::TooLong) {
      report.AddBadLine(reader.Number(), "longer than 1 MiB");
      continue;
    }
    // Blank lines are no fault, but the reader still counts them, so reported numbers match the
    // file.
    if (line.empty()) continue;
    if (!parser.Parse(line, event, error)) {
      report.AddBadLine(reader.Number(), error);
      continue;
    }
    // A line can parse well and still be refused by the report; a non-null result is the reason.
    if (const char* why = report.AddEvent(event)) report.AddBadLine(reader.Number(), why);
  }
  // Both End and Error leave the loop, and the reader's error text tells them apart.
  report.EndSink(reader.Error().empty() ? "" : "cannot be read: " + reader.Error());
  return reader.Error().empty();
}

}  // namespace GrimwickTools
