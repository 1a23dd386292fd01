#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/native/NativeObject.h"

namespace host {

// The phone's vibrator as the activity's getSystemService("vibrator") hands it out: records every
// vibrate(ms) and cancel() so tests and people can see what the game asked for.
class VibratorService : public engine::NativeObject {
 public:
  struct Request {
    enum Kind { kVibrate, kCancel } kind;
    std::int64_t milliseconds;  // 0 for cancel
    bool operator==(const Request&) const = default;
  };

  VibratorService();

  std::vector<Request> Requests() const;

 private:
  void Record(Request request);

  mutable std::mutex _lock;
  std::vector<Request> _requests;
};

}  // namespace host
