#pragma once

#include <string>
#include <string_view>

#include "wire/JsonText.h"

namespace wire {

// What an asynchronous call sends: where the reply will come back, and the caller's message as a
// JSON string (so quotes and backslashes in it are escaped by the serialiser).
struct CallAsyncRequest {
  std::string callback_tag;
  std::string message;

  template <class V>
  void Fields(V& v) {
    v("callback_tag", callback_tag);
    v("message", message);
  }
};

// The request's text as the serialiser writes it, into `out` (whose capacity is kept). False if a text
// is not UTF-8: the serialiser is then the one to say so.
inline bool WriteCallAsyncRequest(std::string& out, std::string_view callbackTag, std::string_view message) {
  out.assign("{\"callback_tag\":");
  if (!json_text::AppendString(out, callbackTag)) return false;
  out.append(",\"message\":");
  if (!json_text::AppendString(out, message)) return false;
  out.push_back('}');
  return true;
}

// Reads a request of the plain shape (an object of strings, each key once, a non-empty callback tag and
// a message) into `out`; false for anything else, left to the full parser with its reasons.
inline bool ScanCallAsyncRequest(std::string_view text, CallAsyncRequest& out) {
  bool tagSeen = false;
  bool messageSeen = false;
  json_text::StringObjectScanner scanner(text);
  const bool plain = scanner.Scan([&](std::string_view key, std::string_view value) {
    if (key == "callback_tag") {
      if (tagSeen) return false;
      tagSeen = true;
      out.callback_tag.assign(value);
    } else if (key == "message") {
      if (messageSeen) return false;
      messageSeen = true;
      out.message.assign(value);
    } else {
      // Other keys are ignored by the reader, as the document's reader ignores them.
      return true;
    }
    return true;
  });
  return plain && tagSeen && messageSeen && !out.callback_tag.empty();
}

}  // namespace wire
