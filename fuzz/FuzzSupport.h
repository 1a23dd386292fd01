#pragma once

// What the fuzz targets of the library and the native host share: the library started once per process
// over a sandbox host, the record format of their inputs, and events sent from the host's side.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "async/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "host/HostOptions.h"
#include "host/SandboxHost.h"
#include "host/ads/AdSandboxSettings.h"
#include "vell/core/PluginManager.h"

namespace fuzzsupport {

// A world and the library, started over a fresh sandbox host; both end with the process.
struct SandboxLibrary {
  engine::World world;
  host::SandboxHost* host = nullptr;

  explicit SandboxLibrary(const host::HostOptions& options = {}) {
    engine::Log::SetConsoleEcho(false);
    host = &host::SandboxHost::Install(options);
    Vell::PluginManager::InitializePlugins();
    std::atexit([] {
      // Coroutines still waiting on a delay (the cappers) unwind, as when a world ends.
      async::Runtime::Main().Reset();
      host::SandboxHost::Uninstall();
      Vell::PluginManager::Shutdown();
    });
  }

  // Frames of the given length, each once the host has sent everything due.
  void Run(int frames, double seconds) {
    for (int i = 0; i < frames; ++i) {
      host->WaitIdle();
      world.Frame(seconds);
    }
  }
};

// The one harness of a target, made on the first input and kept (the library cannot restart cheaply).
template <class T>
T& Instance() {
  static T* harness = new T;
  return *harness;
}

// Sandbox ad networks that start at once, every unit with the given "defaults" object, and connection
// tests answered at once.
inline host::HostOptions AdNetworks(const std::string& defaults) {
  std::string settings = R"({"networks": {)";
  const char* separator = "";
  for (const char* network : host::AdSandboxSettings::kNetworks) {
    settings +=
        separator + std::string("\"") + network + R"(": {"initialize_latency_ms": 0, "defaults": )" + defaults + "}";
    separator = ", ";
  }
  settings += "}}";
  host::HostOptions options;
  options.ads = host::AdSandboxSettings::Parse(settings, "fuzz settings");
  options.connectionLatencyMs = 0;
  return options;
}

// An input is a list of records split by 0x1E; `handle` gets each one that is not empty.
template <class Handle>
void ForEachRecord(const std::uint8_t* data, std::size_t size, Handle handle) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  while (start < input.size()) {
    std::size_t end = input.find('\x1E', start);
    if (end == std::string_view::npos) end = input.size();
    const std::string_view record = input.substr(start, end - start);
    start = end + 1;
    if (!record.empty()) handle(record);
  }
}

// "tag\x1Fmessage"; without the 0x1F, all of it is the tag.
inline std::pair<std::string, std::string> SplitTag(std::string_view record) {
  std::size_t split = record.find('\x1F');
  if (split == std::string_view::npos) return {std::string(record), {}};
  return {std::string(record.substr(0, split)), std::string(record.substr(split + 1))};
}

// An event from the host's side, sent at once, and the main thread's work it starts. A tag "@N" stands
// for the N-th of `callbackTags` (modulo their number), so an input can answer an asynchronous call.
inline void SendEvent(host::SandboxHost& host, std::string tag, const std::string& message,
                      const std::vector<std::string>& callbackTags) {
  if (tag.size() > 1 && tag[0] == '@' && !callbackTags.empty()) {
    tag = callbackTags[std::strtoul(tag.c_str() + 1, nullptr, 10) % callbackTags.size()];
  }
  host.SendEventNow(tag, message);
  async::Runtime::Main().RunPending();
}

}  // namespace fuzzsupport
