/*
 * Checks the player profile against real storage: what it answers before Init, what Init builds,
 * and what survives into a later run. Registering a profile initialises it, after which its values
 * read preferences or save files, and the level with its walls and unlock lists follows from Xp. A
 * later run is acted by booting another PlayerData on the same data folder, often after
 * DiscardUnsaved, so that only what reached the disk can come back. The remaining tests cover the
 * session time text, the records sent to analytics and the repair of impossible saved amounts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "analytics/NonParametricEvent.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/profile/LastSessionText.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/values/SmartValuesHandler.h"
#include "tests/foundation/profile/ProfileFixture.h"

namespace {

using profile_test::ProfileFixture;
using ::testing::ElementsAre;

// Stands in for the village subsystem: counts the villages it makes. The profile never looks
// inside a village, so the handle points at a token object.
class CountingStore : public IVillageStore {
public:
    std::shared_ptr<Village> CreateVillage(const std::string& name) override {
        names.push_back(name);
        auto token = std::make_shared<int>(0);
        // The aliasing constructor lets the handle own the int and free it as an int. The handle
        // can be compared and tested for null but must not be dereferenced.
        return std::shared_ptr<Village>(token, reinterpret_cast<Village*>(token.get()));
    }
    std::vector<std::string> names;
};

// Keeps the order of the enum, which matters because the results are compared with the unlock
// lists element by element.
std::vector<UnitType> NonTitansExcept(std::initializer_list<UnitType> left) {
    std::vector<UnitType> units;
    for (UnitType t : EnumValues<UnitType>())
        if (t != UnitType::FireTitan && std::find(left.begin(), left.end(), t) == left.end()) units.push_back(t);
    return units;
}

class PlayerDataTest : public ProfileFixture {
protected:
    // Each call makes a new profile on the same stored data. The caller shares ownership, so the
    // values can be read directly.
    std::shared_ptr<PlayerData> Boot() {
        auto profile = std::make_shared<PlayerData>();
        EXPECT_TRUE(Scriptables::Register({profile}));
        return profile;
    }
    // A file that does not exist gives an empty string, so a missing save fails a content check
    // without stopping the test.
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(dataDir / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(PlayerDataTest, FreshInstallDefaults) {
    auto profile = Boot();
    EXPECT_EQ(profile->Gems().Value(), 50);
    // The fallback of -1 tells a stored 50 from a missing key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Gems", -1), 50);  // the first read leaves the key behind
    EXPECT_EQ(profile->Elo().Value(), 1000);
    for (auto* value : {&profile->Logs(), &profile->Treasures(), &profile->Boards(), &profile->Coins(), &profile->Xp()})
        EXPECT_EQ(value->Value(), 0) << value->Name();
    EXPECT_EQ(profile->Level().Value(), 0);
    EXPECT_EQ(profile->WallsMaxCount().Value(), 0);
    EXPECT_EQ(profile->PlayerName().Value(), "Player_654113");
    EXPECT_TRUE(profile->UnitsCards().Value().empty());
    EXPECT_TRUE(profile->TutorialIdList().Value().empty());
    EXPECT_FALSE(profile->FirstStart().Value());  // no file yet: the flag's zero value, not its default
    // A version 4 GUID in lower case: the third group begins with 4 and the fourth with 8, 9, a or
    // b.
    EXPECT_TRUE(std::regex_match(profile->UserID(), std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << profile->UserID();
    EXPECT_EQ(profile->LastSession().Value(), "2026-01-01T02:00:00+02:00");
    EXPECT_FALSE(profile->IsVillageCreated());
    // Working out the first level at startup is not a level gained, so it must not send the event.
    EXPECT_EQ(Fired("New level"), 0);

    ASSERT_TRUE(profile->UnlockedUnits().Keys());
    // At level 0 both Sailor and Raider are missing from the list; Sailor joins at level 1.
    EXPECT_EQ(*profile->UnlockedUnits().Keys(), NonTitansExcept({UnitType::Sailor, UnitType::Raider}));
    ASSERT_TRUE(profile->UnlockedShips().Keys());
    EXPECT_TRUE(profile->UnlockedShips().Keys()->empty());
    ASSERT_TRUE(profile->UnlockedBuildings().Keys());
    EXPECT_TRUE(profile->UnlockedBuildings().Keys()->empty());
}

TEST_F(PlayerDataTest, ValuesRegisterForClearDataInOrder) {
    // The handler's list may already hold entries from elsewhere, so only what this profile
    // appends is compared.
    const auto before = SmartValues::SmartValuesHandler::Clearables().size();
    auto p = Boot();
    const auto& all = SmartValues::SmartValuesHandler::Clearables();
    const std::vector<SmartValues::IClearable*> added(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    // Addresses are compared, so the test pins the values themselves and their order. Level and
    // the wall count are absent because they are derived from Xp and not stored.
    EXPECT_THAT(added, ElementsAre(&p->Logs(), &p->Treasures(), &p->Boards(), &p->Coins(), &p->Gems(), &p->Xp(),
                                   &p->Elo(), &p->TutorialIdList(), &p->LastSession(), &p->PlayerName(),
                                   &p->UnitsCards(), &p->FirstStart(), &p->UserIDContainer()));
}

TEST_F(PlayerDataTest, CrossingALevelThresholdFiresNewLevelOnceAndRebuildsTheLists) {
    auto profile = Boot();
    std::vector<std::string> order;
    // Notes the wall count and the number of events at the moment of the call, which reveals what
    // had already happened by then.
    profile->Level().OnValueUpdate.Add([&](int level) {
        order.push_back("listener " + std::to_string(level) + " walls " + std::to_string(profile->WallsMaxCount().Value()) +
                        " fired " + std::to_string(Fired("New level")));
    });
    int keyUpdates = 0;
    profile->UnlockedUnits().OnKeysUpdate.Add([&](const std::vector<UnitType>&) { ++keyUpdates; });

    // One below the threshold of 10: nothing may change yet.
    profile->Xp().SetValue(9);
    EXPECT_EQ(profile->Level().Value(), 0);
    EXPECT_EQ(Fired("New level"), 0);

    profile->Xp().SetValue(10);
    EXPECT_EQ(profile->Level().Value(), 1);
    EXPECT_EQ(Fired("New level"), 1);
    EXPECT_EQ(keyUpdates, 1);
    EXPECT_EQ(*profile->UnlockedUnits().Keys(), NonTitansExcept({UnitType::Raider}));
    // Walls are looked up and the event is fired before listeners added later are called.
    EXPECT_THAT(order, ElementsAre("listener 1 walls 4 fired 1"));

    // 50 is still level 1, so a change of Xp alone neither sends the event again nor rebuilds the
    // list.
    profile->Xp().SetValue(50);
    EXPECT_EQ(Fired("New level"), 1);
    EXPECT_EQ(keyUpdates, 1);
}

TEST_F(PlayerDataTest, UserIdOfTheFirstRunStaysAndLaterGuidsAreUnused) {
    auto first = Boot();
    const std::string id = first->UserID();
    auto second = Boot();
    EXPECT_EQ(second->UserID(), id);
    // A later run that never read it before still finds the stored one.
    engine::PlayerPrefs::DiscardUnsaved();
    auto third = Boot();
    EXPECT_EQ(third->UserID(), id);
}

TEST_F(PlayerDataTest, ClearDataRestoresDefaultsAndTheFirstStartFlag) {
    auto old = Boot();
    const std::string firstId = old->UserID();
    // The second profile makes a GUID of its own in Init but goes on answering with the stored
    // one. That unused GUID is what clearing brings out below.
    auto profile = Boot();
    (void)profile->UserID();
    profile->Xp().SetValue(150);
    profile->Gems().SetValue(7);
    profile->PlayerName().SetValue("Captain");
    // Value returns the map itself, so the entry is changed in place and reaches the file only
    // through Save.
    profile->UnitsCards().Value()[UnitType::Pirate] = 3;
    profile->UnitsCards().Save();
    profile->TutorialIdList().Value().emplace_back("LandingUnitsTutorial");
    profile->TutorialIdList().Save();
    ASSERT_EQ(profile->Level().Value(), 2);
    const int firedBefore = Fired("New level");
    old.reset();

    SmartValues::SmartValuesHandler::ClearAll();

    EXPECT_EQ(profile->Xp().Value(), 0);
    EXPECT_EQ(profile->Gems().Value(), 50);
    EXPECT_EQ(profile->Elo().Value(), 1000);
    EXPECT_EQ(profile->Level().Value(), 0);
    // Falling from level 2 to level 0 also counts as a change of level, and sends one event, not
    // one for each level passed.
    EXPECT_EQ(Fired("New level"), firedBefore + 1);
    EXPECT_EQ(profile->PlayerName().Value(), "Player_654113");
    EXPECT_TRUE(profile->UnitsCards().Value().empty());
    EXPECT_TRUE(profile->TutorialIdList().Value().empty());
    // The user id becomes the GUID this run's Init made, not the one stored before.
    EXPECT_NE(profile->UserID(), firstId);
    // Clearing writes the flag as true. A fresh install has no such file and reads false, so the
    // two states differ on disk.
    EXPECT_EQ(ReadFile("FirstTart.bson"), "true");
    EXPECT_TRUE(profile->FirstStart().Value());
}

TEST_F(PlayerDataTest, SavedValuesComeBackInALaterRun) {
    {
        auto profile = Boot();
        profile->Xp().SetValue(120);
        profile->UnitsCards().Value()[UnitType::Sailor] = 2;
        profile->UnitsCards().Save();
        profile->TutorialIdList().Value().emplace_back("LandingUnitsTutorial");
        profile->TutorialIdList().Save();
        profile->FirstStart().SetValue(true);
        profile->FirstStart().Save();
    }
    // From here on only data on disk is left. Xp had no Save call of its own, so setting it must
    // have been enough.
    engine::PlayerPrefs::DiscardUnsaved();
    auto profile = Boot();
    // The level itself is never stored; 2 is worked out again from the saved 120 Xp.
    EXPECT_EQ(profile->Level().Value(), 2);
    EXPECT_EQ(profile->UnitsCards().Value().at(UnitType::Sailor), 2);
    EXPECT_THAT(profile->TutorialIdList().Value(), ElementsAre(TutorialId("LandingUnitsTutorial")));
    EXPECT_TRUE(profile->FirstStart().Value());
    // Units are saved under their names, so renaming an entry of UnitType would break existing
    // saves.
    EXPECT_NE(ReadFile("AllCards.bson").find("\"Sailor\": 2"), std::string::npos);
    EXPECT_NE(ReadFile("TutorialIdList.bson").find("\"LandingUnitsTutorial\""), std::string::npos);
}

TEST_F(PlayerDataTest, VillageIsMadeOnceOnFirstRead) {
    auto store = std::make_shared<CountingStore>();
    auto profile = std::make_shared<PlayerData>(store);
    profile->Init();
    // Init leaves the village alone; the first call of Village makes it, and later calls return
    // the same handle without asking the store again.
    EXPECT_FALSE(profile->IsVillageCreated());
    auto village = profile->Village();
    EXPECT_TRUE(profile->IsVillageCreated());
    EXPECT_EQ(profile->Village(), village);
    EXPECT_THAT(store->names, ElementsAre("Kelmoras"));

    PlayerData noStore;
    noStore.Init();
    // Without a store the read gives null and logs an error naming the village, and the profile
    // still counts as having none.
    EXPECT_EQ(noStore.Village(), nullptr);
    EXPECT_FALSE(noStore.IsVillageCreated());
    EXPECT_THAT(Logged(engine::LogType::Error), ElementsAre(::testing::HasSubstr("Kelmoras")));
}

TEST_F(PlayerDataTest, InitStopsWithoutTheLevelTable) {
    engine::Resources::SetRoot(std::filesystem::path(ATOLL_TEST_DIR) / "profile" / "no-tables");
    // Drops the tables loaded from the earlier root, which would otherwise hide that the new
    // folder has none.
    Configs::Reset();
    PlayerData profile;
    // The exception leaves a half-built profile: some values are ready, others are not, and Inited
    // stays false.
    EXPECT_THROW(profile.Init(), std::out_of_range);
    EXPECT_FALSE(profile.Inited());
    // What Init built answers as saved; what it did not, the defaults.
    EXPECT_EQ(profile.Gems().Value(), 50);
    EXPECT_EQ(profile.Level().Value(), 0);
    EXPECT_THAT(Logged(engine::LogType::Error), ::testing::Contains(::testing::HasSubstr("before its Init")));
}

TEST_F(PlayerDataTest, ReadingBeforeInitAnswersTheDefaultsAndSavesNothing) {
    PlayerData profile;  // as a scene or test built without the boot objects sees it
    EXPECT_EQ(profile.Gems().Value(), 50);
    EXPECT_EQ(profile.Elo().Value(), 1000);
    for (auto* value : {&profile.Logs(), &profile.Treasures(), &profile.Boards(), &profile.Coins(), &profile.Xp()})
        EXPECT_EQ(value->Value(), 0) << value->Name();
    EXPECT_EQ(profile.Level().Value(), 0);
    EXPECT_EQ(profile.WallsMaxCount().Value(), 0);
    EXPECT_EQ(profile.PlayerName().Value(), "Player_654113");
    // The GUID is made in Init, so there is no id to give before it.
    EXPECT_EQ(profile.UserID(), "");
    EXPECT_TRUE(profile.UnitsCards().Value().empty());
    EXPECT_TRUE(profile.TutorialIdList().Value().empty());
    // The opposite of a fresh install after Init: here the flag answers its default of true, there
    // the missing file gives false.
    EXPECT_TRUE(profile.FirstStart().Value());
    ASSERT_TRUE(profile.UnlockedUnits().Keys());
    EXPECT_TRUE(profile.UnlockedUnits().Keys()->empty());
    // Changes stay in memory: no preference and no save file is written.
    profile.Coins().SetValue(7);
    EXPECT_EQ(profile.Coins().Value(), 7);
    profile.UnitsCards().Value()[UnitType::Sailor] = 3;
    profile.UnitsCards().Save();
    // Flushes the preferences on purpose, so that a value which had slipped into them would show
    // up in the checks below.
    engine::PlayerPrefs::Save();
    EXPECT_FALSE(std::filesystem::exists(dataDir / "AllCards.bson"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins", -1), -1);
    // Many values were read and changed above, yet the misuse is reported once and not for each
    // access.
    EXPECT_THAT(Logged(engine::LogType::Error), ElementsAre(::testing::HasSubstr("before its Init")));

    // Init then builds the real values, which read the store as usual.
    profile.Init();
    // The 7 set before Init is gone: the early value lived only in memory and is replaced, not
    // carried over.
    EXPECT_EQ(profile.Coins().Value(), 0);
}

TEST_F(PlayerDataTest, AnalyticsRecordsUseTheDefaultsUntilTheProfileIsReady) {
    // Made while no profile is registered, so the record has to fall back to level 0, campaign -1
    // and an empty id without logging an error.
    auto early = std::make_shared<Analytics::Events::NonParametricEvent>("Early", Analytics::Events::EventType::Progress);
    EXPECT_EQ(*early->ParametersView().at("PlayerLevel").As<std::int64_t>(), 0);
    EXPECT_EQ(*early->ParametersView().at("LastCampaign").As<std::int64_t>(), -1);
    EXPECT_EQ(*early->Arguments.at("UserID").As<std::string>(), "");
    EXPECT_TRUE(Logged(engine::LogType::Error).empty());  // no "Can't find scriptable" on the way

    auto profile = Boot();
    profile->Xp().SetValue(10);
    auto later = std::make_shared<Analytics::Events::NonParametricEvent>("Later", Analytics::Events::EventType::Progress);
    // The level comes from the profile once it is registered: 10 Xp is level 1.
    EXPECT_EQ(*later->ParametersView().at("PlayerLevel").As<std::int64_t>(), 1);
    EXPECT_EQ(*later->Arguments.at("UserID").As<std::string>(), profile->UserID());
}

struct SessionCase {
    const char* text;
    const char* iso;  // the same moment as local ISO text; nullptr when it must not parse
};

TEST_F(PlayerDataTest, LastSessionTextReadsWhatEveryBuildWrote) {
    // Slashes mean month first and dots mean day first, so 1/5 and 05.01 are both 5 January. Text
    // with no offset is taken as local time at +02:00, while an offset is converted: midnight Z
    // becomes 02:00. 12 AM is hour 0, and hour 13 together with PM is refused.
    const SessionCase cases[] = {
        {"2026-01-01T02:00:00+02:00", "2026-01-01T02:00:00+02:00"},
        {"2026-01-01T00:00:00Z", "2026-01-01T02:00:00+02:00"},
        {"1/5/2026 1:07:09 PM", "2026-01-05T13:07:09+02:00"},
        {"1/5/2026 12:07:09 AM", "2026-01-05T00:07:09+02:00"},
        {"01/05/2026 13:07:09", "2026-01-05T13:07:09+02:00"},
        {"05.01.2026 9:07:09", "2026-01-05T09:07:09+02:00"},
        {"31/12/2026 10:00:00", nullptr},  // month 31
        {"1/5/2026 13:07:09 PM", nullptr},
        {"yesterday", nullptr},
        {"", nullptr},
        {"0001-01-01T00:00:00+00:01", nullptr},  // the instant is before year 1
        {"1/1/0001 1:00:00 AM", nullptr},        // so is this one, at the clock's +02:00
        {"0001-01-01T03:00:00+00:00", "0001-01-01T05:00:00+02:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = LastSessionText::Parse(c.text);
        if (!c.iso) {
            EXPECT_FALSE(parsed);
            continue;
        }
        ASSERT_TRUE(parsed);
        EXPECT_EQ(LastSessionText::Format(*parsed), c.iso);
    }
    const auto now = engine::DateTime::Now();
    // Compares the moments themselves, so the text must not lose any part of the current time.
    EXPECT_EQ(LastSessionText::Parse(LastSessionText::Format(now)), now);
    // Whatever the game holds, the text it writes reads back.
    for (const engine::DateTime& edge : {engine::DateTime(0, engine::DateTimeKind::Utc),
                                         engine::DateTime(engine::DateTime::MaxTicks, engine::DateTimeKind::Utc),
                                         engine::DateTime(-1, engine::DateTimeKind::Local)}) {
        SCOPED_TRACE(edge.Ticks());
        // Only reading back is required, not equality: tick -1 lies before the first valid moment,
        // and the largest tick leaves no room for a positive local offset.
        EXPECT_TRUE(LastSessionText::Parse(LastSessionText::Format(edge)));
    }
}

TEST_F(PlayerDataTest, ImpossibleSavedAmountsAreSetToZeroAndTheRestOfTheProfileStays) {
    // Holds the raw preferences file, the amounts expected after boot and the number of values
    // that had to be corrected.
    struct Case {
        const char* name;
        const char* prefs;
        int xp, coins, gems;
        std::size_t warnings;
    };
    const Case cases[] = {
        {"XP below zero", "{\"int\": {\"Xp\": -5, \"Gems\": 12, \"Coins\": 40}}", 0, 40, 12, 1},
        {"currencies below zero", "{\"int\": {\"Xp\": 15, \"Gems\": -1, \"Coins\": -300}}", 15, 0, 0, 2},
        {"all as saved", "{\"int\": {\"Xp\": 15, \"Gems\": 12, \"Coins\": 40}}", 15, 40, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old registration and the captured lines are cleared first, so each case sees only
        // its own profile and its own warnings.
        Scriptables::Forget();
        capture.lines.clear();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // DiscardUnsaved makes the preferences drop what they hold.
        std::ofstream(dataDir / "prefs.json", std::ios::binary) << c.prefs;
        engine::PlayerPrefs::DiscardUnsaved();
        auto profile = Boot();
        ASSERT_TRUE(profile->Inited()) << "the session has its profile";
        EXPECT_EQ(profile->Xp().Value(), c.xp);
        EXPECT_EQ(profile->Coins().Value(), c.coins);
        EXPECT_EQ(profile->Gems().Value(), c.gems);
        // The level follows the corrected Xp: -5 becomes 0 and level 0, while 15 passes the
        // threshold of 10 and gives level 1.
        EXPECT_EQ(profile->Level().Value(), c.xp >= 10 ? 1 : 0);
        // One warning for each corrected amount, so two bad currencies give two, and a sound file
        // gives none.
        EXPECT_EQ(Logged(engine::LogType::Warning).size(), c.warnings);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Xp"), c.xp) << "written back clamped";
    }
}

}  // namespace
