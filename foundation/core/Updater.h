#pragma once
// Runs an action after a delay of scaled game time, on the persistent Routiner, so the delay
// goes on across scene changes. Actions hold scene objects through Ref and check them.
#include <functional>

namespace Quenth {

class Updater {
public:
    // At least one frame later, even for a delay of 0; an empty action is skipped.
    static void DoDelayed(std::function<void()> action, float delay);
};

}  // namespace Quenth
