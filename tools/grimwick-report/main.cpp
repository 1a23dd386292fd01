// grimwick-report FILE: the level funnel, coin sources and sinks and ad results of an analytics sink.
// Exit status 0, 2 when the file cannot be read.
#include <fstream>
#include <iostream>
#include <string>

#include "tools/grimwick-report/AnalyticsReport.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: grimwick-report FILE (an analytics.jsonl the game wrote)\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "grimwick-report: " << argv[1] << ": cannot be read\n";
    return 2;
  }
  GrimwickTools::AnalyticsReport report;
  std::string line;
  std::int64_t number = 0;
  while (std::getline(in, line)) report.AddLine(line, ++number);
  if (in.bad()) {
    std::cerr << "grimwick-report: " << argv[1] << ": read failed\n";
    return 2;
  }
  std::cout << argv[1] << ": ";
  report.Print(std::cout);
  return 0;
}
