#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace GrimwickTools {

// Checks that every content file the scenes, the screens' and props' templates and the animation data
// name is there: any string in them that starts with one of the content folders ("Ui/…", "Sounds/…",
// "Prefab/…") must resolve to a file. The game itself plays a missing sound as silence and draws a
// missing picture as nothing, so only this check says that one is gone.
class ReferenceChecker {
 public:
  explicit ReferenceChecker(std::filesystem::path content) : _content(std::move(content)) {}

  // Each problem as "FILE: FIELD: what is wrong"; `checked` counts the files read.
  std::vector<std::string> Check(int& checked);

 private:
  void CheckFile(const std::filesystem::path& file, std::vector<std::string>& problems);

  std::filesystem::path _content;
};

}  // namespace GrimwickTools
