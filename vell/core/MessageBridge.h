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
  using HandlerMap = std::unordered_map<std::string, std::shared_ptr<const Handler>>;

  // A reply's callback tag leaves the map; its node is kept for the next asynchronous call.
  void ReleaseCallbackTag(const std::string& callbackTag);

  std::int32_t _callbackCounter = 0;
  // Shared so a handler that deregisters itself while it runs (every asynchronous reply does) is not
  // destroyed under its own feet.
  HandlerMap _handlers;
  std::unique_ptr<Internal::IMessageBridgeImpl> _impl;
  // What every asynchronous call writes, kept with its capacity: the next call's callback tag is written
  // into the node the last reply left (key and all), and its request into the kept text, unless a call
  // made while the host handles this one (an answer sent at once) is using that text.
  HandlerMap::node_type _spareNode;
  std::string _callbackTag;
  std::string _request;
  bool _requestInUse = false;
};

}  // namespace Vell
