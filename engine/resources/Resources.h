#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace engine {

class Template;

// A resource path that would leave the content folder (absolute, or with a ".." segment). Paths come
// from content files and saved data, so they are checked before they reach the file system.
class ResourcePathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Resources by path from the content folder, e.g. "Data/WeaponDetail" or "Level/Level_3". Paths have no
// extension; the file found decides the kind (.json templates, .txt/.json text assets, .wav sounds).
// Every lookup throws ResourcePathError for a path that is empty, absolute or climbs with "..".
class Resources {
 public:
  static void SetContentRoot(std::string directory);
  static const std::string& ContentRoot();

  // The text of a text asset (.json, then .txt), or false when there is none at that path. A file that
  // is there but cannot be read throws FileError.
  static bool LoadText(const std::string& path, std::string& text);
  // The template at that path (cached; the same object each time), or null when there is none.
  // A malformed template throws TemplateError naming the file and the field.
  static const Template* LoadTemplate(const std::string& path);
  // Full file path of a resource with one of the given extensions (tried in order), or empty.
  static std::string Locate(const std::string& path, std::initializer_list<const char*> extensions);
  // Forgets cached templates (tests, content reloads). Templates handed out earlier stay valid, so a
  // pool keyed by one never holds a dangling pointer; a later LoadTemplate returns a fresh object.
  static void ClearCache();
  // Frees the templates that ClearCache kept alive. Only for a process that has already taken down
  // every world, pool and spawner that could hold one (a harness running many short worlds in turn).
  static void ReleaseClearedTemplates();

  // Throws ResourcePathError unless `path` is a relative path that stays inside the content folder.
  static void CheckPath(const std::string& path);
};

}  // namespace engine
