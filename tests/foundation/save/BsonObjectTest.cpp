// Save-file values on disk: loading, fallbacks, corrupt files, writes and snapshots.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Clock.h"
#include "foundation/save/BsonObject.h"
#include "foundation/save/OrderedMap.h"
#include "foundation/values/SmartValuesHandler.h"
#include "tests/engine/storage/StorageFixture.h"
#include "tests/foundation/save/SaveFixtures.h"

using namespace savetest;
using SmartValues::BsonObject;
using Utility::BsonUtility;

namespace {

// Adds to the storage fixture a stopped clock, a list of the info lines and raw access to the
// files, so that tests can compare what is on disk with what the objects hold.
class BsonObjectTest : public atoll_test::StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        engine::Clock::SetWall(std::make_shared<engine::FakeWallClock>(1'767'268'800'000'000, 0));  // 2026-01-01T12:00:00Z
        infoToken_ = engine::Debug::OnLogMessage().Add([this](const std::string& m, const std::string&, engine::LogType t) {
            if (t == engine::LogType::Info) infos_.push_back(m);
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it is removed before the fixture goes away.
        engine::Debug::OnLogMessage().Remove(infoToken_);
        engine::Clock::SetWall(nullptr);
        StorageFixture::TearDown();
    }
    // Binary mode keeps the bytes as they are, which the exact comparisons need. A missing file
    // reads as an empty string, so use Files::Exists to tell the two apart.
    std::string Read(const std::string& file) const {
        std::ifstream in(Dir() / file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(Dir() / file, std::ios::binary) << text;
    }
    std::vector<std::string> infos_;
    engine::EventToken infoToken_ = 0;
};

using Cards = Utility::OrderedMap<UnitType, int>;

}  // namespace

TEST_F(BsonObjectTest, MissingListReadsAsItsDefaultWithOneInfoLine) {
    BsonObject<std::vector<int>> list("AlertStates", {7, 8});
    EXPECT_EQ(list.Value(), (std::vector<int>{7, 8}));
    ASSERT_EQ(infos_.size(), 1u);
    EXPECT_EQ(infos_[0], "Attempt to load file from " + (Dir() / "AlertStates.bson").string());
    // The second call is answered from memory: no new info line appears. Reading a missing file
    // does not create it either.
    list.Value();
    EXPECT_EQ(infos_.size(), 1u);  // loaded once
    EXPECT_FALSE(engine::Files::Exists(Dir() / "AlertStates.bson"));

    BsonObject<std::shared_ptr<Node>> record("Node", nullptr);
    ASSERT_NE(record.Value(), nullptr);  // a default of none gives a new empty record
    EXPECT_TRUE(warnings_.empty());
}

// A missing flag reads false even though its default here is true. The default takes effect only
// once Clear has written it to the file.
TEST_F(BsonObjectTest, MissingFlagReadsFalseUntilClearWritesItsDefault) {
    BsonObject<bool> firstStart("FirstTart", true);
    EXPECT_FALSE(firstStart.Value());
    firstStart.Clear();
    EXPECT_EQ(Read("FirstTart.bson"), "true");
    EXPECT_TRUE(firstStart.Value());
    BsonObject<bool> again("FirstTart", true);
    // A missing file would have read false, so this true was taken from the file.
    EXPECT_TRUE(again.Value());
}

TEST_F(BsonObjectTest, SavedValueReadsBackAndFileHoldsExactlyTheNewText) {
    BsonObject<Cards> cards("AllCards", {});
    // Value() hands out the stored map itself, so edits change the object at once, but the file
    // only at the next save.
    cards.Value()[UnitType::Pirate] = 3;
    cards.Value()[UnitType::Sailor] = 1;
    cards.Save();
    const std::string longText = Read("AllCards.bson");

    BsonObject<Cards> loaded("AllCards", {});
    EXPECT_EQ(loaded.Value(), cards.Value());
    loaded.Value().erase(UnitType::Sailor);
    loaded.Save();
    std::string shortText = Read("AllCards.bson");
    // The new text is shorter than the old. Writing over the old file without cutting it would
    // leave the tail of the longer text behind.
    EXPECT_LT(shortText.size(), longText.size());
    EXPECT_EQ(shortText, Utility::BsonSerializer::Serialize(loaded.Value()));

    cards.SaveAsync();  // the longer value again, then shorter through the other write
    // The file is compared straight after the call, so SaveAsync must have finished its write by
    // the time it returns.
    EXPECT_EQ(Read("AllCards.bson"), longText);
    cards.Value().clear();
    cards.SaveAsync();
    EXPECT_EQ(Read("AllCards.bson"), Utility::BsonSerializer::Serialize(Cards{}));
}

// Text that does not parse, a value of the wrong shape and an unknown type all end the same way:
// the default is used, one warning names the kept copy, and the original bytes stay in that copy
// after later saves.
TEST_F(BsonObjectTest, CorruptFileIsMovedAsideAndSurvivesTheNextSave) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"not JSON", "{\"$id\": \"1\", \"Pirate\": "},
        {"wrong type", "[true, false]"},
        {"unknown $type", "{\"$type\": \"SaveTest.Gone, Atoll\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warnings_.clear();
        Write("AllCards.bson", c.text);
        Cards fallback;
        fallback[UnitType::Sailor] = 2;
        BsonObject<Cards> cards("AllCards", fallback);
        // This first read finds the damage and moves the file; the checks below depend on it.
        EXPECT_EQ(cards.Value(), fallback);
        const std::string aside = "AllCards.bson.corrupt-20260101T120000Z";
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_NE(warnings_[0].find(aside), std::string::npos) << warnings_[0];
        EXPECT_EQ(Read(aside), c.text);
        cards.Save();
        EXPECT_EQ(Read(aside), c.text);
        EXPECT_EQ(Read("AllCards.bson"), Utility::BsonSerializer::Serialize(fallback));
        // Without this the next case, in the same stopped second, would get a name ending in -1.
        std::filesystem::remove(Dir() / aside);
    }
    // A second corrupt file within the same second does not replace the first copy.
    Write("X.bson", "first");
    // The object lives for this one statement; calling Value() on it is what loads and moves the
    // file.
    BsonObject<Cards>("X", {}).Value();
    Write("X.bson", "second");
    BsonObject<Cards>("X", {}).Value();
    EXPECT_EQ(Read("X.bson.corrupt-20260101T120000Z"), "first");
    EXPECT_EQ(Read("X.bson.corrupt-20260101T120000Z-1"), "second");
}

// Unlike the handling of a corrupt file, this copies: the original stays in place. A file
// unchanged since its last copy gets the same name back, and changed contents within the same
// second get the suffix -1.
TEST_F(BsonObjectTest, CopyAsideKeepsTheFileAndTakesTheNextFreeName) {
    Write("Shelves.bson", "as read");
    const auto first = Utility::BsonUtility::CopyAside(Dir() / "Shelves.bson");
    // Two repairs of one read keep one copy of what was read.
    const auto again = Utility::BsonUtility::CopyAside(Dir() / "Shelves.bson");
    Write("Shelves.bson", "read later");
    const auto second = Utility::BsonUtility::CopyAside(Dir() / "Shelves.bson");
    ASSERT_TRUE(first && again && second);
    EXPECT_EQ(first->filename(), "Shelves.bson.corrupt-20260101T120000Z");
    EXPECT_EQ(*again, *first);
    EXPECT_EQ(second->filename(), "Shelves.bson.corrupt-20260101T120000Z-1");
    EXPECT_EQ(Read("Shelves.bson"), "read later");
    EXPECT_EQ(Read("Shelves.bson.corrupt-20260101T120000Z"), "as read");
    EXPECT_EQ(Read("Shelves.bson.corrupt-20260101T120000Z-1"), "read later");
    // With no file to copy, the result is empty.
    EXPECT_FALSE(Utility::BsonUtility::CopyAside(Dir() / "Missing.bson"));
}

// A plain null is valid text and not damage, so the default is used without a warning.
TEST_F(BsonObjectTest, FileHoldingNullFallsBackToTheDefault) {
    Write("List.bson", "null");
    BsonObject<std::vector<int>> list("List", {1});
    EXPECT_EQ(list.Value(), std::vector<int>{1});
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(BsonObjectTest, SaveBeforeAnyReadKeepsTheFileContents) {
    Write("AllCards.bson", Utility::BsonSerializer::Serialize(Cards{{UnitType::Pirate, 5}}));
    BsonObject<Cards> cards("AllCards", {});
    // Nothing has been read yet and the default is empty. If Save wrote that default, the 5
    // pirates on disk would be lost.
    cards.Save();
    EXPECT_EQ(BsonObject<Cards>("AllCards", {}).Value().at(UnitType::Pirate), 5);
}

// Two good writes raise the event twice. After that one write fails in each way of saving, and the
// count must stay at 2.
TEST_F(BsonObjectTest, OnSavedIsRaisedOnlyAfterASuccessfulWrite) {
    BsonObject<std::vector<int>> list("List", {1});
    int saved = 0;
    list.OnSaved.Add([&] { ++saved; });
    list.Save();
    list.SaveAsync();
    EXPECT_EQ(saved, 2);

    list.Value().push_back(2);
    // The failure is armed for the next write only, so it is armed again before SaveAsync. Save
    // reports it by throwing, while SaveAsync does not throw.
    engine::Files::FailNextWriteAt(engine::Files::FailAt::Rename);
    EXPECT_THROW(list.Save(), Utility::BsonFailure);
    engine::Files::FailNextWriteAt(engine::Files::FailAt::Write);
    EXPECT_NO_THROW(list.SaveAsync());
    EXPECT_EQ(saved, 2);
    EXPECT_FALSE(errors_.empty());
    // Memory holds 1 and 2 by now, but the file still has only the 1 of the last good save.
    EXPECT_EQ(BsonObject<std::vector<int>>("List", {}).Value(), std::vector<int>{1});  // old file untouched
}

TEST_F(BsonObjectTest, ClearAllResetsEveryRegisteredValue) {
    // The third argument decides whether ClearAll resets the value. Neither object is registered
    // by hand; constructing it is enough for the handler to reach it.
    BsonObject<std::vector<int>> kept("Kept", {1}, false);
    BsonObject<std::vector<int>> cleared("Cleared", {1}, true);
    kept.Value().push_back(2);
    cleared.Value().push_back(2);
    SmartValues::SmartValuesHandler::ClearAll();
    EXPECT_EQ(kept.Value(), (std::vector<int>{1, 2}));
    EXPECT_EQ(cleared.Value(), std::vector<int>{1});
    // Clearing also writes the default to disk at once. The other value was changed only in
    // memory, so it still has no file.
    EXPECT_EQ(Read("Cleared.bson"), Utility::BsonSerializer::Serialize(std::vector<int>{1}));
    EXPECT_FALSE(engine::Files::Exists(Dir() / "Kept.bson"));
}

// A snapshot takes the .bson files alone, so notes.txt stays out. Loading puts A back to true but
// does not delete C, which was made after the snapshot.
TEST_F(BsonObjectTest, LoadStateRestoresTheSnapshotAndLeavesNewerFiles) {
    Write("A.bson", "true");
    Write("B.bson", "false");
    Write("notes.txt", "x");
    ASSERT_TRUE(BsonUtility::SaveState("before"));
    EXPECT_EQ(infos_.back(), "State before saved");
    Write("A.bson", "false");
    Write("C.bson", "true");
    ASSERT_TRUE(BsonUtility::LoadState("before"));
    EXPECT_EQ(infos_.back(), "State before loaded");
    EXPECT_EQ(Read("A.bson"), "true");
    EXPECT_EQ(Read("B.bson"), "false");
    EXPECT_EQ(Read("C.bson"), "true");
    EXPECT_FALSE(engine::Files::Exists(Dir() / "Saves" / "before" / "notes.txt"));

    // Emptied so that the single error counted next belongs to the missing snapshot.
    errors_.clear();
    EXPECT_FALSE(BsonUtility::LoadState("never"));
    EXPECT_EQ(errors_.size(), 1u);
    // The state name becomes a folder under Saves, so empty names, names with either slash and
    // names containing two dots are refused, both for saving and for loading.
    for (const char* bad : {"", "..", "../x", "a/b", "a\\b", "x..y"}) {
        EXPECT_FALSE(BsonUtility::SaveState(bad)) << bad;
        EXPECT_FALSE(BsonUtility::LoadState(bad)) << bad;
    }
    // This is where \"../x\" would have ended up, one level above Saves.
    EXPECT_FALSE(engine::Files::Exists(Dir() / "x"));
}

TEST_F(BsonObjectTest, FilesOnAPathOfTheirOwn) {
    const auto folder = Dir() / "Villages" / "PVE";
    // The folder is made by the test before anything is written into it.
    ASSERT_TRUE(engine::Files::CreateDirectory(folder));
    BsonUtility::ToFilesOnPath(folder, "Mission1", std::vector<int>{4}, ".txt");
    EXPECT_EQ(BsonUtility::FromFilesOnPath<std::vector<int>>(folder, "Mission1", ".txt"), std::vector<int>{4});
    // On a path of one's own a missing file gives an empty result, whereas FromFiles throws.
    // FromFiles is given no folder and does not find Mission1, which lies in Villages/PVE.
    EXPECT_EQ(BsonUtility::FromFilesOnPath<std::vector<int>>(folder, "Mission2", ".txt"), std::nullopt);
    EXPECT_THROW(BsonUtility::FromFiles<std::vector<int>>("Mission1", ".txt"), Utility::BsonFileNotFound);
}
