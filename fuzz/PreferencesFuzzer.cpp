// The preference file: bytes written as <data dir>/prefs.json and read the way the game reads it at start.
// Whatever was read must then save and read back unchanged, and a file the store wrote itself must never
// be taken for a damaged one.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

const fs::path& DataDir() {
  static const fs::path dir = [] {
    // Memory-backed when there is one: every save flushes to disk, which would otherwise set the pace.
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path made = base / ("grimwick-prefs-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(made);
    fs::create_directories(made);
    std::atexit([] { fs::remove_all(DataDir()); });
    engine::Application::SetPersistentDataPath(made.string());
    engine::Log::SetConsoleEcho(false);
    return made;
  }();
  return dir;
}

std::size_t FileCount() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(DataDir())) ++count;
  return count;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& dir = DataDir();
  const fs::path file = dir / "prefs.json";
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  engine::PlayerPrefs::Load();

  // What was kept, plus one change so there is something to save.
  engine::PlayerPrefs::SetInt("fuzz.mark", engine::PlayerPrefs::GetInt("fuzz.mark") + 1);
  const int mark = engine::PlayerPrefs::GetInt("fuzz.mark");
  engine::PlayerPrefs::Save();
  engine::PlayerPrefs::WaitForSave();  // written on the writer's thread
  if (!fs::exists(file)) return 0;     // saving was refused (a damaged file could not be kept aside)
  const std::string saved = ReadFile(file);
  const std::size_t files = FileCount();

  engine::PlayerPrefs::Load();
  if (FileCount() != files || !fs::exists(file)) {
    std::fprintf(stderr, "the store's own file was taken for a damaged one:\n%s\n", saved.c_str());
    std::abort();
  }
  if (engine::PlayerPrefs::GetInt("fuzz.mark") != mark) {
    std::fprintf(stderr, "a saved entry did not read back\n");
    std::abort();
  }
  // The same entries must save to the same text: a difference is something that changed on the way.
  engine::PlayerPrefs::SetInt("fuzz.mark", mark + 1);
  engine::PlayerPrefs::SetInt("fuzz.mark", mark);
  engine::PlayerPrefs::Save();
  engine::PlayerPrefs::WaitForSave();
  if (ReadFile(file) != saved) {
    std::fprintf(stderr, "entries changed between a save and the next:\n%s\n---\n%s\n", saved.c_str(),
                 ReadFile(file).c_str());
    std::abort();
  }
  return 0;
}
