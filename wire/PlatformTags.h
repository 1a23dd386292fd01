#pragma once

namespace wire {

// The platform utilities' bridge tags.
struct PlatformTags {
  static constexpr const char* kGetVersionName = "Platform_getVersionName";
  static constexpr const char* kGetVersionCode = "Platform_getVersionCode";
  static constexpr const char* kGetDensity = "Platform_getDensity";
  static constexpr const char* kGetViewSize = "Platform_getViewSize";
  // Asynchronous; carries a TestConnectionRequest.
  static constexpr const char* kTestConnection = "Platform_testConnection";
};

}  // namespace wire
