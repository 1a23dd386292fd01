#include "vell/core/PlatformImplNative.h"

#include <charconv>
#include <cmath>

#include "engine/json/JsonRecord.h"
#include "vell/core/FormatException.h"
#include "vell/core/IMessageBridge.h"
#include "vell/core/Utils.h"
#include "wire/PlatformTags.h"
#include "wire/TestConnectionRequest.h"
#include "wire/ViewSizeResponse.h"

namespace Vell::Internal {

namespace {
// A value parameter, not `this`: the task may outlive whoever asked.
async::Task<bool> AwaitConnectionReply(async::Task<std::string> reply) {
  // Suspends here until the bridge delivers the host's reply.
  auto text = co_await reply;
  co_return Utils::ToBool(text);
}
}  // namespace

PlatformImplNative::PlatformImplNative(std::shared_ptr<IMessageBridge> bridge) : _bridge(std::move(bridge)) {}

std::string PlatformImplNative::GetVersionName() { return _bridge->Call(wire::PlatformTags::kGetVersionName, ""); }

std::string PlatformImplNative::GetVersionCode() { return _bridge->Call(wire::PlatformTags::kGetVersionCode, ""); }

float PlatformImplNative::GetDensity() { return ParseDensity(_bridge->Call(wire::PlatformTags::kGetDensity, "")); }

float PlatformImplNative::ParseDensity(const std::string& text) {
  // from_chars never consults the locale, so "2.75" reads the same under a comma-decimal language.
  std::string_view view(text);
  while (!view.empty() && (view.front() == ' ' || view.front() == '\t')) view.remove_prefix(1);
  while (!view.empty() && (view.back() == ' ' || view.back() == '\t')) view.remove_suffix(1);
  // from_chars accepts a leading minus but no plus, so one plus is skipped by hand: " +2.75 " is
  // trimmed to "2.75" and gives 2.75.
  if (!view.empty() && view.front() == '+') view.remove_prefix(1);
  float value = 0;
  auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value, std::chars_format::general);
  // The whole text must be used up: "2,75" stops at the comma after reading 2, and "2.75x" stops
  // at the x, so both are rejected.
  if (view.empty() || error != std::errc() || end != view.data() + view.size()) {
    throw FormatException("The density reply \"" + text + "\" is not a decimal number.");
  }
  // from_chars also reads "nan" and "inf"; none of these can scale a layout.
  if (!std::isfinite(value) || value <= 0) {
    throw FormatException("The density reply \"" + text + "\" is not a finite number above 0.");
  }
  return value;
}

std::pair<std::int32_t, std::int32_t> PlatformImplNative::GetViewSize() {
  auto response = engine::FromJson<wire::ViewSizeResponse>(_bridge->Call(wire::PlatformTags::kGetViewSize, ""));
  return {response.width, response.height};
}

async::Task<bool> PlatformImplNative::TestConnection(const std::string& hostName, float timeOut) {
  // Every probe of one ad asks the same host within the same time: its text is written once.
  if (_probeText.empty() || _probeHost != hostName || _probeTimeOut != timeOut) {
    _probeText = engine::ToJson(wire::TestConnectionRequest{hostName, timeOut});
    _probeHost = hostName;
    _probeTimeOut = timeOut;
  }
  static const std::string kTag = wire::PlatformTags::kTestConnection;
  return AwaitConnectionReply(_bridge->CallAsync(kTag, _probeText));
}

}  // namespace Vell::Internal
