#pragma once

#include <string>

namespace engine {

class Template;

// Resources by path from the content folder, e.g. "Data/WeaponDetail" or "Level/Level_3". Paths have no
// extension; the file found decides the kind (.json templates, .txt/.json text assets, .wav sounds).
class Resources {
 public:
  static void SetContentRoot(std::string directory);
  static const std::string& ContentRoot();

  // The text of a text asset, or false when there is none at that path.
  static bool LoadText(const std::string& path, std::string& text);
  // The template at that path (cached; the same object each time), or null when there is none.
  // A malformed template throws TemplateError naming the file and the field.
  static const Template* LoadTemplate(const std::string& path);
  // Full file path of a resource with one of the given extensions, or empty.
  static std::string Locate(const std::string& path, std::initializer_list<const char*> extensions);
  // Forgets cached templates (tests, content reloads).
  static void ClearCache();
};

}  // namespace engine
