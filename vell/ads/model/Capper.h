#pragma once

#include <memory>

#include "vell/ads/model/ICapper.h"

namespace Vell::Internal {

// A pause after an event, counted in real time (delays keep running while game time stands still),
// and a lock that holds independently of it.
class Capper : public ICapper {
 public:
  // Seconds; a negative interval counts as none.
  explicit Capper(float interval);

  bool IsCapped() const override { return _flags->capped || _flags->locked; }
  void Cap() override;
  void Lock() override { _flags->locked = true; }
  void Unlock() override { _flags->locked = false; }

  float Interval() const { return _interval; }

 private:
  struct Flags {
    bool capped = false;
    bool locked = false;
  };

  float _interval;
  // Shared with the running wait, which may outlive the capper.
  std::shared_ptr<Flags> _flags = std::make_shared<Flags>();
};

}  // namespace Vell::Internal
