#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/WindowedLoop.h"
#include "engine/templates/SceneLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/LevelSandbox.h"
#include "game/editor/LevelEditor.h"
#include "tests/game/ui/UiTestSupport.h"
#include "tests/support/DriverLeaksIgnored.h"

namespace {

namespace fs = std::filesystem;
using Grimwick::Editor::LevelEditor;

struct WindowSize {
  const char* name;
  int width;
  int height;
};
// A desktop window and a phone held sideways (19.5:9).
constexpr WindowSize kSizes[] = {{"desktop", 1280, 720}, {"phone", 2340, 1080}};

bool Apart(const engine::Rect& a, const engine::Rect& b) {
  return a.x >= b.x + b.width || b.x >= a.x + a.width || a.y >= b.y + b.height || b.y >= a.y + a.height;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  constexpr float kSlack = 0.5f;  // rounding of the scaled layout
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// By frames, whatever the window's clock does: selects the enemy with the most overrides, gives the
// panel the keys (F2) and moves a row down, as a designer's keys would.
class Driver : public engine::Behaviour {
 public:
  explicit Driver(LevelEditor* editor) : Behaviour(kUpdate), _editor(editor) {}
  void Update() override {
    ++_frames;
    if (_frames == 2) _editor->Select(_editor->document().Find("Enemy3"));
    if (_frames == 4) Press(engine::KeyCode::F2);
    if (_frames == 6) Press(engine::KeyCode::DownArrow);
  }
  static void Press(engine::KeyCode key) {
    engine::Input::Current().FeedKey(key, true);
    engine::Input::Current().FeedKey(key, false);
  }

 private:
  LevelEditor* _editor;
  int _frames = 0;
};

class EditorScreenshotTest : public uitest::UiTest, public ::testing::WithParamInterface<WindowSize> {
 protected:
  EditorScreenshotTest() {
    testsupport::UseOffscreenVideoWithoutADisplay();
    engine::InstallTemplateSceneLoader(world);
  }
  testsupport::DriverLeaksIgnored driverLeaksIgnored;
};

// Level 3 in the editor with an enemy selected and the panel's fields focused (F2, a row down):
// every text of the panel fits its rectangle, the panel's rows lie inside it and none overlaps another,
// and the key help stays in its bar beside the panel.
TEST_P(EditorScreenshotTest, ThePanelReadsAtThisSize) {
  const WindowSize size = GetParam();
  const fs::path dir = fs::path(GRIMWICK_BINARY_DIR) / "screenshots";
  fs::create_directories(dir);
  const fs::path shot = dir / (std::string("Editor-") + size.name + ".png");
  fs::remove(shot);

  world.LoadSceneNow("Level");
  Grimwick::LevelSandbox::PrepareServices();
  LevelEditor* editor = LevelEditor::Open("Level_3", std::string(GRIMWICK_CONTENT_DIR) + "/Level/Level_3.json");
  ASSERT_NE(editor, nullptr);
  engine::GameObject::Create("Driver")->AddComponent<Driver>(editor);

  engine::WindowedOptions options;
  options.window.vsync = false;
  options.window.width = size.width;
  options.window.height = size.height;
  options.maxFrames = 12;
  options.screenshotPath = shot.string();
  engine::WindowedLoop loop(options);
  const engine::WindowedResult result = loop.Run(world);
  if (!result.ok && result.error.rfind("cannot", 0) == 0) GTEST_SKIP() << result.error;
  ASSERT_TRUE(result.ok) << result.error;

  SDL_Surface* picture = IMG_Load(shot.string().c_str());
  ASSERT_NE(picture, nullptr) << IMG_GetError();
  EXPECT_EQ(picture->w, size.width);
  EXPECT_EQ(picture->h, size.height);
  SDL_FreeSurface(picture);
  ASSERT_TRUE(editor->panel().focused());
  EXPECT_EQ(editor->panel().focusedField(), 1u);

  engine::GameObject* side = engine::GameObject::Find("Side");
  engine::GameObject* help = engine::GameObject::Find("Help");
  ASSERT_TRUE(side && help);
  const engine::Rect sideRect = side->GetComponent<engine::RectTransform>()->ScreenRect();
  const engine::Rect helpRect = help->GetComponent<engine::RectTransform>()->ScreenRect();
  const engine::Rect window{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
  EXPECT_TRUE(Inside(sideRect, window));
  EXPECT_TRUE(Inside(helpRect, window));
  EXPECT_TRUE(Apart(sideRect, helpRect));

  // The panel's rows: every child of the side panel that shows something.
  std::vector<std::pair<std::string, engine::Rect>> rows;
  for (engine::Transform* child : side->transform().Children()) {
    engine::GameObject* row = child->gameObject();
    const auto* text = row->GetComponent<engine::Text>();
    const bool field = row->name().rfind("Field", 0) == 0 && row->name() != "Fields";
    if (!row->activeInHierarchy() || (!field && (!text || text->text.empty()))) continue;
    rows.emplace_back(row->name(), row->GetComponent<engine::RectTransform>()->ScreenRect());
  }
  EXPECT_GE(rows.size(), 30u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_TRUE(Inside(rows[i].second, sideRect)) << rows[i].first;
    for (std::size_t j = i + 1; j < rows.size(); ++j) {
      EXPECT_TRUE(Apart(rows[i].second, rows[j].second)) << rows[i].first << " overlaps " << rows[j].first;
    }
  }
  // Every text fits its rectangle at the size it is drawn at, and lies inside its row.
  int texts = 0;
  for (const auto& object : world.Objects()) {
    if (!object->activeInHierarchy()) continue;
    for (const auto& c : object->Components()) {
      const auto* text = dynamic_cast<const engine::Text*>(c.get());
      if (!text || !text->IsActiveAndEnabled() || text->text.empty() || text->layouts() == 0) continue;
      ++texts;
      EXPECT_FALSE(text->overflowed()) << object->name() << ": \"" << text->text << "\" at " << text->drawnPixels()
                                       << " px in " << text->ScreenRect().width << " x " << text->ScreenRect().height;
      const engine::RectTransform* rect = object->GetComponent<engine::RectTransform>();
      engine::Transform* parent = object->transform().parent();
      const engine::RectTransform* outer = parent ? parent->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
      if (rect && outer) {
        EXPECT_TRUE(Inside(rect->ScreenRect(), outer->ScreenRect())) << object->name();
      }
    }
  }
  EXPECT_GT(texts, 30);
}

INSTANTIATE_TEST_SUITE_P(EditorAtTwoSizes, EditorScreenshotTest, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
