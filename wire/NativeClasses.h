#pragma once

namespace wire {

// The native classes the library reaches through the engine's native-class seam, and their members.
// The host registers exactly these; the library looks up exactly these.
struct NativeClasses {
  static constexpr const char* kPlayer = "com.unity3d.player.UnityPlayer";
  static constexpr const char* kPlayerCurrentActivity = "currentActivity";

  static constexpr const char* kPluginManager = "com.vell.internal.UnityPluginManager";
  static constexpr const char* kSetActivity = "setActivity";
  static constexpr const char* kInitializePlugins = "initializePlugins";
  static constexpr const char* kAddPlugin = "addPlugin";

  static constexpr const char* kMessageBridge = "com.vell.internal.UnityMessageBridge";
  static constexpr const char* kMessageBridgeCallback = "com.vell.internal.UnityMessageBridge$Callback";
  static constexpr const char* kInitialize = "initialize";
  static constexpr const char* kCall = "call";
  static constexpr const char* kCallCpp = "callCpp";

  static constexpr const char* kThread = "com.vell.internal.UnityThread";
  static constexpr const char* kThreadCallback = "com.vell.internal.UnityThread$Callback";
  static constexpr const char* kRunOnMainThreadCallback = "runOnMainThreadCallback";
  static constexpr const char* kRunOnMainThreadDelayedCallback = "runOnMainThreadDelayedCallback";
};

}  // namespace wire
