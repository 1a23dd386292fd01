/*
 * Keeps handlers in two maps, one per kind, and looks tags up by exact name.
 */
#include "host/MessageRouter.h"

namespace host {

void MessageRouter::SetSync(std::string tag, SyncHandler handler) {
  // Clears both maps, so a tag never stays behind as the other kind.
  Remove(tag);
  _sync[std::move(tag)] = std::move(handler);
}

void MessageRouter::SetAsync(std::string tag, AsyncHandler handler) {
  Remove(tag);
  _async[std::move(tag)] = std::move(handler);
}

void MessageRouter::Remove(std::string_view tag) {
  if (auto it = _sync.find(tag); it != _sync.end()) _sync.erase(it);
  if (auto it = _async.find(tag); it != _async.end()) _async.erase(it);
}

// The pointer holds until this tag is set again or removed.
const MessageRouter::SyncHandler* MessageRouter::FindSync(std::string_view tag) const {
  auto it = _sync.find(tag);
  return it == _sync.end() ? nullptr : &it->second;
}

const MessageRouter::AsyncHandler* MessageRouter::FindAsync(std::string_view tag) const {
  auto it = _async.find(tag);
  return it == _async.end() ? nullptr : &it->second;
}

}  // namespace host
