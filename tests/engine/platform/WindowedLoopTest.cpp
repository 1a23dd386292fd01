/*
 * Drives a WindowedLoop with a small World and checks what a run leaves behind: a saved picture,
 * pause and quit notices, input as game code sees it, and the order of drawing. A test adds
 * components, sets the fixture's options and calls Run, which comes back after the frame limit, a
 * quit request or the closing of its window. The components append to vectors the test owns, so
 * the checks compare whole sequences, in which a missing, doubled or misplaced entry fails.
 */
#include <gtest/gtest.h>


#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/DriverLeaksIgnored.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/WindowedLoop.h"
#include "engine/render/DrawableComponent.h"
#include "engine/render/Renderer.h"
#include "tests/support/ScratchPath.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Runs `onFrame` in every Update with the frame number, and writes down the application notices.
class Probe : public Behaviour {
 public:
  // The log is borrowed and must outlive the probe. Only kUpdate is passed to the base, yet the
  // tests also expect the pause and quit notices, so those need no flag here.
  Probe(std::vector<std::string>* log, std::function<void(std::int64_t)> onFrame)
      : Behaviour(kUpdate), _log(log), _onFrame(std::move(onFrame)) {}
  // The first frame counts as 1, not 0: the tests expect a run of 8 frames to end with an Update
  // that sees 8.
  void Update() override { _onFrame(World::Current().time().frameCount); }
  void OnApplicationPause(bool paused) override {
    _log->push_back(std::string("pause ") + (paused ? "true" : "false"));
  }
  void OnApplicationQuit() override { _log->push_back("quit"); }

 private:
  std::vector<std::string>* _log;
  std::function<void(std::int64_t)> _onFrame;
};

// Writes down when it is drawn.
class Marker : public DrawableComponent {
 public:
  // The sort key is set during construction, so it is in place before the first frame draws.
  Marker(std::vector<std::string>* drawn, std::string id, std::string layer, int order) : _drawn(drawn), _id(std::move(id)) {
    SetSortingLayer(std::move(layer), order);
  }
  void Draw(RenderContext&) override { _drawn->push_back(_id); }

 private:
  std::vector<std::string>* _drawn;
  std::string _id;
};

// Queues the event instead of handling it at once. SDL_PushEvent copies the struct, so a local is
// enough. An event pushed from Update in frame n takes effect after that frame's Update.
void PushWindowEvent(std::uint32_t windowId, SDL_WindowEventID what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = windowId;
  event.window.event = static_cast<Uint8>(what);
  SDL_PushEvent(&event);
}

using testsupport::DriverLeaksIgnored;

class WindowedLoopTest : public ::testing::Test {
 protected:
  // Declared first, so it is constructed before the other members and destroyed after them, and
  // covers SetUp and the whole test body.
  DriverLeaksIgnored driverLeaksIgnored;

  void SetUp() override {
    testsupport::UseOffscreenVideoWithoutADisplay();
    // Without vsync the frames do not wait for a display refresh.
    options.window.vsync = false;
  }

  // Skips the test on a machine where no window can be opened at all.
  bool SkipIfNoWindow(const WindowedResult& result) {
    // rfind with position 0 is a prefix test. An error that starts in another way returns false
    // here and is left to the test's own checks.
    if (!result.ok && result.error.rfind("cannot", 0) == 0) {
      // GTEST_SKIP returns from the function it stands in, so it has to be used in the test body;
      // this helper only keeps the message for it.
      skipped = result.error;
      return true;
    }
    return false;
  }

  WindowedOptions options;
  std::vector<std::string> log;
  std::string skipped;
};

TEST_F(WindowedLoopTest, ScreenshotShowsTheObjectAndItsCollider) {
  const fs::path shot = testsupport::ScratchPath("grimwick-windowed-shot", ".png");
  // A picture left by an earlier run would satisfy the exists check below.
  fs::remove(shot);
  World world;
  GameObject* hero = GameObject::Create("Hero");
  // Off centre on both axes, so a wrong axis direction shows: with y not flipped the hero would
  // land at (760, 420) and the pixels probed below would be background.
  hero->transform().SetPosition({2, 1, 0});
  hero->AddComponent<BoxCollider2D>()->SetSize({2, 2});
  options.maxFrames = 3;
  options.screenshotPath = shot.string();
  WindowedLoop loop(options);
  WindowedResult result = loop.Run(world);
  if (SkipIfNoWindow(result)) GTEST_SKIP() << skipped;
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.frames, 3);
  ASSERT_TRUE(fs::exists(shot));

  SDL_Surface* loaded = IMG_Load(shot.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // RGBA32 fixes the byte order as R, G, B, A on either endianness, which the pixel lambda relies
  // on.
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->w, 1280);
  EXPECT_EQ(image->h, 720);
  auto pixel = [image](int x, int y) {
    // The pitch is in bytes and may be larger than width times 4, so rows are stepped by pitch.
    const auto* row = static_cast<const Uint8*>(image->pixels) + y * image->pitch;
    const Uint8* p = row + x * 4;
    return static_cast<Uint32>(p[0]) << 16 | static_cast<Uint32>(p[1]) << 8 | p[2];
  };
  // The corner can stand for the background because the box covers only columns 700 to 820 and
  // rows 240 to 360.
  const Uint32 background = pixel(0, 0);
  int differing = 0;
  for (int y = 0; y < image->h; ++y) {
    for (int x = 0; x < image->w; ++x) differing += pixel(x, y) != background;
  }
  // The default camera is centred on the origin with 60 pixels a unit: (2, 1) is at (760, 300).
  const Uint32 atHero = pixel(760, 300);
  // The 2×2 box spans x 1..3: its left edge is the screen column 700, from y 240 to 360.
  int onEdge = 0;
  // The rows stay 10 pixels away from the box's corners, so its horizontal edges add nothing. Five
  // columns allow for rounding in the line's place. A line one pixel wide gives about 100 hits,
  // and the check asks for 90.
  for (int y = 250; y < 350; ++y) {
    for (int x = 698; x <= 702; ++x) onEdge += pixel(x, y) != background;
  }
  SDL_FreeSurface(image);
  fs::remove(shot);
  EXPECT_GT(differing, 20) << "the picture is blank";
  EXPECT_NE(atHero, background) << "the object's cross is where the camera puts it";
  EXPECT_GE(onEdge, 90) << "the collider's outline is drawn";
}

// Updates have to go on while the application is paused, or the script would never reach frame 6,
// where focus returns. Of the five events for this window, only losing focus, regaining it and
// closing produce a notice.
TEST_F(WindowedLoopTest, FocusAndMinimiseGivePauseNoticesAndClosingGivesTheQuitNotice) {
  World world;
  WindowedLoop loop(options);
  std::int64_t lastUpdate = 0;
  GameObject::Create("probe")->AddComponent<Probe>(&log, [&](std::int64_t frame) {
    lastUpdate = frame;
    // Read within the frame, when the window is sure to be open.
    const std::uint32_t id = loop.WindowId();
    if (frame == 2) PushWindowEvent(id, SDL_WINDOWEVENT_FOCUS_LOST);
    if (frame == 3) PushWindowEvent(id, SDL_WINDOWEVENT_MINIMIZED);     // already paused: no second notice
    if (frame == 4) PushWindowEvent(id, SDL_WINDOWEVENT_RESTORED);      // still without focus
    if (frame == 5) PushWindowEvent(id + 1000, SDL_WINDOWEVENT_CLOSE);  // some other window
    if (frame == 6) PushWindowEvent(id, SDL_WINDOWEVENT_FOCUS_GAINED);
    if (frame == 8) PushWindowEvent(id, SDL_WINDOWEVENT_CLOSE);
  });
  options.maxFrames = 100;
  WindowedResult result = loop.Run(world);
  if (SkipIfNoWindow(result)) GTEST_SKIP() << skipped;
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(log, (std::vector<std::string>{"pause true", "pause false", "quit"}));
  EXPECT_EQ(result.frames, 8) << "no frame runs after the window closed";
  EXPECT_EQ(lastUpdate, 8);
}

// Quit in frame 3 still counts that frame, so 3 frames are reported, and both ways of ending give
// a single notice.
TEST_F(WindowedLoopTest, GameQuitAndFrameLimitEndTheRunWithOneQuitNotice) {
  {
    // The block destroys this World before the second one is created.
    World world;
    GameObject::Create("probe")->AddComponent<Probe>(&log, [](std::int64_t frame) {
      if (frame == 3) Application::Quit();
    });
    options.maxFrames = 50;
    WindowedLoop loop(options);
    WindowedResult result = loop.Run(world);
    if (SkipIfNoWindow(result)) GTEST_SKIP() << skipped;
    EXPECT_EQ(result.frames, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"quit"}));
  }
  log.clear();
  World world;
  GameObject::Create("probe")->AddComponent<Probe>(&log, [](std::int64_t) {});
  options.maxFrames = 4;
  WindowedLoop loop(options);
  // No skip check is needed: the first run has already opened a window.
  EXPECT_EQ(loop.Run(world).frames, 4);
  EXPECT_EQ(log, (std::vector<std::string>{"quit"}));
}

TEST_F(WindowedLoopTest, SdlKeyboardAndMouseEventsReachTheGameThroughInput) {
  World world;
  std::vector<std::string> seen;
  GameObject::Create("probe")->AddComponent<Probe>(&log, [&](std::int64_t frame) {
    // Events pushed during frame 2 are seen by Input in frame 3, which is why the key is expected
    // "at 3".
    if (frame == 2) {
      SDL_Event key{};
      key.type = SDL_KEYDOWN;
      key.key.keysym.scancode = SDL_SCANCODE_J;
      SDL_PushEvent(&key);
      SDL_Event click{};
      click.type = SDL_MOUSEBUTTONDOWN;
      click.button.button = SDL_BUTTON_LEFT;
      click.button.x = 100;
      click.button.y = 50;
      SDL_PushEvent(&click);
    }
    // Tested in every frame, so a key or pointer reported as down for two frames would add a
    // second entry and fail.
    if (Input::GetKeyDown(KeyCode::J)) seen.push_back("J down at " + std::to_string(frame));
    if (Input::GetPointerDown()) {
      Vector2 p = Input::GetPointerPosition();
      seen.push_back("pointer at " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
    }
  });
  options.maxFrames = 4;
  WindowedLoop loop(options);
  WindowedResult result = loop.Run(world);
  if (SkipIfNoWindow(result)) GTEST_SKIP() << skipped;
  EXPECT_EQ(seen, (std::vector<std::string>{"J down at 3", "pointer at 100,50"}));
}

// The layer outranks the order: door with order 50 comes before the player layer's 1 and 2, and ui
// with -10 still comes last. player-1 and player-1b tie on both and keep the order in which they
// were added.
TEST_F(WindowedLoopTest, DrawablesDrawByLayerThenOrderThenArrival) {
  World world;
  std::vector<std::string> drawn;
  auto add = [&](const char* id, const char* layer, int order) {
    return GameObject::Create(id)->AddComponent<Marker>(&drawn, id, layer, order);
  };
  add("player-2", "player", 2);
  add("default-0", "Default", 0);
  add("player-1", "player", 1);
  add("player-1b", "player", 1);
  // An inactive object's drawable must not be drawn, so this id is absent from the expected list.
  add("hidden", "Background", 0)->gameObject()->SetActive(false);
  add("door", "door", 50);
  add("ui", "UI", -10);
  // A single frame, so each visible marker is recorded once.
  options.maxFrames = 1;
  WindowedLoop loop(options);
  WindowedResult result = loop.Run(world);
  if (SkipIfNoWindow(result)) GTEST_SKIP() << skipped;
  EXPECT_EQ(drawn, (std::vector<std::string>{"default-0", "door", "player-1", "player-1b", "player-2", "ui"}));
}

}  // namespace
