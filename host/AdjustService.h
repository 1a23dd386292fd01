#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "wire/AdjustInitializeRequest.h"

namespace host {

class MessageRouter;
class SecretMask;

// Stands in for the attribution SDK: takes its start-up configuration and remembers it. The token is
// a secret of the game: it is added to the host's mask and never written anywhere in clear.
class AdjustService {
 public:
  using Configuration = wire::AdjustInitializeRequest;

  explicit AdjustService(std::shared_ptr<SecretMask> mask);

  void Install(MessageRouter& router);

  // The last configuration received, if any.
  std::optional<Configuration> Received() const;
  int InitializeCount() const;

 private:
  std::string Initialize(const std::string& message);

  std::shared_ptr<SecretMask> _mask;
  mutable std::mutex _lock;
  std::optional<Configuration> _received;
  int _initializeCount = 0;
};

}  // namespace host
