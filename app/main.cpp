// The game executable: parses the command line, boots the first scene and runs the frame loop,
// headless with a fixed step (or, later, in a window where a display is available).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Options.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
// A headless run without --frames stops after a minute of game time, so scripts always end.
constexpr long kDefaultHeadlessFrames = 3600;

int RunHeadless(const app::Options& o) {
    engine::RuntimeOptions ro;
    if (o.dataDir) ro.dataDir = *o.dataDir;
    if (o.resources) ro.resourcesDir = *o.resources;
    ro.seed = o.seed;
    ro.headless = true;
    engine::Runtime runtime(ro);
    content::RegisterScenes(runtime.world());
    engine::Debug::Log("[Atoll] headless run, first scene \"{0}\"", content::FirstScene());
    if (!runtime.Boot(content::FirstScene())) return 1;
    long frames = o.frames.value_or(kDefaultHeadlessFrames);
    for (long i = 0; i < frames && !runtime.hasQuit(); ++i) runtime.Step(kStep);
    runtime.Quit();
    engine::Debug::Log("[Atoll] quit after {0} frames", frames);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "atoll: %s\n%s", parsed.error.c_str(), app::Usage());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    return RunHeadless(parsed.options);
}
