#pragma once

namespace Vell::Internal {

class ICapper {
 public:
  virtual ~ICapper() = default;
  // Capped or locked.
  virtual bool IsCapped() const = 0;
  // Capped for the interval from now.
  virtual void Cap() = 0;
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
};

}  // namespace Vell::Internal
