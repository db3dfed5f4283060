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
    std::optional<long> frames;
    std::optional<std::string> dataDir;
    std::optional<std::string> resources;
    std::optional<std::uint64_t> seed;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
const char* Usage();

}  // namespace app
