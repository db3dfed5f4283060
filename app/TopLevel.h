#pragma once
// The last error boundary of a run: whatever still reaches the top of the frame loop is logged,
// the run ends as a quit does (OnApplicationQuit, quitting listeners, preferences written), and
// the process reports failure.
#include <exception>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/PlayerPrefs.h"

namespace app {

template <class Run>
int RunToTheEnd(engine::Runtime& runtime, Run&& run) noexcept {
    try {
        return run();
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
        engine::Debug::LogError("[Atoll] an error ended the run; what is pending is saved before quitting");
    }
    try {
        runtime.Quit();
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
    }
    try {
        engine::PlayerPrefs::Save();  // in case the quit steps stopped before it
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
    }
    return 1;
}

}  // namespace app
