#pragma once
// The atoll command line. Parsing never touches the disk, so a bad flag writes nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    bool autoplay = false;  // scripted taps of the way in; without it a headless run only waits
    std::optional<long> frames;
    std::optional<std::string> dataDir;
    std::optional<std::string> resources;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> screenshot;  // PNG written after the last frame; needs a window
    std::optional<std::string> screenshotDir;  // where the autoplay's pictures go; needs a window
    int width = 540;                        // window size, a portrait phone's by default
    int height = 960;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
const char* Usage();

}  // namespace app
