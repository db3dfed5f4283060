#pragma once
// A display for window tests: the one named by DISPLAY when SDL can use it, otherwise a private
// Xvfb started for this process (and stopped at exit). Software GL throughout, so pictures
// are the same on every machine.
#include <string>

namespace atoll_test {

// False when no X server can be had; the caller skips.
bool EnsureDisplay();

}  // namespace atoll_test
