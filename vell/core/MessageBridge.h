#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "vell/core/IMessageBridge.h"
#include "vell/core/IMessageBridgeImpl.h"

namespace Vell {

// The process's one bridge. Handlers are kept by tag, one per tag; asynchronous calls get a callback
// tag of their own (the tag and a process-wide counter) under which the host's reply comes back.
// Main thread only: events from the host's threads reach CallCpp through the main-thread hand-over.
class MessageBridge : public IMessageBridge {
 public:
  // The default talks to the native host through the native-class seam.
  MessageBridge();
  explicit MessageBridge(std::unique_ptr<Internal::IMessageBridgeImpl> impl);

  void RegisterHandler(Handler handler, const std::string& tag) override;
  std::string Call(const std::string& tag, const std::string& message) override;
  async::Task<std::string> CallAsync(const std::string& tag, const std::string& message) override;

  void DeregisterHandler(const std::string& tag);
  // Null when the tag has none.
  const Handler* FindHandler(const std::string& tag) const;
  // The entry for messages from the host: runs the tag's handler with the message.
  void CallCpp(const std::string& tag, const std::string& message);

 private:
  std::int32_t _callbackCounter = 0;
  // Shared so a handler that deregisters itself while it runs (every asynchronous reply does) is not
  // destroyed under its own feet.
  std::unordered_map<std::string, std::shared_ptr<const Handler>> _handlers;
  std::unique_ptr<Internal::IMessageBridgeImpl> _impl;
};

}  // namespace Vell
