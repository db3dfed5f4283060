// Preference values: lazy reads with defaults, the raise-then-write order of a set, writes that
// survive a throwing listener, Clear, the two settings and the clear-all registry.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/Analytic.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/save/BsonObject.h"
#include "foundation/values/BoolSetting.h"
#include "foundation/values/SavedIntValue.h"
#include "foundation/values/SavedStringValue.h"
#include "foundation/values/Settings.h"
#include "foundation/values/SmartValuesHandler.h"
#include "tests/engine/storage/StorageFixture.h"

using engine::PlayerPrefs;
using SmartValues::SavedIntValue;
using SmartValues::SavedStringValue;

namespace {

// Checks saved preference values against both the store's memory and the JSON file on disk. A test
// builds values by key, attaches listeners that record their calls in local vectors, then sets or
// clears the values and compares the calls, the cached value and the file. The disk helpers reread
// prefs.json on each call, so a write held in memory can be told from one already flushed, even
// from inside a listener. The store, the registry of clearable values and the analytics providers
// are static state, so results depend on the order of sets and saves and on how long a value
// lives.
class SavedValuesTest : public atoll_test::StorageFixture {
protected:
    // What a fresh process would read: the file on disk, not the store's memory.
    std::string OnDisk() const {
        // A missing file is no error here: the stream fails to open, nothing is copied and the
        // result is an empty string.
        std::ifstream in(Dir() / "prefs.json");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // `key` as it stands in the file's section for its type ("int" or "string"), or null.
    nlohmann::json DiskValue(const std::string& section, const std::string& key) const {
        std::string text = OnDisk();
        // Must come before the parse, because nlohmann::json::parse throws on empty input.
        if (text.empty()) return nullptr;
        nlohmann::json file = nlohmann::json::parse(text);
        // The section is tested before it is indexed, since operator[] on a non-const json object
        // inserts a null for an absent key.
        if (!file.contains(section) || !file[section].contains(key)) return nullptr;
        return file[section][key];
    }
    // An absent key compares as null == value, which is false, so "not written" and "written with
    // another value" both give false.
    bool DiskHas(const std::string& key, int value) const { return DiskValue("int", key) == value; }
    bool DiskHas(const std::string& key, const std::string& value) const { return DiskValue("string", key) == value; }
};

}  // namespace

TEST_F(SavedValuesTest, FirstReadGivesTheStoredValueOrWritesTheDefault) {
    struct Case {
        const char* name;
        bool stored;
        int storedValue;
        int expected;
    };
    // The "zero" case shows that presence decides and not the value: a stored 0 stays 0 and is not
    // replaced by the default 25.
    const Case cases[] = {{"absent", false, 0, 25}, {"present", true, 7, 7}, {"zero", true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored) PlayerPrefs::SetInt(c.name, c.storedValue);
        // Each case uses its own name as the key, so the cases do not see each other's entries in
        // the shared store.
        SavedIntValue value(c.name, 25);
        EXPECT_EQ(value.Name(), c.name);
        EXPECT_EQ(value.Value(), c.expected);
        EXPECT_TRUE(PlayerPrefs::HasKey(c.name));
        // Expected for the stored cases too, although the loop never calls Save, so the file must
        // be current once the value has been read.
        EXPECT_TRUE(DiskHas(c.name, c.expected));
    }
    PlayerPrefs::SetInt("absent", 90);  // once cached, the store is not read again
    SavedIntValue cached("absent", 25);
    // The store's 90 wins over the default 25, and this read fills the cache that hides the 91 set
    // next.
    EXPECT_EQ(cached.Value(), 90);
    PlayerPrefs::SetInt("absent", 91);
    EXPECT_EQ(cached.Value(), 90);

    SavedStringValue name("PlayerName", "Player");
    EXPECT_EQ(name.Value(), "Player");
    EXPECT_TRUE(DiskHas("PlayerName", std::string("Player")));
}

TEST_F(SavedValuesTest, SetRaisesBeforeAfterThenUpdateThenWritesAndFlushes) {
    PlayerPrefs::SetInt("Gems", 10);
    // Puts 10 on disk as the known old value. Without it the listener's check for 10 could fail
    // before the write and wrongly report "disk new".
    PlayerPrefs::Save();
    // Nothing reads gems before the first set, so the "before" value of 10 has to be fetched from
    // the store by the set itself, not taken from the default 0.
    SavedIntValue gems("Gems", 0);
    std::vector<std::string> order;
    gems.OnValueUpdateBeforeAfter.Add([&](int before, int after) {
        order.push_back("before-after " + std::to_string(before) + "->" + std::to_string(after));
    });
    gems.OnValueUpdate.Add([&](int v) {
        // Rereads the file while the set is still running, so the text records whether the write
        // had happened when the listener was called.
        order.push_back("update " + std::to_string(v) + (DiskHas("Gems", 10) ? " disk old" : " disk new"));
        EXPECT_EQ(gems.Value(), v);  // memory already holds it
    });
    gems.SetValue(15);
    // On this second set the file already holds 15 from the first, so the listener reports "disk
    // new" although its own write is still to come.
    gems.SetValue(15);  // no equality check: raised and written again
    EXPECT_EQ(order, (std::vector<std::string>{"before-after 10->15", "update 15 disk old",
                                               "before-after 15->15", "update 15 disk new"}));
    EXPECT_TRUE(DiskHas("Gems", 15));
}

TEST_F(SavedValuesTest, BeforeAfterIsSkippedWithoutListenersSoTheStoreIsNotRead) {
    PlayerPrefs::SetInt("Xp", 40);
    SavedIntValue xp("Xp", 0);
    std::vector<int> seen;
    // Only the single-argument event has a listener, so the set has no use for the previous value
    // 40.
    xp.OnValueUpdate.Add([&](int v) { seen.push_back(v); });
    xp.SetValue(5);
    PlayerPrefs::SetInt("Xp", 41);  // nothing reads it any more
    EXPECT_EQ(xp.Value(), 5);
    EXPECT_EQ(seen, std::vector<int>{5});
}

TEST_F(SavedValuesTest, AThrowingListenerDoesNotStopTheWrite) {
    SavedIntValue coins("Coins", 0);
    SavedStringValue name("PlayerName", "Player");
    int later = 0;
    coins.OnValueUpdate.Add([](int) { throw std::runtime_error("screen gone"); });
    coins.OnValueUpdate.Add([&](int) { ++later; });
    // The before-after event is raised ahead of the update event, so the write has to survive a
    // failure at either stage of the set.
    coins.OnValueUpdateBeforeAfter.Add([](int, int) { throw std::runtime_error("before-after"); });
    name.OnValueUpdate.Add([](const std::string&) { throw std::runtime_error("name panel gone"); });

    // The exception still reaches the caller. The checks below show that memory and file were
    // nevertheless brought up to date.
    EXPECT_THROW(coins.SetValue(300), std::runtime_error);
    EXPECT_THROW(name.SetValue("Ada"), std::runtime_error);
    EXPECT_EQ(coins.Value(), 300);
    EXPECT_EQ(name.Value(), "Ada");
    EXPECT_TRUE(DiskHas("Coins", 300));
    EXPECT_TRUE(DiskHas("PlayerName", std::string("Ada")));
    PlayerPrefs::DiscardUnsaved();  // a restart reads what memory held
    // A new object has no cache, so 300 can only come from the store; had the value not been
    // saved, the default 0 would come back.
    EXPECT_EQ(SavedIntValue("Coins", 0).Value(), 300);
}

TEST_F(SavedValuesTest, AListenerThatSetsAgainHasTheLastWordOnDisk) {
    SavedIntValue elo("Elo", 0);
    elo.OnValueUpdate.Add([&](int v) {
        // This nested set runs completely inside the outer one, before the outer write. The outer
        // call must then write the current value: writing its own argument would leave -20 on disk
        // over the 0. The v < 0 test ends the recursion, as the nested call passes 0.
        if (v < 0) elo.SetValue(0);  // a floor applied by a listener
    });
    elo.SetValue(-20);
    EXPECT_EQ(elo.Value(), 0);
    EXPECT_TRUE(DiskHas("Elo", 0));
}

TEST_F(SavedValuesTest, ClearRestoresTheDefaultWithoutFlushing) {
    SavedIntValue boards("Boards", 100);
    SavedStringValue name("PlayerName", "Player");
    // Both sets come before the listeners are attached, so the recorded calls stem from Clear
    // alone.
    boards.SetValue(7);
    name.SetValue("Ada");
    std::vector<int> updates;
    int beforeAfter = 0;
    std::vector<std::string> names;
    boards.OnValueUpdate.Add([&](int v) { updates.push_back(v); });
    boards.OnValueUpdateBeforeAfter.Add([&](int, int) { ++beforeAfter; });
    name.OnValueUpdate.Add([&](const std::string& v) { names.push_back(v); });

    boards.Clear();
    name.Clear();
    EXPECT_EQ(boards.Value(), 100);
    EXPECT_EQ(name.Value(), "Player");
    EXPECT_EQ(updates, std::vector<int>{100});
    // Clear raises the update event with the default but skips the before-after event, even though
    // that has a listener.
    EXPECT_EQ(beforeAfter, 0);
    EXPECT_EQ(names, std::vector<std::string>{"Player"});
    // Memory and disk differ on purpose here: the store answers 100 while the file still holds 7.
    EXPECT_EQ(PlayerPrefs::GetInt("Boards"), 100);
    EXPECT_TRUE(DiskHas("Boards", 7));  // the flush is left to the store
}

TEST_F(SavedValuesTest, ClearAllResetsEveryRegisteredValueInOrder) {
    SavedIntValue logs("Logs", 50);
    SavedStringValue user("UserID", "none");
    SmartValues::BsonObject<std::vector<int>> file("AlertStates", {1});
    std::vector<std::string> order;
    logs.SetValue(3);
    user.SetValue("abc");
    // Changes the vector in place through the returned reference, with no set call, so ClearAll
    // has to undo an edit the object was never told about.
    file.Value().push_back(2);
    logs.OnValueUpdate.Add([&](int) { order.push_back("Logs"); });
    user.OnValueUpdate.Add([&](const std::string&) { order.push_back("UserID"); });

    SmartValues::SmartValuesHandler::ClearAll();
    EXPECT_EQ(logs.Value(), 50);
    EXPECT_EQ(user.Value(), "none");
    EXPECT_EQ(file.Value(), std::vector<int>{1});
    EXPECT_TRUE(engine::Files::Exists(Dir() / "AlertStates.bson"));
    // Listeners run in the order the values were constructed.
    EXPECT_EQ(order, (std::vector<std::string>{"Logs", "UserID"}));
}

TEST_F(SavedValuesTest, ValuesLeaveTheRegistryWhenTheyDie) {
    // Measured rather than taken as zero, so values registered elsewhere in the process do not
    // upset the comparison.
    const std::size_t before = SmartValues::SmartValuesHandler::Clearables().size();
    {
        SavedIntValue temporary("Temporary", 1);
        EXPECT_EQ(SmartValues::SmartValuesHandler::Clearables().size(), before + 1);
    }
    EXPECT_EQ(SmartValues::SmartValuesHandler::Clearables().size(), before);
    // Walks the registry once more after the value is gone; an entry left behind would refer to a
    // destroyed object.
    SmartValues::SmartValuesHandler::ClearAll();
}

TEST_F(SavedValuesTest, BoolSettingIsOnOnlyForOne) {
    struct Case {
        const char* name;
        bool stored;
        int value;
        bool on;
    };
    // Exactly 1 means on, so 2 and -1 are off rather than "non-zero is true". An absent key counts
    // as on.
    const Case cases[] = {{"absent", false, 0, true}, {"one", true, 1, true}, {"zero", true, 0, false}, {"two", true, 2, false}, {"minus", true, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored) PlayerPrefs::SetInt(c.name, c.value);
        EXPECT_EQ(BoolSetting(c.name).Value(), c.on);
    }
    BoolSetting setting("absent");
    std::vector<bool> changes;
    setting.OnValueChanged.Add([&](bool v) {
        changes.push_back(v);
        // The fallback 9 is neither 0 nor 1, so a key that was not yet written fails the check for
        // both states.
        EXPECT_EQ(PlayerPrefs::GetInt("absent", 9), v ? 1 : 0);  // written before the event
    });
    setting.SetValue(false);
    setting.SetValue(true);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(DiskValue("int", "absent").is_null());  // no flush
}

namespace {

// Stands in for a real analytics provider: it keeps the event names in order and counts how many
// were of the Interface type.
class Recorder : public Analytics::Providers::IAnalyticProvider {
public:
    bool Inited() const override { return true; }
    void FireEvent(const Analytics::Events::StatEvent& record) override {
        names.push_back(record.EventName());
        // The comparison yields 0 or 1, so adding it counts the matching events.
        interface += record.EventType == Analytics::Events::EventType::Interface;
    }
    std::vector<std::string> names;
    int interface = 0;
};

}  // namespace

TEST_F(SavedValuesTest, EveryChangeOfASettingIsReported) {
    // Shared, so the test can still read the records after handing the provider over.
    auto recorder = std::make_shared<Recorder>();
    Analytics::Analytic::UseProvidersForTests({recorder});
    EXPECT_EQ(Settings::SfxEnabled().name, "SoundEffectsEnabled");
    EXPECT_EQ(Settings::MusicEnabled().name, "MusicEnabled");
    EXPECT_TRUE(Settings::SfxEnabled().Value());
    Settings::SfxEnabled().SetValue(false);
    Settings::SfxEnabled().SetValue(true);  // switched back: reported too
    Settings::MusicEnabled().SetValue(false);
    // Repeats the value already set and still counts as a fourth report.
    Settings::MusicEnabled().SetValue(false);
    EXPECT_FALSE(Settings::MusicEnabled().Value());
    // The name does not tell on from off, and the list has no entry for the read of Value() above.
    EXPECT_EQ(recorder->names, (std::vector<std::string>{"SFX button click", "SFX button click", "Music button click", "Music button click"}));
    EXPECT_EQ(recorder->interface, 4);
    // The provider list is static and would outlive this test. The checks above are EXPECTs, which
    // do not return early, so a failed one still reaches this reset.
    Analytics::Analytic::ResetForTests();
}
