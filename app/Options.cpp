/*
 * Turns the argument list into a ParseResult in one pass from left to right. Each flag checks
 * itself and takes its own value, with ParseNumber and ParseBattle turning text into numbers and
 * battles. The first bad argument ends the pass with a message, so a caller must look at the error
 * before using the options. A repeated flag overwrites the earlier one.
 */
#include "app/Options.h"

#include <charconv>

#include "foundation/core/DeveloperBuild.h"

namespace app {
namespace {

// The whole text must be one number. Signs are refused here because from_chars would accept a
// minus for signed types. It skips no spaces, so " 12" fails, and a value too large for T comes
// back as an error code. The end check refuses leftovers: "12x" stops at the x and fails, although
// out already holds 12, so callers must not use out after false.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Pairs the game type with its reward so the command line needs to name only one of them. Usual,
// Invalid and whatever has no case of its own get the Usual reward.
RewardType MatchingReward(GameType type) {
    switch (type) {
        case GameType::Training: return RewardType::Training;
        case GameType::Tutorial: return RewardType::TutorialFirstBattle;
        case GameType::TutorialSecond: return RewardType::TutorialSecondBattle;
        case GameType::Campaign: return RewardType::Campaign;
        default: return RewardType::Usual;
    }
}

}  // namespace

std::optional<BattleChoice> ParseBattle(const std::string& text) {
    const auto colon = text.find(':');
    // Without a colon the position is npos, and substr then takes the whole text as the type name.
    const auto type = EnumFromName<GameType>(text.substr(0, colon), true);
    if (!type) return std::nullopt;
    BattleChoice choice{*type, MatchingReward(*type), 0};
    if (colon != std::string::npos) {
        // Only a campaign may carry a number. "Campaign:3" gives mission 3 and plain "Campaign"
        // keeps 0, but "Training:1" is refused, and so is "Campaign:", since an empty number does
        // not parse.
        if (*type != GameType::Campaign || !ParseNumber(text.substr(colon + 1), choice.mission)) return std::nullopt;
    }
    return choice;
}

// One string literal, so the pointer stays valid for the whole run and is not to be freed. The
// defaults quoted in it are typed by hand: 540x960 repeats the fields of Options and must be
// changed along with them.
const char* Usage() {
    return "usage: atoll [--headless] [--frames N] [--data-dir DIR] [--resources DIR] [--seed N]\n"
           "             [--autoplay [editor]] [--battle TYPE[:MISSION]] [--screenshot FILE] [--screenshot-dir DIR]\n"
           "             [--size WxH] [--help]\n"
           "  --headless       run without a window (the default when no display is available)\n"
           "  --frames N       run N frames, then quit through the quit steps (with --autoplay: at most N)\n"
           "  --data-dir DIR   the persistent data folder (saves and preferences)\n"
           "  --resources DIR  the shipped data folder (default: data/ beside the executable)\n"
           "  --seed N         seed of the random generator (default: a new one from the system, logged)\n"
           "  --autoplay       play as a person would: the way in, then each subsystem's routine, printing\n"
           "                   each step; headless, quit once they have played\n"
           "  --autoplay editor  (developer builds) the way in, then the village editor's routine alone\n"
           "  --battle T[:M]   after the boot open the battle of game type T (Usual, Training, Tutorial,\n"
           "                   TutorialSecond, Campaign, Invalid; M: the campaign mission, 0 by default)\n"
           "  --screenshot F   save the window as a PNG after the last frame (default 60; with --autoplay\n"
           "                   a few frames after the script, or at --frames if sooner), then quit\n"
           "  --screenshot-dir D  the folder of the autoplay's pictures (made if missing); in a window the\n"
           "                   run then quits once the autoplay has played\n"
           "  --size WxH       window size in pixels, or the screen of a headless run (default 540x960)\n"
           "  --help           print this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    // Returns a copy of the result, with the options read before the failure still filled in.
    auto fail = [&](std::string message) {
        r.error = std::move(message);
        return r;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the flag's value and moves the loop index past it, so it is
        // not read again as a flag. Text starting with "--" is left alone: "--frames --headless"
        // reports a missing number instead of swallowing the second flag. An empty argument does
        // count as a value, which is why the folder and file flags also test for empty.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            r.options.headless = true;
        } else if (a == "--autoplay") {
            r.options.autoplay = true;
            // The routine is optional, so a missing value is no error here. A following word
            // without "--" is still taken as the routine, and fails unless it is "editor".
            if (value(v)) {
                if (v != "editor") return fail("--autoplay takes no routine but 'editor'");
                if (!Quenth::DeveloperBuild) return fail("--autoplay editor needs a developer build");
                r.options.autoplayEditor = true;
            }
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after the help flag, so a bad argument later in the line still
            // yields an error.
            r.options.help = true;
        } else if (a == "--frames") {
            long n = 0;
            // ParseNumber has already refused negatives, so the last test is there to turn away 0.
            if (!value(v) || !ParseNumber(v, n) || n <= 0) return fail("--frames needs a whole number above 0");
            r.options.frames = n;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            r.options.dataDir = v;
        } else if (a == "--resources") {
            if (!value(v) || v.empty()) return fail("--resources needs a folder");
            r.options.resources = v;
        } else if (a == "--seed") {
            std::uint64_t n = 0;
            if (!value(v) || !ParseNumber(v, n)) return fail("--seed needs a whole number");
            r.options.seed = n;
        } else if (a == "--battle") {
            if (!value(v)) return fail("--battle needs a game type");
            // An empty result doubles as the failure signal, tested on the next line.
            r.options.battle = ParseBattle(v);
            if (!r.options.battle)
                return fail("--battle needs a game type (Usual, Training, Tutorial, TutorialSecond, Campaign, "
                            "Invalid), and a mission number only after Campaign");
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
            r.options.screenshot = v;
        } else if (a == "--screenshot-dir") {
            if (!value(v) || v.empty()) return fail("--screenshot-dir needs a folder");
            r.options.screenshotDir = v;
        } else if (a == "--size") {
            // A missing value and a value without an x both end as npos, so one test covers both.
            const auto x = value(v) ? v.find('x') : std::string::npos;
            int w = 0, h = 0;
            // The npos test must come first: npos + 1 wraps to 0, and the height would then be
            // read from the start of the text. For "540x960" the x is at 3, giving 540 and 960.
            // "540x960x2" fails because "960x2" has leftovers. Both limits, 64 and 8192, are
            // allowed.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 8192 || h > 8192)
                return fail("--size needs WIDTHxHEIGHT, each 64 to 8192");
            r.options.width = w;
            r.options.height = h;
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    return r;
}

}  // namespace app
