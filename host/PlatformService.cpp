#include "host/PlatformService.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "async/Runtime.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/platform/Screen.h"
#include "host/MessageRouter.h"
#include "wire/PlatformTags.h"
#include "wire/TestConnectionRequest.h"
#include "wire/ViewSizeResponse.h"

namespace host {

namespace {

// Android's baseline density is 160 dots per inch.
constexpr float kBaselineDpi = 160.0f;

std::string FormatDensity(float density) {
  // to_chars ignores the locale: the decimal separator is always a point.
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, density);
  return error == std::errc() ? std::string(buffer, end) : std::string("1");
}

}  // namespace

PlatformService::PlatformService(const HostOptions& options) : _options(options), _online(options.online) {
  // A device reports a ratio that scales layouts; anything else would only fail later, far from here.
  if (options.density && (!std::isfinite(*options.density) || *options.density <= 0)) {
    throw std::invalid_argument("the device density must be a finite number above 0, got " +
                                FormatDensity(*options.density));
  }
}

std::string PlatformService::VersionName() const {
  return _options.versionName ? *_options.versionName : engine::Application::version();
}

float PlatformService::Density() const {
  if (_options.density) return *_options.density;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    float diagonal = 0;
    if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0 && diagonal > 0) return diagonal / kBaselineDpi;
  }
  return 1.0f;
}

int PlatformService::ViewWidth() const { return _options.viewWidth.value_or(engine::Screen::width()); }
int PlatformService::ViewHeight() const { return _options.viewHeight.value_or(engine::Screen::height()); }

void PlatformService::Install(MessageRouter& router) {
  router.SetSync(wire::PlatformTags::kGetVersionName, [this](const std::string&) { return VersionName(); });
  router.SetSync(wire::PlatformTags::kGetVersionCode, [this](const std::string&) { return VersionCode(); });
  router.SetSync(wire::PlatformTags::kGetDensity, [this](const std::string&) { return FormatDensity(Density()); });
  router.SetSync(wire::PlatformTags::kGetViewSize, [this](const std::string&) {
    return engine::ToJson(wire::ViewSizeResponse{ViewWidth(), ViewHeight()});
  });
  router.SetAsync(wire::PlatformTags::kTestConnection, [this](const std::string& message, AsyncReply reply) {
    // A caller probes with the same text each time: the last good one's reading is kept.
    if (message != _lastProbeText || _lastProbeText.empty()) {
      try {
        _lastProbe = engine::FromJson<wire::TestConnectionRequest>(message);
        _lastProbeText = message;
      } catch (const std::exception& e) {
        engine::Log::Error(std::string("sandbox host: Platform_testConnection: bad request: ") + e.what());
        reply.Send("false");
        return;
      }
    }
    const wire::TestConnectionRequest& request = _lastProbe;
    // The simulated network answers within the caller's time-out, like a real probe that gives up. The
    // wait counts on the run's clock, as the ad networks' latencies do: on the wall clock a headless run,
    // whose clock runs far ahead of it, would see the answer only many seconds of play later.
    double limitMs = std::max(0.0, static_cast<double>(request.time_out) * 1000.0);
    double delayMs = std::min(_options.connectionLatencyMs, limitMs);
    std::string answer = Online() ? "true" : "false";
    if (delayMs <= 0) {
      reply.Send(std::move(answer));
      return;
    }
    // A run that ends first cuts the probe short: it reads as offline.
    async::Runtime::Main().ScheduleAfter(
        delayMs, [reply, answer = std::move(answer)]() mutable { reply.Send(std::move(answer)); },
        [reply] { reply.Send("false"); });
  });
}

}  // namespace host
