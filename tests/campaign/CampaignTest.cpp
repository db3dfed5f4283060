// The campaign over fixture mission folders: loading once, ordering, chapters, progress and the
// questions the screens and the battle ask of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "campaign/Campaign.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "foundation/campaign/CampaignProgress.h"
#include "tests/support/TestSupport.h"

namespace {

// Each subfolder serves as a resources root of its own, with its missions under Villages/PVE.
const std::filesystem::path kMissions = std::filesystem::path(ATOLL_TEST_DIR) / "fixtures" / "missions";

// Open only creates the runtime; the missions are read at the first question that needs them. All
// runtimes of one test share a data folder, so a saved index can outlive a reopening and each case
// sets its own.
class CampaignTest : public ::testing::Test {
protected:
    void TearDown() override {
        runtime.reset();
        engine::Resources::SetRoot({});
    }
    // A runtime reading the named fixture folder; each runtime loads the missions anew.
    void Open(const std::string& set) {
        // The old runtime is destroyed before the new one is made, so two never exist at once.
        runtime.reset();
        engine::RuntimeOptions options;
        options.dataDir = temp.path();
        options.resourcesDir = kMissions / set;
        runtime = std::make_unique<engine::Runtime>(options);
    }
    // Keeps the list's order, so comparing names also checks sorting.
    static std::vector<std::string> Names(const Campaign::MissionList& missions) {
        std::vector<std::string> names;
        for (const auto& m : missions) names.push_back(m->name);
        return names;
    }

    // Declared before the runtime, so the folder outlives it on destruction.
    atoll_test::TempDir temp{"atoll-campaign"};
    atoll_test::LogCapture log;
    std::unique_ptr<engine::Runtime> runtime;
};

// One row: a mission set, the saved index, and the expected answer to each question.
struct ProgressCase {
    const char* set;
    int lastCompleted;
    int currentChapter;
    bool chapterComplete;
    // Expected true in the rows where the last mission of the whole set is won, and false while a
    // mission is still ahead.
    bool anyMoreChapters;
    // Expected true where the next mission is the last of chapter 0: after mission 3 of five, or
    // at the start of the one-mission set.
    bool bigTitan;
    // False for -1 and 42, as neither is the index of a mission.
    bool lastFound;
};

TEST_F(CampaignTest, ProgressAnswersFollowTheLastMissionWon) {
    // "campaign": chapter 0 holds missions 0-4, chapter 1 missions 5-7.
    const std::vector<ProgressCase> cases{
        {"campaign", -1, 0, false, false, false, false},
        {"campaign", 2, 0, false, false, false, true},
        {"campaign", 3, 0, false, false, true, true},   // the fifth, last of chapter 0, is next
        {"campaign", 4, 1, true, false, false, true},   // chapter 0 closed, chapter 1 present
        {"campaign", 5, 1, false, false, false, true},
        {"campaign", 7, 1, false, true, false, true},   // everything won
        {"campaign", 42, 0, false, false, false, false}, // an index naming no mission: nothing won
        {"single", -1, 0, false, false, true, false},    // a one-mission chapter 0 with nothing won
        {"single", 0, 0, true, true, false, true},       // position min(0, -1) + 1 = 0
    };
    for (const ProgressCase& c : cases) {
        Open(c.set);
        Campaign::SetLastCompletedCampaignIndex(c.lastCompleted);
        const std::string where = std::string(c.set) + " last " + std::to_string(c.lastCompleted);
        EXPECT_EQ(Campaign::GetCurrentChapterIndex(), c.currentChapter) << where;
        EXPECT_EQ(Campaign::IsChapterComplete(), c.chapterComplete) << where;
        EXPECT_EQ(Campaign::AnyMoreChapters(), c.anyMoreChapters) << where;
        EXPECT_EQ(Campaign::CurrentCampaignHasBigTitan(), c.bigTitan) << where;
        EXPECT_EQ(static_cast<bool>(Campaign::LastCompletedCampaign()), c.lastFound) << where;
    }
    // Checked after the loop, so it covers every row: even the unknown index 42 is answered
    // without an error.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(CampaignTest, MissionsAreSortedAndGroupedAndLookedUpByIndex) {
    Open("campaign");
    EXPECT_EQ(Campaign::SortedVillagesData().size(), 8u);
    EXPECT_EQ(Names(Campaign::GetChapter(1)), (std::vector<std::string>{"Mission 5", "Mission 6", "Mission 7"}));
    // A chapter number outside the range gives an empty list, not an error.
    EXPECT_TRUE(Campaign::GetChapter(2).empty());
    EXPECT_TRUE(Campaign::GetChapter(-1).empty());
    // Fatal, because the next line dereferences the result.
    ASSERT_TRUE(Campaign::GetMap(6));
    EXPECT_EQ(Campaign::GetMap(6)->name, "Mission 6");
    EXPECT_FALSE(Campaign::GetMap(8));
    EXPECT_FALSE(Campaign::GetMap(-1));
    // The lists are copies: changing one changes nothing for the next reader.
    Campaign::MissionList copy = Campaign::VillagesData();
    // Emptying the returned list must leave the stored one whole, as the count below shows.
    copy.clear();
    EXPECT_EQ(Campaign::VillagesData().size(), 8u);
}

TEST_F(CampaignTest, EqualIndexesKeepFileOrderAndTheFirstLoadedOneIsLookedUp) {
    Open("duplicates");  // files a (1), b (0), c (1), d (2, chapter 1)
    // The unsorted list keeps load order.
    EXPECT_EQ(Names(Campaign::VillagesData()), (std::vector<std::string>{"File a", "File b", "File c", "File d"}));
    // The sort is stable: b has index 0 and comes first, then a and c, both 1, stay in file order,
    // and d follows with 2.
    EXPECT_EQ(Names(Campaign::SortedVillagesData()),
              (std::vector<std::string>{"File b", "File a", "File c", "File d"}));
    EXPECT_EQ(Names(Campaign::GetChapter(0)), (std::vector<std::string>{"File b", "File a", "File c"}));
    EXPECT_EQ(Campaign::GetMap(1)->name, "File a");
    // Several questions were asked, yet the shared index is reported once, at loading.
    EXPECT_EQ(log.Of(engine::LogType::Error),
              (std::vector<std::string>{"[Campaign] Two or more villages share the same index."}));
}

TEST_F(CampaignTest, WithoutMissionsEveryAnswerIsTheEmptyOneAndOneErrorIsLogged) {
    Open("none");
    Campaign::SetLastCompletedCampaignIndex(-1);
    EXPECT_EQ(Campaign::GetCurrentChapterIndex(), 0);
    EXPECT_TRUE(Campaign::GetChapter(0).empty());
    EXPECT_FALSE(Campaign::IsChapterComplete());
    EXPECT_FALSE(Campaign::AnyMoreChapters());
    EXPECT_FALSE(Campaign::CurrentCampaignHasBigTitan());
    EXPECT_TRUE(Campaign::SortedVillagesData().empty());
    // The whole log is compared, so the many questions above may add no second error.
    EXPECT_EQ(log.Of(engine::LogType::Error),
              (std::vector<std::string>{"[Campaign] No mission was found in Villages/PVE/"}));
}

TEST_F(CampaignTest, BadFilesAreSkippedByNameAndTheRestLoadsOnce) {
    Open("bad");
    // A file with odd contents can still yield a mission; only files that cannot be used are left
    // out.
    EXPECT_EQ(Names(Campaign::SortedVillagesData()),
              (std::vector<std::string>{"Good", "Good too", "Odd members", "Out of range", "Empty squad"}));
    const auto errors = log.Of(engine::LogType::Error);
    // Looks for a part of a line, so a message may carry further detail after the text given.
    auto mentions = [&](const std::string& text) {
        for (const auto& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("[Campaign] The mission file Villages/PVE/1 was skipped: not valid JSON"));
    EXPECT_TRUE(mentions("[Campaign] The mission file Villages/PVE/5 was skipped"));

    // Loaded once: another folder changes nothing until the next runtime.
    log.lines.clear();
    // The root moves under a running runtime. The five missions already held stay, and the empty
    // log shows that no file was read again.
    engine::Resources::SetRoot(kMissions / "single");
    EXPECT_EQ(Campaign::SortedVillagesData().size(), 5u);
    EXPECT_TRUE(log.lines.empty());
    // A new runtime drops what was loaded, so the one mission of "single" appears.
    Open("single");
    EXPECT_EQ(Campaign::SortedVillagesData().size(), 1u);
}

TEST_F(CampaignTest, LoadingWritesNeitherTheMissionsNorTheSavedIndex) {
    const std::filesystem::path file = kMissions / "bad" / "Villages" / "PVE" / "3.txt";
    // Time stamp and contents are both kept: a rewrite with equal bytes would show in the stamp
    // alone.
    const auto stamp = std::filesystem::last_write_time(file);
    std::ifstream in(file);
    std::stringstream before;
    before << in.rdbuf();

    Open("bad");
    // The key is removed first so that a default written during loading would be noticed.
    engine::PlayerPrefs::DeleteKey(CampaignProgress::LastCompletedCampaignKey);
    Campaign::TryLoadMaps();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(CampaignProgress::LastCompletedCampaignKey));
    EXPECT_EQ(std::filesystem::last_write_time(file), stamp);
    std::ifstream again(file);
    std::stringstream after;
    after << again.rdbuf();
    EXPECT_EQ(after.str(), before.str());
}

TEST_F(CampaignTest, TheSavedIndexLoadsNoMissionAndEverySetIsAnnounced) {
    Open("bad");
    int raised = 0;
    // The handler refers to a local counter, so nothing may raise the event after this test's body
    // ends.
    Campaign::OnLastCompletedCampaignIndexChange().Add([&raised] { ++raised; });
    Campaign::SetLastCompletedCampaignIndex(3);
    Campaign::SetLastCompletedCampaignIndex(3);  // the same value is stored and raised again
    EXPECT_EQ(raised, 2);
    // The value is read back three ways, through Campaign, the stored key and CampaignProgress,
    // which must agree.
    EXPECT_EQ(Campaign::LastCompletedCampaignIndex(), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CampaignProgress::LastCompletedCampaignKey), 3);
    EXPECT_EQ(CampaignProgress::LastCompletedCampaignIndex().Value(), 3);
    // No mission was read: the bad files have said nothing yet.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    // This is the first call that needs a mission, so it triggers the load, and with it the errors
    // about the bad files.
    EXPECT_EQ(Campaign::LastCompletedCampaign()->name, "Out of range");
    EXPECT_GT(log.Count(engine::LogType::Error), 0);
}

}  // namespace
