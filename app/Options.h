#pragma once
// The atoll command line. Parsing never touches the disk, so a bad flag writes nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/enums/GameType.h"
#include "foundation/enums/RewardType.h"

namespace app {

// The battle a launch opens after the boot, in place of the home scene.
struct BattleChoice {
    GameType gameType = GameType::Usual;
    RewardType rewardType = RewardType::Usual;
    int mission = 0;  // the campaign mission's index
};

struct Options {
    bool headless = false;
    bool help = false;
    bool autoplay = false;  // scripted taps of the way in; without it a headless run only waits
    bool autoplayEditor = false;  // --autoplay editor: the way in, then the village editor's routine alone
    std::optional<long> frames;
    std::optional<std::string> dataDir;
    std::optional<std::string> resources;
    std::optional<std::uint64_t> seed;  // none: the operating system's, logged
    std::optional<BattleChoice> battle;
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
// "Usual", "Campaign:3": a game type's name, and for a campaign the mission's index (0 unless
// given). None for anything else.
std::optional<BattleChoice> ParseBattle(const std::string& text);
const char* Usage();

}  // namespace app
