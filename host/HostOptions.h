#pragma once

#include <optional>
#include <string>

#include "host/ads/AdSandboxSettings.h"

namespace host {

// How the sandbox host presents the "device". Everything has a default, so a plain start needs none.
struct HostOptions {
  // Where the message trace goes; empty writes none.
  std::string tracePath;
  // Whether the connection test finds the network.
  bool online = true;
  // Physical pixels per layout unit. Unset: the window's display (dots per inch over 160, as the phone
  // counts it), or 1 without a window.
  std::optional<float> density;
  // The view in pixels. Unset: the engine's screen (the window's drawable area, or the headless size).
  std::optional<int> viewWidth;
  std::optional<int> viewHeight;
  // Unset: the build's version name; the code defaults to "1".
  std::optional<std::string> versionName;
  std::string versionCode = "1";
  // How long the simulated network takes to answer a connection test, in milliseconds; the answer
  // never comes later than the caller's own time-out.
  double connectionLatencyMs = 20;
  // How the simulated ad networks behave (--ads-sandbox); the defaults fill every request.
  AdSandboxSettings ads;
  // In the window the person closes full-screen ads; otherwise they close by the settings.
  bool interactiveAds = false;
  // Headless: the worker sends only while the main thread waits for it between frames (WaitIdle), so a
  // run's answers, log and trace do not depend on how fast the host's thread is.
  bool steppedWorker = false;
};

}  // namespace host
