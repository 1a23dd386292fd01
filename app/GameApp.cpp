#include "app/GameApp.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/EngineComponents.h"
#include "engine/audio/AudioMixerBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/files/BackgroundWriter.h"
#include "engine/files/Files.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/loop/HeadlessLoop.h"
#include "engine/platform/WindowedLoop.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/AssetWarmer.h"
#include "engine/resources/Resources.h"
#include "engine/templates/JsonTemplate.h"
#include "engine/templates/SceneLoader.h"
#include "engine/templates/Template.h"
#include "game/GameComponents.h"
#include "game/bot/AutoPlayer.h"
#include "game/editor/LevelEditor.h"
#include "game/bot/CampaignPlayer.h"
#include "game/characters/CharacterAssets.h"
#include "game/core/NoAwait.h"
#include "game/core/ServiceLocator.h"
#include "game/LevelSandbox.h"
#include "game/ServiceInitialize.h"
#include "game/level/ControllerLevel.h"
#include "game/services/AnalyticsSink.h"
#include "game/services/LiveAdsSource.h"
#include "game/services/RemoteConfigClient.h"
#include "host/HostOptions.h"
#include "host/SandboxHost.h"
#include "host/ads/AdOverlay.h"
#include "vell/ads/debug/AdsTestSuite.h"

namespace Grimwick {

namespace {

// The window opens as the player left it, unless the command line says otherwise.
constexpr const char* kWindowWidthKey = "window_width";
constexpr const char* kWindowHeightKey = "window_height";
constexpr const char* kWindowFullscreenKey = "window_fullscreen";

void WindowFromPreferences(const CommandLineOptions& options, engine::SdlWindow::Settings& window) {
  if (options.windowWidth > 0) {
    window.width = options.windowWidth;
    window.height = options.windowHeight;
  } else {
    const int w = engine::PlayerPrefs::GetInt(kWindowWidthKey, window.width);
    const int h = engine::PlayerPrefs::GetInt(kWindowHeightKey, window.height);
    // A hand-edited or damaged entry falls back to the default rather than opening a useless window.
    if (w >= CommandLineOptions::kMinWindow && h >= CommandLineOptions::kMinWindow &&
        w <= CommandLineOptions::kMaxWindow && h <= CommandLineOptions::kMaxWindow) {
      window.width = w;
      window.height = h;
    }
  }
  window.fullscreen =
      options.fullscreen || (options.windowWidth == 0 && engine::PlayerPrefs::GetInt(kWindowFullscreenKey, 0) == 1);
}

void WindowToPreferences(const engine::WindowedResult& result) {
  if (result.windowWidth < CommandLineOptions::kMinWindow || result.windowHeight < CommandLineOptions::kMinWindow)
    return;
  engine::PlayerPrefs::SetInt(kWindowWidthKey, result.windowWidth);
  engine::PlayerPrefs::SetInt(kWindowHeightKey, result.windowHeight);
  engine::PlayerPrefs::SetInt(kWindowFullscreenKey, result.fullscreen ? 1 : 0);
}

// Far beyond any answer's work, so only a stuck host lets a headless frame go on without it.
constexpr std::chrono::milliseconds kHostSettleLimit{60000};

// The scene the run opens with: the start-up scene, or the bare one a level opens in on its own.
std::string FirstScene(const CommandLineOptions& options) {
  if (!options.edit.empty()) return "Level";
  if (!options.levelFile.empty()) return "Init";
  return options.level.empty() || options.levelNumber > 0 ? "Init" : "Level";
}

// The exit status of a bot run whose progress did not reach the disk.
constexpr int kNotSaved = 4;

// Everything the run keeps, written and waited for: nothing the writer holds is lost at exit. False
// when the preferences are not on disk.
bool SaveRun(const CommandLineOptions& options, engine::World& world, engine::InputRecorder& recorder) {
  Manager::AnalyticsSink::Flush();
  world.input().SetRecorder(nullptr);
  if (!options.record.empty()) recorder.Save(options.record);
  engine::PlayerPrefs::Save();
  const bool saved = engine::PlayerPrefs::WaitForSave();
  // The run ends here: what the disk still refuses is said to be lost rather than left retrying.
  if (!engine::BackgroundWriter::Shared().WaitAll()) engine::BackgroundWriter::Shared().DropFailed();
  return saved;
}

// The bot's result for a program that reads it (the editor's check): one line, "autoplay " and a JSON object.
std::string ResultLine(const Bot::AutoPlayer::Result& result) {
  const nlohmann::json line = {{"won", result.won},         {"time", result.time},       {"health", result.health},
                               {"killed", result.killed},   {"enemies", result.enemies}, {"freed", result.freed},
                               {"hostages", result.hostages}, {"x", result.x},           {"y", result.y},
                               {"reason", result.reason}};
  // Replaced, not thrown on: a reason quoting a damaged file must not cost the whole line.
  return "autoplay " + line.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

// The level a --level-file run plays, for as long as the run may load it.
class LevelFileInPlay {
 public:
  explicit LevelFileInPlay(const engine::Template* level) { Controller::ControllerLevel::levelTemplate = level; }
  ~LevelFileInPlay() { Controller::ControllerLevel::levelTemplate = nullptr; }
  LevelFileInPlay(const LevelFileInPlay&) = delete;
  LevelFileInPlay& operator=(const LevelFileInPlay&) = delete;
};

int RunWorld(const CommandLineOptions& options, engine::InputScript* script, const engine::Template* levelFile) {
  const LevelFileInPlay inPlay(levelFile);
  engine::World world;
  engine::InstallTemplateSceneLoader(world);
  if (options.seed) engine::Random::InitState(*options.seed);
  engine::InputRecorder recorder;
  if (!options.record.empty()) world.input().SetRecorder(&recorder);
  engine::RegisterEngineComponents();
  RegisterGameComponents();
  // Read while the first scenes run; the level waits for what it needs only if it gets there first.
  std::vector<std::function<void()>> warm = CharacterAssets::StartUpLoads();
  // The scene the start-up goes on to (a level's or Home), and the level the command line names.
  const bool throughStartUp = FirstScene(options) == "Init";
  if (throughStartUp) {
    warm.insert(warm.begin(), [scene = options.levelNumber > 0 || levelFile ? "Scenes/GamePlay" : "Scenes/Home"] {
      engine::Template::Load(scene);
    });
  }
  if (options.levelNumber > 0) {
    warm.push_back([path = "Level/Level_" + std::to_string(options.levelNumber)] { engine::Template::Load(path); });
  }
  const engine::AssetWarmer warmer(std::move(warm));
  ServiceInitialize::startLevel = levelFile ? 1 : options.levelNumber;
  Controller::ControllerLevel::seedFromClock = !options.seed;
  world.LoadSceneNow(FirstScene(options));
  if (!options.level.empty() && options.levelNumber == 0) LevelSandbox::Open(world, options.level);
  if (!options.edit.empty()) {
    // The whole game's services, as the start-up scene makes them: the play-test plays through the
    // gameplay scene, its popups and their ads. The level's own come first, so none is made twice.
    NoAwait(ServiceLocator::Initialize());
    LevelSandbox::PrepareServices();
    Editor::LevelEditor::Open(options.edit, options.contentDir + "/Level/" + options.edit + ".json");
  }
  // The sandbox ad networks' ads, over the game in the window; headless runs still take its taps.
  host::AdOverlay::Create();
  // The mediation debugger: in the window always at hand (F2), headless only when asked for.
  if (!options.headless || options.adsTestSuite || options.adsDebug) {
    Vell::AdsTestSuite::Create(options.adsTestSuite && !options.headless, options.adsDebug,
                               Manager::LiveAdsSource::Make());
  }

  int status = 0;
  if (options.headless) {
    engine::HeadlessOptions headless;
    headless.maxFrames = options.frames;
    headless.script = script;
    // Each frame starts once the host has answered everything due by then, as the tests step it.
    headless.settle = [] {
      host::SandboxHost* sandbox = host::SandboxHost::Current();
      if (sandbox && !sandbox->WaitIdle(kHostSettleLimit)) {
        engine::Log::Warning("sandbox host: still busy after " + std::to_string(kHostSettleLimit.count()) +
                             " ms; the frame goes on without its answers");
      }
    };
    if (!options.record.empty()) headless.recorder = &recorder;
    const bool oneLevel = options.autoplay && (options.levelNumber > 0 || levelFile);
    const bool fromHome = options.autoplay && !oneLevel;
    Bot::AutoPlayer::Settings botSettings;
    botSettings.deriveRoute = options.autoplayDeriveRoute;
    Bot::AutoPlayer bot(botSettings);
    Bot::CampaignPlayer campaign({options.autoplayInput, options.autoplayLevels, options.autoplayDefeat});
    if (oneLevel) headless.driver = &bot;
    if (fromHome) headless.driver = &campaign;
    engine::RunHeadless(world, headless);
    // The bot reports what it kept, not only what it did: a won level whose save never reached the disk
    // is not progress.
    const bool saved = SaveRun(options, world, recorder);
    const char* unsaved = saved ? "" : "; progress not saved";
    if (oneLevel) {
      const std::string name = levelFile ? std::filesystem::path(options.levelFile).stem().string() : options.level;
      std::cout << name << ": " << bot.Summary() << unsaved << "\n";
      if (levelFile) std::cout << ResultLine(bot.result()) << "\n";
      if (!bot.result().won) status = 3;
    }
    if (fromHome) {
      for (const Bot::CampaignPlayer::LevelRun& run : campaign.levels()) {
        std::cout << "Level_" << run.level << ": " << (run.summary.empty() ? "unfinished" : run.summary);
        if (run.revives > 0) std::cout << ", revived " << run.revives << (run.revives == 1 ? " time" : " times");
        std::cout << "\n";
      }
      std::cout << "campaign: " << (campaign.outcome().empty() ? "unfinished" : campaign.outcome()) << unsaved << "\n";
      if (!campaign.succeeded()) status = 3;
    }
    if ((oneLevel || fromHome) && !saved && status == 0) status = kNotSaved;
  } else {
    engine::WindowedOptions windowed;
    windowed.maxFrames = options.frames;
    windowed.script = script;
    if (!options.record.empty()) windowed.recorder = &recorder;
    windowed.screenshotPath = options.screenshot;
    WindowFromPreferences(options, windowed.window);
    engine::WindowedLoop loop(windowed);
    engine::WindowedResult result = loop.Run(world);
    WindowToPreferences(result);
    if (!result.ok) {
      std::cerr << "grimwick: " << result.error << "\n";
      status = 1;
    }
    SaveRun(options, world, recorder);
  }
  return status;
}

}  // namespace

int GameApp::Run(const std::vector<std::string>& args, const std::string& defaultContentDir) {
  const CommandLine::Result parsed = CommandLine::Parse(args, defaultContentDir);
  if (parsed.action == CommandLine::Result::Action::Help) {
    std::cout << CommandLine::Usage();
    return 0;
  }
  if (parsed.action == CommandLine::Result::Action::Error) {
    std::cerr << "grimwick: " << parsed.error << " (try --help)\n";
    return parsed.ExitCode();
  }
  const CommandLineOptions& options = parsed.options;

  // A bad script is found before anything starts, so nothing is loaded or saved on its account.
  std::optional<engine::InputScript> script;
  if (!options.inputScript.empty()) {
    try {
      script = engine::InputScript::Load(options.inputScript);
    } catch (const engine::InputScriptError& e) {
      std::cerr << e.what() << "\n";
      return 2;
    }
  }

  // Without its first scene the game would run an empty world and seem to succeed.
  engine::Resources::SetContentRoot(options.contentDir);
  const std::string firstScene = "Scenes/" + FirstScene(options);
  if (engine::Resources::Locate(firstScene, {".json"}).empty()) {
    std::cerr << "grimwick: the content folder \"" << options.contentDir << "\" has no first scene " << firstScene
              << ".json\n";
    return 2;
  }

  // Bad ad network settings stop the run the same way, naming the file and the field.
  host::AdSandboxSettings adSettings;
  if (!options.adsSandbox.empty()) {
    try {
      adSettings = host::AdSandboxSettings::Load(options.adsSandbox);
    } catch (const host::AdSandboxSettingsError& e) {
      std::cerr << "grimwick: " << e.what() << "\n";
      return 2;
    }
  }

  // A level file is read whole before anything starts: a broken one stops the run with its error.
  std::unique_ptr<engine::JsonTemplate> levelFile;
  if (!options.levelFile.empty()) {
    try {
      std::string text = engine::Files::ReadAll(options.levelFile);
      nlohmann::json root = engine::JsonTemplate::Parse(options.levelFile, text);
      levelFile = std::make_unique<engine::JsonTemplate>(
          "Level/" + std::filesystem::path(options.levelFile).stem().string(), options.levelFile, std::move(text),
          std::move(root));
    } catch (const std::exception& e) {
      std::cerr << "grimwick: " << e.what() << "\n";
      return 2;
    }
  }

  engine::Application::SetHeadless(options.headless);
  if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
  engine::PlayerPrefs::Load();
  Manager::AnalyticsSink::SetPath(options.analytics);
  // Offline is the whole device: the remote configuration cannot be fetched either.
  Manager::RemoteConfigClient::SetOffline(options.offline);

  // The native side the services library talks to; installed before the first scene starts it up.
  host::HostOptions hostOptions;
  hostOptions.tracePath = options.trace;
  hostOptions.online = !options.offline;
  hostOptions.ads = std::move(adSettings);
  // In the window the person closes full-screen test ads; headless runs close them by the settings.
  hostOptions.interactiveAds = !options.headless;
  hostOptions.steppedWorker = options.headless;
  try {
    host::SandboxHost::Install(hostOptions);
  } catch (const std::exception& e) {
    std::cerr << "grimwick: " << e.what() << "\n";
    return 1;
  }
  struct HostShutdown {
    ~HostShutdown() { host::SandboxHost::Uninstall(); }
  } hostShutdown;

  // Headless runs never open a sound device; a window without one falls back to silence.
  engine::AudioMixerBackend::StartForRun(options.headless);
  struct AudioShutdown {
    ~AudioShutdown() { engine::AudioMixerBackend::Shutdown(); }
  } audioShutdown;
  try {
    return RunWorld(options, script ? &*script : nullptr, levelFile.get());
  } catch (const std::exception& e) {
    // Preferences are not saved from a run that broke half-way; what was saved before stays, and the
    // saves already handed to the writer still reach the disk.
    std::cerr << "grimwick: " << e.what() << "\n";
    engine::BackgroundWriter::Shared().WaitAll();
    return 1;
  }
}

}  // namespace Grimwick
