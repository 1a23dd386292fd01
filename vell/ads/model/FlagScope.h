#pragma once

namespace Vell::Internal {

// Clears a busy flag when the operation that set it ends, even by an error, so one failed request
// does not leave an ad unit busy for ever.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : _flag(&flag) { *_flag = true; }
  ~FlagScope() { *_flag = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool* _flag;
};

}  // namespace Vell::Internal
