#include "vell/ads/debug/AdsTestSuite.h"

#include "async/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderContext.h"
#include "vell/ads/DefaultAdsManager.h"
#include "vell/core/Utils.h"

namespace Vell {

namespace {
constexpr float kLeft = 12;
constexpr float kTop = 12;
constexpr float kLine = 22;
constexpr float kButtonWidth = 56;
constexpr engine::Color kBack{0, 0, 0, 0.7f};
constexpr engine::Color kText{0.9f, 0.95f, 1, 1};
constexpr engine::Color kButton{0.95f, 0.75f, 0.2f, 1};
// How often the log's lines are compared with what was last written.
constexpr double kLogPeriodMs = 100;

// Row of unit N: the first line is the display capper, then one line per format before its units. The
// buttons sit on the left of the unit's line so they stay on screen whatever its length.
float UnitTop(std::size_t unit) { return kTop + kLine * (2.0f + static_cast<float>(unit) * 1.0f); }
}  // namespace

AdsTestSuite::AdsTestSuite() : engine::Behaviour(kUpdate) {}
AdsTestSuite::~AdsTestSuite() = default;

AdsTestSuite* AdsTestSuite::Create(bool visible, bool logChanges, Source source) {
  auto* object = engine::GameObject::Create(kObjectName);
  engine::GameObject::DontDestroyOnLoad(object);
  auto* suite = object->AddComponent<AdsTestSuite>();
  suite->_visible = visible;
  suite->_logChanges = logChanges;
  suite->_source = std::move(source);
  return suite;
}

AdsTestSuite* AdsTestSuite::Create(bool visible, bool logChanges, std::shared_ptr<DefaultAdsManager> manager) {
  Source source;
  source.manager = [manager] { return manager; };
  return Create(visible, logChanges, std::move(source));
}

// The draw list is given a bare pointer, so OnDisable has to take it out again.
void AdsTestSuite::OnEnable() { engine::DrawList::Add(this); }
void AdsTestSuite::OnDisable() { engine::DrawList::Remove(this); }

engine::Rect AdsTestSuite::LoadButton(std::size_t unit) { return {kLeft, UnitTop(unit), kButtonWidth, kLine - 2}; }
engine::Rect AdsTestSuite::ShowButton(std::size_t unit) {
  return {kLeft + kButtonWidth + 6, UnitTop(unit), kButtonWidth, kLine - 2};
}

void AdsTestSuite::StartIfReady() {
  if (!_manager && _source.manager) _manager = _source.manager();
  if (!_manager) return;                   // the game has no ads manager yet
  Utils::NoAwait(_manager->Initialize());  // the run already under way, when the game started it
  _inspector = std::make_unique<Internal::MediationInspector>(_manager, _source.show);
}

void AdsTestSuite::HandleInput() {
  auto& input = engine::Input::Current();
  auto& units = _inspector->Units();
  // Named taps are handled before the visibility check, so input scripts can drive units while the
  // panel is hidden.
  for (std::size_t i = 0; i < units.size(); ++i) {
    _name.assign("AdsLoad").append(std::to_string(i));
    if (input.ConsumeTap(_name)) _inspector->LoadUnit(i);
    _name.assign("AdsShow").append(std::to_string(i));
    if (input.ConsumeTap(_name)) _inspector->ShowUnit(i);
  }
  if (!_visible) return;
  for (const engine::Vector2& tap : input.Taps()) {
    for (std::size_t i = 0; i < units.size(); ++i) {
      if (LoadButton(i).Contains(tap)) _inspector->LoadUnit(i);
      if (ShowButton(i).Contains(tap)) _inspector->ShowUnit(i);
    }
  }
}

void AdsTestSuite::Update() {
  if (engine::Input::Current().KeyDown(engine::KeyCode::F2)) _visible = !_visible;
  if (!_inspector) {
    if (!_visible && !_logChanges) return;
    StartIfReady();
    if (!_inspector) return;
  }
  _inspector->Refresh();
  HandleInput();
  double now = async::Runtime::Main().NowMs();
  if (_logChanges && now >= _nextLogMs) {
    _nextLogMs = now + kLogPeriodMs;
    LogChanges(now);
  }
}

void AdsTestSuite::LogChanges(double nowMs) {
  std::vector<std::string> lines = _inspector->Describe(nowMs, false);
  // Line by line against what was written last, so one unit's change writes one line.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i < _logged.size() && _logged[i] == lines[i]) continue;
    engine::Log::Info("ads: " + lines[i]);
  }
  _logged = std::move(lines);
}

void AdsTestSuite::Draw(engine::RenderContext& context) {
  if (!_visible || !_inspector) return;
  double now = async::Runtime::Main().NowMs();
  _lines = _inspector->Describe(now);
  // Two rows more than the lines, for the title and a margin: 3 lines give 22 * 5 = 110 pixels.
  float height = kLine * static_cast<float>(_lines.size() + 2);
  context.FillScreenRect({0, 0, 1400, kTop + height}, kBack);
  context.DrawScreenText({kLeft, kTop}, "Ads test suite (F2)", kButton);
  // Lines: display capper, then per format a heading and its units; units get buttons.
  float y = kTop + kLine;
  std::size_t unit = 0;
  for (const std::string& line : _lines) {
    // DescribeUnit indents its lines by at least two spaces, while headings start with text; a
    // change to that indent breaks this test.
    bool isUnit = !line.empty() && line[0] == ' ';
    float x = kLeft;
    if (isUnit) {
      engine::Rect load = LoadButton(unit);
      engine::Rect show = ShowButton(unit);
      load.y = y;
      show.y = y;
      context.DrawScreenRect(load, kButton);
      context.DrawScreenText({load.x + 8, y + 2}, "Load", kButton);
      context.DrawScreenRect(show, kButton);
      context.DrawScreenText({show.x + 8, y + 2}, "Show", kButton);
      x = show.x + show.width + 8;
      ++unit;
    }
    context.DrawScreenText({x, y + 2}, line, kText);
    y += kLine;
  }
}

}  // namespace Vell
