/*
 * Finds references in the content's JSON files that lead to no resource. Check collects the files
 * of the referring folders and hands them one by one to CheckFile, which walks every value and
 * looks up the strings that resemble a content path. Problems are gathered as text in one shared
 * list, so a bad file or reference does not end the run.
 */
#include "tools/contentcheck/ReferenceChecker.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/files/Files.h"
#include "engine/json/JsonSyntax.h"
#include "engine/resources/Resources.h"

namespace GrimwickTools {

namespace {

namespace fs = std::filesystem;

// Folders whose JSON names other content, and the folders a name may point into.
constexpr const char* kReferringFolders[] = {"Scenes", "Prefab", "Animation"};
// The closing slash is part of the match: "Data/items" counts as a reference, "Database" does not.
constexpr const char* kContentFolders[] = {"Ui/",    "Sounds/", "Prefab/",   "Props/",
                                           "Level/", "Data/",   "Backdrop/", "Animation/"};

// A reference must begin with one of the folders, in the same letter case, and contain no space,
// which keeps ordinary sentences out.
bool LooksLikeReference(const std::string& text) {
  return std::any_of(std::begin(kContentFolders), std::end(kContentFolders),
                     [&](const char* folder) { return text.rfind(folder, 0) == 0; }) &&
         text.find(' ') == std::string::npos;
}

}  // namespace

void ReferenceChecker::CheckFile(const fs::path& file, std::vector<std::string>& problems) {
  const std::string shown = fs::relative(file, _content).generic_string();
  std::string text;
  nlohmann::json tree;
  // A file that cannot be read or parsed gives one problem and is not walked.
  try {
    text = engine::Files::ReadAll(file.string());
    tree = engine::ParseJson(text);
  } catch (const std::exception& e) {
    problems.push_back(shown + ": " + e.what());
    return;
  }
  // The second argument builds up the place shown in a problem: the icon of the first entry in
  // "actors" is reported as "actors[0].icon".
  std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& node,
                                                                            const std::string& where) {
    if (node.is_object()) {
      for (const auto& [key, value] : node.items()) walk(value, where.empty() ? key : where + "." + key);
    } else if (node.is_array()) {
      for (std::size_t i = 0; i < node.size(); ++i) walk(node[i], where + "[" + std::to_string(i) + "]");
    } else if (node.is_string()) {
      const std::string path = node.get<std::string>();
      if (!LooksLikeReference(path)) return;
      std::string found;
      try {
        found = engine::Resources::Locate(path, {".json", ".svg", ".wav", ".txt", ""});
      } catch (const std::exception& e) {
        // An error from Locate is recorded with its place, and the walk goes on to the remaining
        // values.
        problems.push_back(shown + ": " + where + ": " + e.what());
        return;
      }
      if (found.empty()) problems.push_back(shown + ": " + where + ": nothing at \"" + path + "\"");
    }
  };
  walk(tree, "");
}

std::vector<std::string> ReferenceChecker::Check(int& checked) {
  std::vector<std::string> problems;
  std::vector<fs::path> files;
  std::error_code ec;
  for (const char* folder : kReferringFolders) {
    const fs::path root = _content / folder;
    // A referring folder that does not exist is skipped without a problem.
    if (!fs::is_directory(root, ec)) continue;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    }
  }
  // Directory iteration has no fixed order, so sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) CheckFile(file, problems);
  // Files that could not be read or parsed are counted too.
  checked = static_cast<int>(files.size());
  return problems;
}

}  // namespace GrimwickTools
