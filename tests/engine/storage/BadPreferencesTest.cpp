// Preference files and data folders made by hand to hurt: nesting past any real file, numbers
// past the float range, temporaries of writes that were killed. Each shows what the player keeps.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/storage/Files.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/engine/storage/StorageFixture.h"

using engine::Files;
using engine::PlayerPrefs;

namespace {

class BadPreferencesTest : public atoll_test::StorageFixture {
protected:
    void Write(const std::filesystem::path& file, const std::string& text) const {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    bool MovedAside() const {
        for (const auto& name : Entries(Dir()))
            if (name.rfind("prefs.json.corrupt-", 0) == 0) return true;
        return false;
    }
};

std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

}  // namespace

TEST_F(BadPreferencesTest, AFileEitherKeepsItsGoodEntriesOrIsKeptAsideWhole) {
    struct Case {
        const char* name;
        std::string text;
        bool refused;     // moved aside: every preference at its default
        int gems;         // what "gems" reads
        float volume;     // what "volume" reads (default 0.5)
    };
    const Case cases[] = {
        {"a value 100,000 levels deep", "{\"int\": {\"gems\": 7, \"deep\": " + Nested(100'000) + "}}", true, -1, 0.5f},
        {"a value 129 levels deep", "{\"int\": {\"gems\": 7, \"deep\": " + Nested(129) + "}}", true, -1, 0.5f},
        {"a value 100 levels deep", "{\"int\": {\"gems\": 7, \"deep\": " + Nested(100) + "}}", false, 7, 0.5f},
        {"a float past the float range", "{\"int\": {\"gems\": 7}, \"float\": {\"volume\": 1e39}}", false, 7, 0.5f},
        {"a float that fits", "{\"int\": {\"gems\": 7}, \"float\": {\"volume\": 0.25}}", false, 7, 0.25f},
        {"an int past the int range", "{\"int\": {\"gems\": 99999999999}}", false, -1, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& name : Entries(Dir())) std::filesystem::remove(Dir() / name);
        PlayerPrefs::DiscardUnsaved();
        warnings_.clear();
        Write(Dir() / "prefs.json", c.text);
        EXPECT_EQ(PlayerPrefs::GetInt("gems", -1), c.gems);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume", 0.5f), c.volume);
        EXPECT_EQ(MovedAside(), c.refused);
        for (const auto& w : warnings_) EXPECT_LT(w.size(), 300u) << "log lines quote a short prefix only";
        // What the next save writes reads back, with nothing lost to null.
        PlayerPrefs::SetString("touched", "yes");
        PlayerPrefs::Save();
        PlayerPrefs::DiscardUnsaved();
        EXPECT_EQ(PlayerPrefs::GetInt("gems", -1), c.gems);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume", 0.5f), c.volume);
    }
}

TEST_F(BadPreferencesTest, NoValueIsWrittenThatWouldComeBackAsNull) {
    PlayerPrefs::SetFloat("volume", 0.75f);
    for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        PlayerPrefs::SetFloat("volume", bad);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    }
    EXPECT_EQ(warnings_.size(), 3u);
    PlayerPrefs::Save();
    PlayerPrefs::DiscardUnsaved();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
}

TEST_F(BadPreferencesTest, TemporariesOfInterruptedWritesAreSweptAtStart) {
    // pid 999999999 is past any pid the system hands out; pid 1 is always running.
    const std::string own = std::to_string(::getpid());
    struct Case {
        std::filesystem::path file;
        bool swept;
    };
    const Case cases[] = {
        {Dir() / ".prefs.json.tmp-999999999-3", true},
        {Dir() / "SaveStates" / "before" / ".AllCards.bson.tmp-999999999-0", true},
        {Dir() / (".Village.bson.tmp-" + own + "-12"), true},
        {Dir() / ".prefs.json.tmp-1-4", false},  // another game's write in progress
        {Dir() / ".notes.tmp-draft", false},     // not one of ours
        {Dir() / "prefs.json.tmp-999999999-3", false},
        {Dir() / "AllCards.bson", false},
    };
    for (const Case& c : cases) Write(c.file, "partial");
    {
        engine::RuntimeOptions options;
        options.dataDir = Dir();
        engine::Runtime runtime(options);  // the start of a run
    }
    for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(c.file), !c.swept) << c.file;
}
