// The reward record between a battle's end and its payment: each currency is paid exactly once
// whenever the game dies, and a record left behind is paid at the next boot.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

#include "engine/storage/Files.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/profile/PendingReward.h"
#include "foundation/profile/PendingRewardPayer.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/values/SmartValuesHandler.h"
#include "tests/foundation/profile/ProfileFixture.h"

namespace {

using profile_test::ProfileFixture;
using ::testing::HasSubstr;

// All seven amounts differ, so a mix-up between currencies shows in the totals. The negative one
// makes sure a loss is paid like a gain.
constexpr PendingReward::Amounts Reward{11, 22, 33, 44, 5, 66, -8};

class PendingRewardTest : public ProfileFixture {
protected:
    std::shared_ptr<PlayerData> Profile() {
        auto profile = std::make_shared<PlayerData>();
        EXPECT_TRUE(Scriptables::Register({profile}));
        return profile;
    }
    // Boards, Logs, Treasures, Coins, Gems, Xp, Elo: the payment order.
    static std::array<int, 7> Values(PlayerData& p) {
        // This order has to match InOrder, because Plus adds the two by index.
        return {p.Boards().Value(), p.Logs().Value(), p.Treasures().Value(), p.Coins().Value(),
                p.Gems().Value(),   p.Xp().Value(),   p.Elo().Value()};
    }
    static std::array<int, 7> Plus(std::array<int, 7> values, const PendingReward::Amounts& amounts) {
        const auto add = amounts.InOrder();
        for (int i = 0; i < 7; ++i) values[i] += add[i];
        return values;
    }
    // Reads the file itself, so it shows what has been flushed and not what the preferences hold
    // in memory. A missing file reads as an empty string.
    std::string PrefsOnDisk() const { return engine::Files::ReadAllText((dataDir / "prefs.json").string()).value_or(""); }
    // A new run on a folder holding only that preferences file: the boot object pays what is due.
    std::array<int, 7> BootWith(const std::string& prefs, atoll_test::TempDir& folder) {
        // The registry, the configs and the old runtime go first, so the new profile cannot pick
        // up values from the previous run. The file is written before the new Runtime exists, so
        // the run finds it from the start.
        Scriptables::Forget();
        Configs::Reset();
        runtime.reset();
        engine::Files::WriteAllText((folder.path() / "prefs.json").string(), prefs);
        engine::RuntimeOptions options;
        options.dataDir = folder.path();
        options.resourcesDir = std::filesystem::path(ATOLL_TEST_DIR) / "profile" / "fixtures";
        runtime = std::make_unique<engine::Runtime>(options);
        auto profile = std::make_shared<PlayerData>();
        runtime->world().RegisterScene("Boot", [](engine::Scene&) {
            engine::GameObject::Create("Boot").AddComponent<PendingRewardPayer>();
        });
        // The profile must be registered before the scene boots, since the payer in that scene
        // needs one to pay into.
        EXPECT_TRUE(Scriptables::Register({profile}));
        runtime->Boot("Boot");
        // One frame is all the payer gets; the record must be gone after it.
        runtime->Step(1.0f / 60.0f);
        EXPECT_FALSE(PendingReward::IsPending());
        return Values(*profile);
    }
};

TEST_F(PendingRewardTest, PaysEveryCurrencyOnceInOrderAndRemovesTheRecord) {
    auto profile = Profile();
    const auto before = Values(*profile);
    std::vector<std::string> order;
    // Listeners are attached in the reverse of the payment order, so the recorded order can only
    // come from the payments.
    for (auto* value : {&profile->Elo(), &profile->Xp(), &profile->Gems(), &profile->Coins(), &profile->Treasures(),
                        &profile->Logs(), &profile->Boards()})
        value->OnValueUpdate.Add([&order, value](int) { order.push_back(value->Name()); });

    PendingReward::Store(*profile, Reward);
    EXPECT_THAT(PrefsOnDisk(), HasSubstr(PendingReward::AmountsKey));  // flushed at once
    ASSERT_TRUE(PendingReward::Pay(*profile));
    EXPECT_EQ(Values(*profile), Plus(before, Reward));
    EXPECT_THAT(order, ::testing::ElementsAre("Boards", "Logs", "Treasures", "Coins", "Gems", "Xp", "Elo"));
    EXPECT_FALSE(PendingReward::IsPending());
    EXPECT_THAT(PrefsOnDisk(), ::testing::Not(HasSubstr(PendingReward::AmountsKey)));
    // A second call finds no record, returns false and adds nothing.
    EXPECT_FALSE(PendingReward::Pay(*profile));
    EXPECT_EQ(Values(*profile), Plus(before, Reward));
}

// The preferences file as a kill would leave it after 0 to 7 of the writes: the next boot pays
// the rest, so every currency is paid exactly once.
TEST_F(PendingRewardTest, AKillAfterAnyWriteLeavesEachCurrencyPaidExactlyOnce) {
    auto profile = Profile();
    // Starting from amounts other than zero shows that a reward is added to a balance and does not
    // overwrite it.
    profile->Logs().SetValue(100);
    profile->Coins().SetValue(7);
    const auto before = Values(*profile);
    PendingReward::Store(*profile, Reward);
    std::vector<std::string> disk;  // disk[k]: after k writes
    // The seven updates give disk[0] to disk[6], each a copy of the file as that currency is
    // announced. The copy taken after Pay is disk[7], which no longer holds the record.
    for (auto* value : {&profile->Boards(), &profile->Logs(), &profile->Treasures(), &profile->Coins(), &profile->Gems(),
                        &profile->Xp(), &profile->Elo()})
        value->OnValueUpdate.Add([this, &disk](int) { disk.push_back(PrefsOnDisk()); });
    PendingReward::Pay(*profile);
    disk.push_back(PrefsOnDisk());
    ASSERT_EQ(disk.size(), 8u);
    // Lets go of the old profile before BootWith tears its run down, since its listeners still
    // point at the disk vector.
    profile.reset();

    for (std::size_t k = 0; k < disk.size(); ++k) {
        atoll_test::TempDir folder{"atoll-killed"};
        // For k = 3 the file already has Boards, Logs and Treasures paid, so the boot may add only
        // Coins, Gems, Xp and Elo. Whatever k is, the total comes out the same.
        EXPECT_EQ(BootWith(disk[k], folder), Plus(before, Reward)) << "killed after write " << k;
    }
}

TEST_F(PendingRewardTest, TheNextBootPaysALeftRecordOnceWithOneLine) {
    auto profile = Profile();
    profile->Xp().SetValue(40);
    PendingReward::Store(*profile, Reward);
    // Taken after Store, because storing a record must not change any balance by itself.
    const auto before = Values(*profile);
    const std::string left = PrefsOnDisk();
    profile.reset();
    atoll_test::TempDir folder{"atoll-left"};
    EXPECT_EQ(BootWith(left, folder), Plus(before, Reward));
    int lines = 0;
    // The comparison adds 1 for a matching line and 0 for the others, so other info lines do not
    // disturb the count.
    for (const auto& line : Logged(engine::LogType::Info)) lines += line.find("[PendingReward]") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // A second boot on the same folder owes nothing.
    const std::string after = engine::Files::ReadAllText((folder.path() / "prefs.json").string()).value_or("");
    atoll_test::TempDir again{"atoll-again"};
    // Compared with the same total as the first boot: paying again would add Reward a second time.
    EXPECT_EQ(BootWith(after, again), Plus(before, Reward));
}

TEST_F(PendingRewardTest, AmountsAddToWhatTheProfileHoldsAtPayment) {
    auto profile = Profile();
    PendingReward::Store(*profile, Reward);
    profile->Logs().SetValue(500);  // the converter, between the end and the payment
    PendingReward::Pay(*profile);
    // The record holds amounts to add, not final balances; a stored balance would wipe out the 500
    // set in between.
    EXPECT_EQ(profile->Logs().Value(), 500 + Reward.logs);
}

TEST_F(PendingRewardTest, ANewRecordNeverReplacesAnUnpaidOne) {
    auto profile = Profile();
    const auto before = Values(*profile);
    PendingReward::Store(*profile, Reward);
    // Stored while the first record is still owed. Both rewards must reach the profile, and the
    // clash is reported by a single warning.
    PendingReward::Store(*profile, Reward);
    PendingReward::Pay(*profile);
    EXPECT_EQ(Values(*profile), Plus(Plus(before, Reward), Reward));
    EXPECT_THAT(Logged(engine::LogType::Warning), ::testing::Contains(HasSubstr("[PendingReward]")).Times(1));
}

TEST_F(PendingRewardTest, ARecordThatDoesNotReadIsDroppedWithAnError) {
    auto profile = Profile();
    const auto before = Values(*profile);
    // Three numbers are too few, eight too many, and letters are no numbers. The last two texts
    // read well, but the step must lie between 0 and 6 for seven currencies, so 7 and -1 are
    // refused.
    for (const auto& [text, step] : std::vector<std::pair<std::string, int>>{
             {"1,2,3", 0}, {"1,2,3,4,5,6,7,8", 0}, {"a,b,c,d,e,f,g", 0}, {"1,2,3,4,5,6,7", 7}, {"1,2,3,4,5,6,7", -1}}) {
        engine::PlayerPrefs::SetString(PendingReward::AmountsKey, text);
        // Both keys are written again in each round, because the failed payment before it removed
        // the record.
        engine::PlayerPrefs::SetInt(PendingReward::StepKey, step);
        EXPECT_FALSE(PendingReward::Pay(*profile)) << text << " @" << step;
        EXPECT_FALSE(PendingReward::IsPending());
    }
    EXPECT_EQ(Values(*profile), before);
    // One error for each of the five bad records.
    EXPECT_EQ(static_cast<int>(Logged(engine::LogType::Error).size()), 5);
}

TEST_F(PendingRewardTest, TheDeveloperClearDataDropsTheRecord) {
    auto profile = Profile();
    PendingReward::Store(*profile, Reward);
    // The record is kept in preference keys of its own, outside the profile's values. If it
    // outlived the clearing, the next boot would pay an old reward into a fresh profile.
    SmartValues::SmartValuesHandler::ClearAll();
    EXPECT_FALSE(PendingReward::IsPending());
}

}  // namespace
