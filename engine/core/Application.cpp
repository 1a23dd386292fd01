/*
 * Holds the application's process-wide settings in one static state, created on first use, and
 * passes quit requests to the current World. The string getters return references into static
 * storage, so a reference kept by a caller shows later changes to the link or data path.
 */
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"

extern char** environ;

namespace engine {

namespace {
struct AppState {
  std::string lastUrl;
  std::function<void(const std::string&)> urlHandler;
  bool headless = false;
  std::string dataPath;
};
AppState& State() {
  static AppState state;
  return state;
}

// An empty variable counts as unset. The last fallback is relative to the working directory.
std::string DefaultDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/grimwick";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/grimwick";
  return "./grimwick-data";
}
}  // namespace

void Application::Quit() {
  if (World::HasCurrent()) World::Current().RequestQuit();
}

// The link is recorded first, then a handler, if set, takes it even in headless runs; only without
// one does the headless check decide whether the desktop gets it.
void Application::OpenURL(const std::string& url) {
  State().lastUrl = url;
  Log::Info("open url: " + url);
  if (State().urlHandler) {
    State().urlHandler(url);
    return;
  }
  if (State().headless) return;
  // Straight to xdg-open with the link as one argument: no shell ever sees it.
  pid_t pid = 0;
  char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  // posix_spawnp returns an error number directly, so any nonzero result means failure.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Log::Warning("could not open url: xdg-open is not available");
    return;
  }
  // Reap it when it ends so no zombie is left behind; the game does not wait for the browser.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

const std::string& Application::LastOpenedURL() { return State().lastUrl; }
void Application::SetOpenUrlHandler(std::function<void(const std::string&)> handler) {
  State().urlHandler = std::move(handler);
}

const std::string& Application::version() {
  static const std::string v = "1.0.0";
  return v;
}

bool Application::isHeadless() { return State().headless; }
void Application::SetHeadless(bool headless) { State().headless = headless; }

const std::string& Application::persistentDataPath() {
  // Worked out on first read, so a path set earlier wins and the environment is not consulted.
  // Setting an empty path brings the default back on the next read.
  if (State().dataPath.empty()) State().dataPath = DefaultDataPath();
  return State().dataPath;
}
void Application::SetPersistentDataPath(std::string path) { State().dataPath = std::move(path); }

}  // namespace engine
