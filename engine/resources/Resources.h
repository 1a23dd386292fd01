#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace engine {

// A resource path that would leave the content folder (absolute, or with a ".." segment). Paths come
// from content files and saved data, so they are checked before they reach the file system.
class ResourcePathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Resources by path from the content folder, e.g. "Data/WeaponDetail" or "Level/Level_3". Paths have no
// extension; the file found decides the kind (.json templates, .txt/.json text assets, .wav sounds).
// Every lookup throws ResourcePathError for a path that is empty, absolute or climbs with "..".
// The loaders of each kind (Template::Load, SkeletonData::Load, AudioClip::Load, ...) keep what they
// load in the AssetCache.
class Resources {
 public:
  static void SetContentRoot(std::string directory);
  static const std::string& ContentRoot();

  // The text of a text asset (.json, then .txt), or false when there is none at that path. A file that
  // is there but cannot be read throws FileError.
  static bool LoadText(const std::string& path, std::string& text);
  // Full file path of a resource with one of the given extensions (tried in order), or empty.
  static std::string Locate(const std::string& path, std::initializer_list<const char*> extensions);

  // Throws ResourcePathError unless `path` is a relative path that stays inside the content folder.
  static void CheckPath(const std::string& path);
};

}  // namespace engine
