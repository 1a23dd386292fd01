/*
 * Shows the stage's ads and turns input into closes and clicks, as one component that is both
 * updated and drawn. Update acts on the stage only while a full-screen ad is up; Draw paints the
 * banners first and the full-screen ad after them, so the ad covers them. Both work out the panel
 * and close button from the current screen size with the same two functions, which keeps the
 * tapped areas where they were drawn. The stage is looked up again on each use, and without a host
 * nothing is drawn or handled.
 */
#include "host/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "async/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/EventSystem.h"
#include "host/SandboxHost.h"
#include "host/ads/AdStage.h"

namespace host {

namespace {
constexpr engine::Color kShade{0, 0, 0, 0.75f};
constexpr engine::Color kPanel{0.13f, 0.16f, 0.22f, 1};
constexpr engine::Color kFrame{0.95f, 0.75f, 0.2f, 1};
constexpr engine::Color kText{1, 1, 1, 1};
constexpr engine::Color kBanner{0.2f, 0.45f, 0.8f, 0.9f};
constexpr float kLine = 26;
}  // namespace

AdOverlay::AdOverlay() : engine::Behaviour(kUpdate) {}

AdOverlay* AdOverlay::Create() {
  auto* object = engine::GameObject::Create(kObjectName);
  engine::GameObject::DontDestroyOnLoad(object);
  return object->AddComponent<AdOverlay>();
}

void AdOverlay::OnEnable() {
  engine::DrawList::Add(this);
  // The ad lies over the game as it would on a phone: the game's controls get no tap while it is up,
  // nor the tap that closed it (whichever of the two looks at this frame's input first).
  engine::EventSystem::SetScreenCover([this] {
    AdStage* stage = Stage();
    // A close in frame 120 makes Busy() false at once, but the cover holds for the rest of frame
    // 120 and lifts in 121.
    return (stage && stage->Busy()) || _closedFrame == engine::Time::frameCount();
  });
}

void AdOverlay::OnDisable() {
  // The cover function captures this overlay, so it has to be taken back before the overlay can go
  // away.
  engine::EventSystem::SetScreenCover(nullptr);
  engine::DrawList::Remove(this);
}

AdStage* AdOverlay::Stage() const {
  SandboxHost* host = SandboxHost::Current();
  return host ? &host->Stage() : nullptr;
}

engine::Rect AdOverlay::PanelRect(float width, float height) {
  return {width * 0.1f, height * 0.1f, width * 0.8f, height * 0.8f};
}

engine::Rect AdOverlay::CloseRect(float width, float height) {
  engine::Rect panel = PanelRect(width, height);
  // A thumb's size on any screen: 48 pixels at the least, a fourteenth of the height on a large one.
  const float size = std::max(48.0f, std::round(height / 14));
  // On a 1280 x 720 screen the panel is 1024 x 576 at (128, 72), the size is 51 and the margin 9,
  // so the button's corner lands at (1092, 81).
  const float margin = std::round(size / 6);
  return {panel.x + panel.width - size - margin, panel.y + margin, size, size};
}

void AdOverlay::Update() {
  AdStage* stage = Stage();
  // Leaving here keeps the named tap unconsumed while no ad is up.
  if (!stage || !stage->Busy()) return;
  auto& input = engine::Input::Current();
  double now = async::Runtime::Main().NowMs();
  if (input.ConsumeTap(kCloseButton) || ClosePressed(input)) {
    // Set before CloseNow, which runs the ad's close callback: the cover already counts this frame
    // as closed while that callback runs.
    _closedFrame = engine::Time::frameCount();
    stage->CloseNow(now);
    // The callback may have started another ad, and this frame's remaining taps must not reach it.
    return;
  }
  auto width = static_cast<float>(engine::Screen::width());
  auto height = static_cast<float>(engine::Screen::height());
  for (const engine::Vector2& tap : input.Taps()) {
    // The button lies in the panel's corner, so it is tested first; otherwise a closing tap would
    // count as a click. A tap outside the panel does neither.
    if (CloseRect(width, height).Contains(tap)) {
      _closedFrame = engine::Time::frameCount();
      stage->CloseNow(now);
      return;
    }
    if (PanelRect(width, height).Contains(tap)) stage->Click();
  }
}

bool AdOverlay::ClosePressed(const engine::Input& input) {
  using engine::KeyCode;
  // The phone's back button closes a full-screen ad; the close button is the ad's one control, so it
  // holds the focus and Enter or A press it.
  for (KeyCode key : {KeyCode::Escape, KeyCode::Backspace, KeyCode::GamepadB, KeyCode::GamepadStart, KeyCode::Enter,
                      KeyCode::GamepadA}) {
    if (input.KeyDown(key)) return true;
  }
  return false;
}

void AdOverlay::Fit(AdLabel& label, engine::FontLibrary& fonts, engine::FontLibrary::Face face, const engine::Rect& box,
                    std::array<std::string_view, AdLabel::kMaxLines> lines, int maxPixels, bool joinable) {
  // Only lays out; the caller draws. One label that does not fit keeps the flag false until the
  // next Draw resets it.
  label.Set(fonts, face, box, lines, maxPixels, joinable);
  _textFits = _textFits && label.fits();
}

void AdOverlay::Draw(engine::RenderContext& context) {
  // Reset before the stage is checked, so a frame without a stage counts as fitting.
  _textFits = true;
  AdStage* stage = Stage();
  if (!stage) return;
  DrawBanners(context, *stage);
  DrawFullScreen(context, *stage);
}

void AdOverlay::DrawBanners(engine::RenderContext& context, AdStage& stage) {
  // Labels of banners that are gone are dropped; a new banner's label is made once.
  const auto& banners = stage.Banners();
  // Units are matched by address and the stored pointer is only compared, so it may outlive its
  // banner. A hidden banner is still in the stage's list and keeps its label.
  std::erase_if(_banners, [&](const BannerLabel& entry) {
    return std::none_of(banners.begin(), banners.end(), [&](const auto& b) { return b.get() == entry.unit; });
  });
  for (const auto& banner : banners) {
    if (!banner->visible || !banner->loaded) continue;
    engine::Rect rect{static_cast<float>(banner->x), static_cast<float>(banner->y), static_cast<float>(banner->width),
                      static_cast<float>(banner->height)};
    context.FillScreenRect(rect, kBanner);
    context.DrawScreenRect(rect, kFrame);
    const char* title = IsRectangle(*banner) ? "Test rectangle" : "Test banner";
    engine::FontLibrary* fonts = context.fonts();
    if (!fonts) {
      _line.assign(title).append("  ").append(banner->network).append("  ").append(banner->adId);
      context.DrawScreenText({rect.x + 6, rect.y + 4}, _line, kText);
      continue;
    }
    auto it =
        std::find_if(_banners.begin(), _banners.end(), [&](const BannerLabel& e) { return e.unit == banner.get(); });
    // Inserting can move the vector's entries, so the iterator is taken anew from insert.
    if (it == _banners.end()) it = _banners.insert(_banners.end(), BannerLabel{banner.get(), {}});
    // The cap is a little under half the height: 22 pixels for a banner 50 high.
    Fit(it->label, *fonts, engine::FontLibrary::Face::Sans, rect, {title, banner->network, banner->adId},
        static_cast<int>(rect.height * 0.45f), true);
    it->label.Draw(kText);
  }
}

void AdOverlay::DrawFullScreen(engine::RenderContext& context, AdStage& stage) {
  const AdStage::FullScreen* showing = stage.Showing();
  if (!showing) return;
  auto width = static_cast<float>(engine::Screen::width());
  auto height = static_cast<float>(engine::Screen::height());
  context.FillScreenRect({0, 0, width, height}, kShade);
  const engine::Rect panel = PanelRect(width, height);
  context.FillScreenRect(panel, kPanel);
  context.DrawScreenRect(panel, kFrame);
  const engine::Rect close = CloseRect(width, height);
  context.FillScreenRect(close, kShade);
  // Drawn as focused: what Enter and gamepad A press.
  for (float grow = 0; grow < 3; ++grow) {
    // Moving the corner out by grow and adding twice that to the size keeps the three outlines
    // centred: a 51 pixel button gets frames 51, 53 and 55 wide.
    context.DrawScreenRect({close.x - grow, close.y - grow, close.width + 2 * grow, close.height + 2 * grow}, kFrame);
  }
  if (showing->unit->rewarded) {
    // Reaches zero exactly when CloseNow starts to pay the reward, as both compare the same start
    // and duration.
    double left = showing->rewardAfterMs - (async::Runtime::Main().NowMs() - showing->startedMs);
    if (left > 0) {
      // Rounded up, so 3200 ms left reads "4 s" and the last moment still reads "1 s", not "0 s".
      _line3.assign("reward in ").append(std::to_string(static_cast<int>(std::ceil(left / 1000.0)))).append(" s");
    } else {
      _line3.assign("reward earned");
    }
  } else {
    // The buffer is reused between ads; a countdown left from a rewarded one would show here.
    _line3.clear();
  }
  engine::FontLibrary* fonts = context.fonts();
  if (!fonts) {
    const float x = panel.x + 24;
    const float y = panel.y + 24;
    context.DrawScreenText({x, y}, "Test ad", kFrame);
    _line.assign("network: ").append(showing->unit->network);
    context.DrawScreenText({x, y + kLine}, _line, kText);
    _line.assign("format: ").append(showing->unit->kind);
    context.DrawScreenText({x, y + 2 * kLine}, _line, kText);
    _line.assign("unit: ").append(showing->unit->adId);
    context.DrawScreenText({x, y + 3 * kLine}, _line, kText);
    // Row 4 is left empty to set the countdown apart from the details.
    if (!_line3.empty()) context.DrawScreenText({x, y + 5 * kLine}, _line3, kFrame);
    context.DrawScreenText({close.x + 18, close.y + 12}, "X", kText);
    return;
  }
  // The title beside the close button, the unit's details in the middle, the countdown under them.
  const float pad = std::round(panel.height * 0.06f);
  const float inner = panel.width - 2 * pad;
  // Narrower by the close button and a gap of 16, so the title cannot run under it. The three
  // boxes take 0.72 of the panel's height and four pads about 0.24, which leaves them inside the
  // panel.
  const engine::Rect title{panel.x + pad, panel.y + pad, inner - close.width - 16, panel.height * 0.16f};
  const engine::Rect details{panel.x + pad, title.y + title.height + pad, inner, panel.height * 0.42f};
  const engine::Rect reward{panel.x + pad, details.y + details.height + pad, inner, panel.height * 0.14f};
  const int body = static_cast<int>(panel.height * 0.06f);
  _line.assign("network: ").append(showing->unit->network);
  _line2.assign("format: ").append(showing->unit->kind);
  // Fit receives views of all three lines at once, so each needs its own buffer, and _line3
  // already holds the countdown.
  _line4.assign("unit: ").append(showing->unit->adId);
  Fit(_title, *fonts, engine::FontLibrary::Face::SansBold, title, {"Test ad", {}, {}}, body * 2, false);
  _title.Draw(kFrame);
  Fit(_details, *fonts, engine::FontLibrary::Face::Sans, details, {_line, _line2, _line4}, body, false);
  _details.Draw(kText);
  // Skipped for an ad without a reward, so the label's earlier layout has no say in _textFits.
  if (!_line3.empty()) {
    Fit(_reward, *fonts, engine::FontLibrary::Face::Sans, reward, {_line3, {}, {}}, body, false);
    _reward.Draw(kFrame);
  }
  Fit(_close, *fonts, engine::FontLibrary::Face::SansBold, close, {"X", {}, {}}, static_cast<int>(close.height * 0.5f),
      false);
  _close.Draw(kText);
}

}  // namespace host
