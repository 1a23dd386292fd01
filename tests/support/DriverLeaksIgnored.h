#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace testsupport {

#if defined(__SANITIZE_ADDRESS__)
// The video and GL drivers SDL loads keep allocations past SDL_Quit and unload themselves, so the leak
// checker can only report them as unknown modules; what the test itself allocates is still checked.
struct DriverLeaksIgnored {
  DriverLeaksIgnored() { __lsan_disable(); }
  ~DriverLeaksIgnored() { __lsan_enable(); }
};
#else
struct DriverLeaksIgnored {
  DriverLeaksIgnored() {}  // user-provided, so a scope guard of it is not an unused variable
};
#endif

// Off-screen unless a display (a real one or Xvfb) is there to use.
void UseOffscreenVideoWithoutADisplay();

}  // namespace testsupport
