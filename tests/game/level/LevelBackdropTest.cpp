/*
 * Draws backdrop layers into a small picture in memory and compares single pixels, so no window is
 * needed. Layer builds a component from a JSON record, and Pixel renders the world afresh before
 * it reads, so camera moves made in between are seen. The remaining cases feed bad records to
 * layers, doors and timer bars, where a refused record must leave the old values in place, and
 * read the shipped level files to check their layers.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/templates/FieldReader.h"
#include "game/level/ElevatorDoors.h"
#include "game/level/LevelBackdrop.h"
#include "game/level/TimerBar.h"

namespace {

using Grimwick::Controller::LevelBackdrop;

struct Rgb {
  int r, g, b;
};

// A camera over a world drawn through a software renderer into a small surface, 12 pixels a unit.
class LevelBackdropTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 180;

  LevelBackdropTest() {
    engine::Resources::SetContentRoot(GRIMWICK_CONTENT_DIR);
    // SDL defines this format by byte order, red first on every platform, and Pixel depends on
    // that when it reads raw bytes.
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    sdl = SDL_CreateSoftwareRenderer(surface);
    renderer = std::make_unique<engine::Renderer>(sdl);
    engine::Screen::SetSize(kWidth, kHeight);
    camera = engine::GameObject::Create("Camera");
    // The view is 2 * 7.5 = 15 units high, so 180 pixels give 12 a unit, and 320 pixels show about
    // 26.7 units across.
    camera->AddComponent<engine::Camera2D>()->halfHeight = 7.5f;
    // Magenta as the clear colour makes any spot that no layer has covered easy to recognise.
    camera->GetComponent<engine::Camera2D>()->background = {1, 0, 1, 1};
    camera->transform().SetPosition({0, 4, 0});
  }
  ~LevelBackdropTest() override {
    // Taken down in reverse order of creation: the engine's renderer uses the SDL renderer, which
    // in turn draws into the surface.
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }

  LevelBackdrop* Layer(const std::string& record, engine::Vector2 at = {}) {
    engine::GameObject* o = engine::GameObject::Create("Layer");
    o->transform().SetPosition(at);
    auto* layer = o->AddComponent<LevelBackdrop>();
    // Kept in a named variable so that the parsed record lives as long as the reader built on it.
    const nlohmann::json json = nlohmann::json::parse(record);
    engine::FieldReader fields(json, "Level.json: Layer (LevelBackdrop)", nullptr);
    layer->ReadFields(fields);
    return layer;
  }
  Rgb Pixel(int x, int y) {
    renderer->Render(world);
    // Row 0 is the top of the picture. Rows are stepped by the pitch, because SDL may pad them
    // beyond 4 bytes a pixel.
    const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  static void ExpectNear(Rgb got, Rgb want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 10) << what;
    EXPECT_NEAR(got.g, want.g, 10) << what;
    EXPECT_NEAR(got.b, want.b, 10) << what;
  }

  // As a member it is constructed before the fixture's constructor body runs, and the camera
  // created there needs a world to live in.
  engine::World world;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<engine::Renderer> renderer;
  engine::GameObject* camera = nullptr;
};

TEST_F(LevelBackdropTest, SkyCoversTheWholeViewWhereverTheCameraGoes) {
  // The view is about 26.7 by 15 units and the layer only 16 by 9, so covering the view means
  // growing it by about 1.67.
  Layer(R"({"picture": "Backdrop/Sky_day", "cover": true, "size": [16, 9], "opaque": true})");
  ExpectNear(Pixel(kWidth / 2, 0), {0x4f, 0xa3, 0xe0}, "the top of the day sky");
  camera->transform().SetPosition({500, 40, 0});
  ExpectNear(Pixel(kWidth / 2, 0), {0x4f, 0xa3, 0xe0}, "the sky stays with the screen");
  ExpectNear(Pixel(0, kHeight - 1), {0xdf, 0xf1, 0xfb}, "its foot, no clear colour left in a corner");
}

TEST_F(LevelBackdropTest, SkylineFollowsTheCameraByItsShareAndFillsBelowItsBottomEdge) {
  LevelBackdrop* city = Layer(R"({"picture": "Backdrop/Near_day", "size": [28, 7], "parallax": [0.5, 0.5],
    "baseColor": "#ff0000", "sortingLayer": "Background", "sortingOrder": -80})",
                              {0, -2});
  // The layer's own place plus its share of the camera's: 0 + 10 * 0.5 = 5 across and -2 + 4 * 0.5
  // = 0 up.
  EXPECT_EQ(city->Origin({10, 4}), (engine::Vector2{5, 0}));
  // The camera on the street: the layer's bottom at y = 0, 48 pixels below the view's middle.
  ExpectNear(Pixel(kWidth / 2, kHeight - 10), {255, 0, 0}, "the base below the towers");
  // Row 4 lies 86 pixels above the middle, at about y = 11.2, while the layer ends at its height
  // of 7.
  ExpectNear(Pixel(kWidth / 2, 4), {255, 0, 255}, "nothing over the towers but the clear colour");
  // Ten units up, the layer has risen five: its bottom edge is now below the view.
  camera->transform().SetPosition({0, 14, 0});
  // The bottom edge is now at -2 + 14 * 0.5 = 5 and the view ends at 14 - 7.5 = 6.5. This row
  // shows about y = 7.3, which is inside the picture.
  const Rgb raised = Pixel(kWidth / 2, kHeight - 10);
  EXPECT_FALSE(raised.r == 255 && raised.g == 0 && raised.b == 0) << "the towers, not the base";
}

TEST_F(LevelBackdropTest, RefusesBadRecordsAndKeepsWhatItHad) {
  LevelBackdrop* layer = Layer(R"({"picture": "Backdrop/Far_day", "size": [36, 9], "parallax": [0.85, 0.85]})");
  // The value 1e39 is valid JSON but too large for a float, so it must be refused before it can
  // turn into infinity. 1e5 does fit a float and is still out of range. The other records have a
  // wrong type, a picture that does not exist or a path that climbs out of the content folder.
  for (const char* bad :
       {R"({"size": [0, 9]})", R"({"size": [36, -1]})", R"({"size": [1e39, 9]})", R"({"size": [1e5, 9]})",
        R"({"parallax": [0, 50]})", R"({"parallax": [1e39, 0]})", R"({"size": "wide"})",
        R"({"picture": "Backdrop/Nowhere"})", R"({"picture": "../../etc/passwd"})", R"({"picture": 7})",
        R"({"solidBelow": 1})", R"({"solidBelow": 0.3})"}) {
    const nlohmann::json json = nlohmann::json::parse(bad);
    engine::FieldReader fields(json, "Level.json: Layer (LevelBackdrop)", nullptr);
    EXPECT_ANY_THROW(layer->ReadFields(fields)) << bad;
  }
  // All the bad records went into this one layer, so a value stored before its record was refused
  // would show here.
  EXPECT_EQ(layer->size, (engine::Vector2{36, 9}));
  EXPECT_EQ(layer->parallax, (engine::Vector2{0.85f, 0.85f}));
}

TEST_F(LevelBackdropTest, EveryNumberedLevelHasASkyAndTwoSkylinesBehindItsBuildings) {
  for (int n = 1; n <= 8; ++n) {
    const std::string path = std::string(GRIMWICK_CONTENT_DIR) + "/Level/Level_" + std::to_string(n) + ".json";
    // If the file cannot be opened the parser meets an empty stream and throws, so an absent level
    // fails the case.
    const nlohmann::json level = nlohmann::json::parse(std::ifstream(path));
    int layers = 0;
    // Only direct children of the level's root are searched, so a layer nested deeper would not be
    // counted.
    for (const nlohmann::json& child : level.at("children")) {
      if (!child.contains("components")) continue;
      for (const nlohmann::json& c : child.at("components")) {
        const std::string type = c.value("type", "");
        if (type == "LevelBackdrop") {
          ++layers;
          // The fallbacks used for absent fields fail both checks, so a layer has to state its
          // sorting layer and order explicitly.
          EXPECT_EQ(c.value("sortingLayer", ""), "Background") << path;
          EXPECT_LT(c.value("sortingOrder", 0), -5) << path << ": under the facades";
        }
      }
    }
    EXPECT_EQ(layers, 3) << path;
  }
}

// The other looks of the level objects read from templates refuse bad records the same way.
TEST(LevelLooksFieldsTest, DoorsAndTimerBarRefuseBadRecordsAndKeepWhatTheyHad) {
  // Nothing is drawn here, so a bare world is enough and the camera and renderer of the fixture
  // are not needed.
  engine::World world;
  engine::GameObject* o = engine::GameObject::Create("Stop");
  auto* doors = o->AddComponent<Grimwick::Controller::ElevatorDoors>();
  for (const char* bad : {R"({"slideTime": -1})", R"({"slideTime": 1e39})", R"({"openWidth": 1.5})",
                          R"({"openWidth": "wide"})", R"({"left": 3})"}) {
    const nlohmann::json json = nlohmann::json::parse(bad);
    engine::FieldReader fields(json, "ElevatorStop.json: (ElevatorDoors)", nullptr);
    EXPECT_ANY_THROW(doors->ReadFields(fields)) << bad;
  }
  // These are the component's defaults, still in place because none of the records was accepted.
  EXPECT_FLOAT_EQ(doors->slideTime, 0.45f);
  EXPECT_FLOAT_EQ(doors->openWidth, 0.12f);

  auto* bar = engine::GameObject::Create("Bar")->AddComponent<Grimwick::BehaviorItems::TimerBar>();
  for (const char* bad : {R"({"size": [-1, 0.2]})", R"({"size": [1e39, 0.2]})", R"({"fillColor": "#zz"})"}) {
    const nlohmann::json json = nlohmann::json::parse(bad);
    engine::FieldReader fields(json, "Prison.json: TimerBar (TimerBar)", nullptr);
    EXPECT_ANY_THROW(bar->ReadFields(fields)) << bad;
  }
  EXPECT_EQ(bar->size, (engine::Vector2{1.4f, 0.18f}));
}

}  // namespace
