#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/IDrawable.h"
#include "vell/ads/debug/MediationInspector.h"

namespace Vell {

class DefaultAdsManager;

// The mediation debugger and test suite: the live state of every format and waterfall unit, and a Load
// and a Show button per unit so each network can be checked by hand (banners: Show toggles them). F2
// shows and hides it in the window; input scripts tap "AdsLoad<N>" and "AdsShow<N>" (N counts the units
// from 0). With logging on it writes the same state to the log once a second.
class AdsTestSuite : public engine::Behaviour, public engine::IDrawable {
 public:
  static constexpr const char* kObjectName = "Ads Test Suite";
  static constexpr const char* kConfigPath = "Data/ads_config_android";

  AdsTestSuite();
  ~AdsTestSuite() override;

  // On a persistent object of its own. Until `manager` is given (or with none), the suite builds its own
  // from the shipped configuration once the library has started.
  static AdsTestSuite* Create(bool visible, bool logEverySecond, std::shared_ptr<DefaultAdsManager> manager = {});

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
  bool _logEverySecond = false;
  double _nextLogMs = 0;
  std::shared_ptr<DefaultAdsManager> _manager;
  std::unique_ptr<Internal::MediationInspector> _inspector;
  std::vector<std::string> _lines;
  std::string _name;  // reused tap name buffer
};

}  // namespace Vell
