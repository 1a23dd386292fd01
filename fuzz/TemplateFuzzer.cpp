// Templates and scenes: the bytes become one file that the content folder offers both as the template
// "Fuzz/Input" and as the scene "Fuzz", beside a copy of the shipped content so nested templates and
// the game's components are there to be named. The scene is loaded, the template instantiated into it,
// and one frame runs, as when a level opens.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/AssetCache.h"
#include "engine/resources/Resources.h"
#include "engine/templates/FieldReader.h"
#include "engine/templates/SceneLoader.h"
#include "engine/templates/Template.h"
#include "game/GameComponents.h"
#include "game/core/ServiceLocator.h"
#include "host/SandboxHost.h"
#include "vell/core/PluginManager.h"

namespace {

namespace fs = std::filesystem;

const fs::path& ContentRoot() {
  static const fs::path root = [] {
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path made = base / ("grimwick-template-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(made);
    fs::copy(GRIMWICK_CONTENT_DIR, made, fs::copy_options::recursive);
    fs::create_directories(made / "Fuzz");
    fs::create_symlink("../Fuzz/Input.json", made / "Scenes" / "Fuzz.json");
    std::atexit([] {
      host::SandboxHost::Uninstall();
      Vell::PluginManager::Shutdown();
      fs::remove_all(ContentRoot());
    });
    engine::Resources::SetContentRoot(made.string());
    engine::Application::SetHeadless(true);
    engine::Log::SetConsoleEcho(false);
    // A scene's errors only reach the log: one that is the JSON library's own text has lost the place
    // of the problem.
    engine::Log::AddListener([](engine::LogType type, const std::string& line) {
      if (type == engine::LogType::Error && line.starts_with("scene \"Fuzz\" not loaded: [json.exception.")) {
        std::fprintf(stderr, "a JSON library error reached the log unexplained: %s\n", line.c_str());
        std::abort();
      }
    });
    engine::RegisterEngineComponents();
    Grimwick::RegisterGameComponents();
    // The first scene's start-up component brings the services library up, which needs a host.
    host::SandboxHost::Install();
    return made;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& root = ContentRoot();
  std::ofstream(root / "Fuzz" / "Input.json", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::AssetCache::Clear();

  {
    engine::World world;
    engine::InstallTemplateSceneLoader(world);
    world.LoadSceneNow("Fuzz");
    try {
      if (const engine::Template* made = engine::Template::Load("Fuzz/Input")) made->Instantiate();
    } catch (const engine::TemplateError&) {
    }
    world.Frame(1.0 / 60.0);
  }
  // Each input starts like a fresh run: no services, no library, and no template of an earlier input.
  Grimwick::ServiceLocator::Reset();
  if (host::SandboxHost::Current()->Started()) {
    host::SandboxHost::Uninstall();
    Vell::PluginManager::Shutdown();
    host::SandboxHost::Install();
  }
  engine::AssetCache::ReleaseCleared();
  return 0;
}
