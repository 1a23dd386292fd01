#pragma once

namespace Vell::Internal {

// The platform's end of the main-thread callbacks; it only needs to exist once set up.
class IThreadImpl {
 public:
  virtual ~IThreadImpl() = default;
};

}  // namespace Vell::Internal
