// Hostile lesson files: each one loads or is refused with a reason, quickly, and nothing else
// happens (the sanitizer build checks the "nothing else").
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/TestSupport.h"
#include "tutorial/ScenarioReader.h"
#include "tutorial/TutorialScenario.h"

using Tutorial::Scenario::ScenarioReader;

namespace atoll_test {
namespace {

// Generous where the build is slowed down, so that only runaway costs fail there.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr double kLimitMs = 50.0;
#else
// Ten times the release limit, used when NDEBUG is not set or when the address sanitizer is
// compiled in.
constexpr double kLimitMs = 500.0;
#endif

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error, so callers have to check what they got.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The fixtures and every shipped lesson.
std::vector<std::string> Seeds() {
    std::vector<std::string> seeds;
    for (const auto& folder : {std::filesystem::path(ATOLL_TEST_DIR) / "fixtures",
                               std::filesystem::path(ATOLL_SOURCE_DIR) / "data" / "Tutorial" / "Scenaries"}) {
        // The overload with an error code does not throw, so a folder that does not exist is
        // skipped.
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file()) seeds.push_back(ReadAll(entry.path()));
    }
    // The order follows the directory listing, which the standard leaves open. A new file can
    // therefore pair a mutation number with another seed.
    return seeds;
}

// Googletest builds a new fixture for each test, so the counters start at zero every time.
class ScenarioReaderFuzz : public ::testing::Test {
protected:
    // Reads one text; either a lesson or a refusal with a place and a reason.
    void Check(const std::string& text, const std::string& label) {
        // A steady clock cannot jump when the system time is set, and only the call to Read is
        // timed.
        const auto start = std::chrono::steady_clock::now();
        ScenarioReader::Result r = ScenarioReader::Read(text, options);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, ms);
        ++checked;
        // A result is one of two things: a lesson with at least one step and no reason, or no
        // lesson but both a place and a reason.
        if (r.scenario) {
            ++loaded;
            EXPECT_TRUE(r.why.empty()) << label;
            EXPECT_FALSE(r.scenario->Steps.empty()) << label;
        } else {
            EXPECT_FALSE(r.why.empty()) << label;
            EXPECT_FALSE(r.where.empty()) << label;
        }
        EXPECT_LT(ms, kLimitMs) << label;
    }
    // Puts the slowest reading into the test report, so that a creeping cost shows before it
    // reaches the limit.
    void TearDown() override { RecordProperty("slowest_ms", std::to_string(slowest)); }

    // Two scene names count as existing; a lesson that names another one is refused, which Check
    // accepts as well.
    ScenarioReader::Options options = [] {
        ScenarioReader::Options o;
        o.sceneExists = [](const std::string& name) { return name == "StartScene" || name == "Game"; };
        return o;
    }();
    double slowest = 0.0;
    int checked = 0;
    int loaded = 0;
};

TEST_F(ScenarioReaderFuzz, EveryPrefixOfAFileLoadsOrIsRefused) {
    // White space at the end is cut off next, because a prefix that lacks just the last newline
    // would load too and the count of one would fail.
    std::string text = ReadAll(std::filesystem::path(ATOLL_TEST_DIR) / "fixtures" / "EveryKey.json");
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    ASSERT_GT(text.size(), 1000u);
    // Starts with the empty text and includes n = size, the whole file.
    for (std::size_t n = 0; n <= text.size(); ++n) Check(text.substr(0, n), "prefix " + std::to_string(n));
    EXPECT_EQ(loaded, 1) << "only the whole file is a lesson";
}

TEST_F(ScenarioReaderFuzz, SeededByteMutationsLoadOrAreRefused) {
    const std::vector<std::string> seeds = Seeds();
    ASSERT_FALSE(seeds.empty());
    // A fixed seed, and plain remainders instead of the library's distributions, whose results may
    // differ between implementations, keep the edits repeatable.
    std::mt19937 random(20261227);
    const char interesting[] = "{}[]\":,0123456789-.eEtrufalsn\\ \x00\xff\xc3";
    for (int i = 0; i < 20000; ++i) {
        std::string text = seeds[static_cast<std::size_t>(i) % seeds.size()];
        const int edits = 1 + static_cast<int>(random() % 4);
        // Stops once an erase has emptied the text, as the remainder by its size would then divide
        // by zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = random() % text.size();
            // The list contains a zero byte, so its length comes from sizeof, less the terminator;
            // strlen would stop too early.
            const char byte = random() % 2 ? interesting[random() % (sizeof interesting - 1)] : static_cast<char>(random() % 256);
            switch (random() % 4) {
                case 0: text[at] = byte; break;
                case 1: text.erase(at, 1); break;
                case 2: text.insert(at, 1, byte); break;
                // Doubles up to 63 bytes in place: "abcd" at 1 with length 2 becomes "abcbcd".
                default: text.insert(at, text.substr(at, random() % 64)); break;
            }
        }
        Check(text, "mutation " + std::to_string(i));
    }
    EXPECT_EQ(checked, 20000);
}

TEST_F(ScenarioReaderFuzz, DeepBracketsAndAHugeStringAreRefusedQuickly) {
    Check(std::string(100000, '[') + std::string(100000, ']'), "100,000 brackets");
    // The lesson in front is complete, so this one is refused for what follows it.
    Check(R"({"Id": "L", "Steps": [{"Wait": {"Seconds": 1}}]})" + std::string(100000, '{'), "brackets after a lesson");
    Check(R"({"Id": ")" + std::string(1024 * 1024, 'x') + R"(", "Steps": [{}]})", "a 1 MB id");
    EXPECT_EQ(loaded, 0);
}

TEST_F(ScenarioReaderFuzz, ARefusedFileIsNamedInTheLog) {
    LogCapture log;
    for (const char* text : {"", "\xff\xfe", "{\"Id\": \"\\ud800\", \"Steps\": [{}]}", "{\"Id\": \"a\", \"Steps\": [{}]}"}) {
        const auto scenario = ScenarioReader::ReadFile("Hostile", text, options);
        if (!scenario) {
            ASSERT_FALSE(log.Of(engine::LogType::Error).empty());
            // rfind with position 0 can match only at the start, so this tests for a prefix.
            EXPECT_EQ(log.Of(engine::LogType::Error).back().rfind("scenario file Hostile refused: ", 0), 0u);
        }
    }
    // Three of the four texts are refused, with one error each; the last is a proper lesson and
    // logs none.
    EXPECT_EQ(log.Of(engine::LogType::Error).size(), 3u);
}

}  // namespace
}  // namespace atoll_test
