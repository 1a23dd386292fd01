// contentcheck CONTENT_DIR: checks every level template under CONTENT_DIR/Level, and that every file the
// scenes and templates name is there, and prints each problem with its file and object (or field). Exit status 0 when
// there is none, 1 when there are problems, 2 on bad use.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/LevelSandbox.h"
#include "game/combat/FightLayers.h"
#include "game/level/LevelChecker.h"
#include "tools/contentcheck/ReferenceChecker.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: contentcheck CONTENT_DIR\n";
    return 2;
  }
  const std::filesystem::path content = argv[1];
  std::error_code ec;
  if (!std::filesystem::is_directory(content / "Level", ec)) {
    std::cerr << "contentcheck: " << (content / "Level").string() << " is not a folder\n";
    return 2;
  }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(content / "Level", ec)) {
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());

  engine::Log::SetConsoleEcho(false);  // building a level logs; only the problems are the output
  engine::Resources::SetContentRoot(content.string());
  engine::World world;
  Grimwick::LevelSandbox::PrepareServices();
  int problems = 0;
  for (const std::string& name : names) {
    const std::string file = (content / "Level" / (name + ".json")).string();
    for (const std::string& problem : Grimwick::Controller::LevelChecker(name, file).Check()) {
      std::cout << problem << "\n";
      ++problems;
    }
  }
  int referring = 0;
  for (const std::string& problem : GrimwickTools::ReferenceChecker(content).Check(referring)) {
    std::cout << problem << "\n";
    ++problems;
  }
  std::cout << names.size() << " level templates and " << referring << " other files checked, " << problems
            << " problem" << (problems == 1 ? "" : "s") << "\n";
  return problems == 0 ? 0 : 1;
}
