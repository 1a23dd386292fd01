#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/IDrawable.h"
#include "vell/ads/debug/MediationInspector.h"

namespace Vell {

class DefaultAdsManager;

// The mediation debugger and test suite over the game's own live ads manager: the state of every
// format, network and waterfall unit, and a Load and a Show button per unit so each network can be
// checked by hand (banners: Show toggles them). F2 shows and hides it in the window; input scripts tap
// "AdsLoad<N>" and "AdsShow<N>" (N counts the units from 0). With logging on it writes a line of that
// state whenever the line changes.
class AdsTestSuite : public engine::Behaviour, public engine::IDrawable {
 public:
  static constexpr const char* kObjectName = "Ads Test Suite";

  // Where the live manager comes from (null until the game has one) and how a unit's Show runs (empty:
  // straight on the unit).
  struct Source {
    std::function<std::shared_ptr<DefaultAdsManager>()> manager;
    Internal::MediationInspector::ShowFunction show;
  };

  AdsTestSuite();
  ~AdsTestSuite() override;

  // On a persistent object of its own. It waits for the source's manager and never builds one.
  static AdsTestSuite* Create(bool visible, bool logChanges, Source source);
  // Over a manager the caller holds.
  static AdsTestSuite* Create(bool visible, bool logChanges, std::shared_ptr<DefaultAdsManager> manager);

  void Update() override;
  const std::string& SortingLayerName() const override { return _layer; }
  int SortingOrder() const override { return 1 << 19; }
  void Draw(engine::RenderContext& context) override;

  bool Visible() const { return _visible; }
  Internal::MediationInspector* Inspector() const { return _inspector.get(); }

  // Where unit N's buttons sit (screen pixels, y down).
  static engine::Rect LoadButton(std::size_t unit);
  static engine::Rect ShowButton(std::size_t unit);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StartIfReady();
  void HandleInput();

  std::string _layer = "UI";
  bool _visible = false;
  void LogChanges(double nowMs);

  bool _logChanges = false;
  double _nextLogMs = 0;
  Source _source;
  std::shared_ptr<DefaultAdsManager> _manager;
  std::vector<std::string> _logged;  // the lines last written
  std::unique_ptr<Internal::MediationInspector> _inspector;
  std::vector<std::string> _lines;
  std::string _name;  // reused tap name buffer
};

}  // namespace Vell
