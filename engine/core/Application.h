#pragma once

#include <functional>
#include <string>

namespace engine {

// The application as the game sees it: quitting, opening links with the system, the build's identity.
class Application {
 public:
  static void Quit();
  // Hands the link to the desktop (xdg-open) without a shell; in headless runs it is only recorded.
  static void OpenURL(const std::string& url);
  static const std::string& LastOpenedURL();
  static void SetOpenUrlHandler(std::function<void(const std::string&)> handler);

  static const std::string& version();
  static bool isHeadless();
  static void SetHeadless(bool headless);
  // The user's data folder (preferences live here).
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string path);
};

}  // namespace engine
