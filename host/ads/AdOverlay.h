#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/IDrawable.h"
#include "host/ads/AdLabel.h"
#include "host/ads/SandboxAdUnit.h"

namespace engine {
class Input;
}

namespace host {

class AdStage;

// Puts the sandbox networks' ads on screen: the full-screen test ad over the game (network, kind, unit,
// a close button and a rewarded countdown) and every visible banner where the library placed it. A tap
// on the close button (or the named tap "AdClose" of an input script) closes the ad, a tap elsewhere on
// it is a click. Keys close it as a phone's back button would (Escape, Backspace, gamepad B and Start)
// or press its focused close button (Enter, gamepad A); the screen underneath takes none of them and
// shows no focus while the ad is up. Lives on a persistent object of its own.
class AdOverlay : public engine::Behaviour, public engine::IDrawable {
 public:
  static constexpr const char* kObjectName = "Sandbox Ad Overlay";
  static constexpr const char* kCloseButton = "AdClose";

  AdOverlay();

  // Adds the overlay to the current world, over everything else, for the installed host's stage.
  static AdOverlay* Create();

  void Update() override;
  const std::string& SortingLayerName() const override { return _layer; }
  int SortingOrder() const override { return 1 << 20; }
  void Draw(engine::RenderContext& context) override;

  // Where the full-screen ad and its close button sit on a screen of that size (pixels, y down).
  static engine::Rect PanelRect(float width, float height);
  static engine::Rect CloseRect(float width, float height);
  // Whether every text of the last frame drawn fitted its box (a banner, the ad's panel, its close
  // button); drawing without the screens' fonts lays nothing out and counts as fitting.
  bool TextFits() const { return _textFits; }
  // A banner of a rectangle's shape: of the sizes the networks offer (320 x 50, 320 x 100, the full
  // width x 50 and 300 x 250) only the rectangle is nearly as tall as it is wide.
  static bool IsRectangle(const SandboxAdUnit& banner) { return banner.height * 2 > banner.width; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  AdStage* Stage() const;
  static bool ClosePressed(const engine::Input& input);
  void DrawBanners(engine::RenderContext& context, AdStage& stage);
  void DrawFullScreen(engine::RenderContext& context, AdStage& stage);
  void Fit(AdLabel& label, engine::FontLibrary& fonts, engine::FontLibrary::Face face, const engine::Rect& box,
           std::array<std::string_view, AdLabel::kMaxLines> lines, int maxPixels, bool joinable);

  struct BannerLabel {
    const SandboxAdUnit* unit = nullptr;
    AdLabel label;
  };

  std::string _layer = "UI";
  std::string _line;  // reused text buffers
  std::string _line2;
  std::string _line3;
  std::string _line4;
  std::vector<BannerLabel> _banners;  // one per banner seen, kept while it lasts
  AdLabel _title, _details, _reward, _close;
  bool _textFits = true;
  std::int64_t _closedFrame = -1;
};

}  // namespace host
