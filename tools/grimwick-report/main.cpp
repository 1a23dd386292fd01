// grimwick-report [--html OUT.html] FILE|FOLDER...: the level funnel, the coin economy, ad results and
// impressions, and session lengths of any number of analytics sinks, as text tables or as one HTML page.
// Exit status 0; 1 when the page cannot be written; 2 on bad options or when an input cannot be read
// (the report of the others is still made).
#include <iostream>
#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "tools/grimwick-report/AnalyticsReport.h"
#include "tools/grimwick-report/HtmlReport.h"
#include "tools/grimwick-report/SinkReader.h"
#include "tools/grimwick-report/TextReport.h"

namespace {

const char* const kUsage =
    "usage: grimwick-report [--html OUT.html] FILE|FOLDER...\n"
    "  FILE    an analytics sink the game wrote (analytics.jsonl, one event a line)\n"
    "  FOLDER  every *.jsonl and *.ndjson file under it\n"
    "  --html  write the report as one self-contained page to OUT.html instead of printing its tables\n";

}  // namespace

int main(int argc, char** argv) {
  std::string html;
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--html" || arg.rfind("--html=", 0) == 0) {
      html = arg == "--html" ? (i + 1 < argc ? argv[++i] : "") : arg.substr(7);
      if (html.empty()) {
        std::cerr << "grimwick-report: --html needs a file name\n" << kUsage;
        return 2;
      }
    } else if (arg == "--") {
      inputs.insert(inputs.end(), argv + i + 1, argv + argc);
      break;
    } else if (arg.rfind("--", 0) == 0) {
      std::cerr << "grimwick-report: unknown option \"" << arg << "\"\n" << kUsage;
      return 2;
    } else {
      inputs.push_back(arg);
    }
  }
  if (inputs.empty()) {
    std::cerr << kUsage;
    return 2;
  }

  std::vector<std::string> problems;
  const std::vector<std::string> sinks = GrimwickTools::SinkReader::Expand(inputs, problems);
  GrimwickTools::AnalyticsReport report;
  bool allRead = problems.empty();
  for (const std::string& sink : sinks) allRead = GrimwickTools::SinkReader::Read(sink, report) && allRead;
  for (const std::string& problem : problems) std::cerr << "grimwick-report: " << problem << "\n";
  for (const auto& sink : report.Sinks()) {
    if (!sink.error.empty()) std::cerr << "grimwick-report: " << sink.path << ": " << sink.error << "\n";
  }
  if (report.Sinks().empty()) return 2;

  if (html.empty()) {
    GrimwickTools::TextReport::Print(report, std::cout);
  } else {
    try {
      engine::Files::WriteAtomically(html, GrimwickTools::HtmlReport::Render(report));
    } catch (const std::exception& e) {
      std::cerr << "grimwick-report: " << e.what() << "\n";
      return 1;
    }
    GrimwickTools::TextReport::PrintSummary(report, std::cout);
    std::cout << "wrote " << html << "\n";
  }
  return allRead ? 0 : 2;
}
