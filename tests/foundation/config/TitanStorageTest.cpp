// The titan roster: its saved form, additions, lookups and the stamina bounds.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/Resources.h"
#include "foundation/config/Configs.h"
#include "foundation/config/TitanStorage.h"
#include "tests/support/TestSupport.h"

namespace {

// Each test gets its own temporary directory and freshly booted runtime, so no roster carries over
// from one test to the next.
class TitanStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = atoll_test::BootEmptyRuntime(temp.path());
        Configs::Reset();
    }
    // The runtime goes first, while its directory still exists. The resets then clear the
    // process-wide config and resource root for later tests.
    void TearDown() override {
        runtime.reset();
        Configs::Reset();
        engine::Resources::SetRoot({});
    }
    // Reads the saved roster as text. If the file is missing, the result is an empty string and
    // the searches in the test fail with that shown.
    std::string File() const {
        std::ifstream in(temp.path() / "titans_all.bson");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Declared before the runtime so that it is destroyed after it. The directory therefore
    // outlives the runtime even if TearDown did not run.
    atoll_test::TempDir temp{"atoll-titans"};
    atoll_test::LogCapture log;
    std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(TitanStorageTest, AddingWritesTheRecordAndAnswersItsIndex) {
    TitanStorage& storage = TitanStorage::Instance();
    EXPECT_TRUE(storage.Titans().empty());
    int added = 0;
    storage.OnTitanAdded.Add([&] { ++added; });
    // AddTitan answers the position of the new entry, 0 and then 1, and the same type may be added
    // twice.
    EXPECT_EQ(storage.AddTitan(std::make_shared<TitanData>(UnitType::FireTitan)), 0);
    EXPECT_EQ(storage.AddTitan(std::make_shared<TitanData>(UnitType::FireTitan)), 1);
    EXPECT_EQ(added, 2);
    EXPECT_EQ(storage.GetTitan(1)->Stamina(), 100.0f);  // full, from tFireTitan_1
    EXPECT_THROW(storage.GetTitan(2), std::out_of_range);
    EXPECT_THROW(storage.GetTitan(-1), std::out_of_range);

    const std::string text = File();
    // Pins field names, order, indentation and number format in one piece. The titan type is
    // stored as its number, so renumbering the enum would break existing saves.
    const std::string record =
        "      \"$type\": \"TitanData, Atoll\",\n"
        "      \"type\": 20,\n"
        "      \"_stamina\": 100.0,\n"
        "      \"level\": 0,\n"
        "      \"OnStaminaChanged\": null\n";
    EXPECT_NE(text.find("\"$type\": \"std.vector`1[[TitanData, Atoll]], Std\""), std::string::npos) << text;
    EXPECT_NE(text.find(record), std::string::npos) << text;

    // Another scene's store reads the same roster back.
    engine::DestroyImmediate(storage.gameObject());
    // The old store is gone, so Instance() makes a new one. Its two titans can only come from the
    // saved file.
    EXPECT_EQ(TitanStorage::Instance().Titans().size(), 2u);
}

TEST_F(TitanStorageTest, StaminaStaysWithinItsRecordAndEveryAssignmentIsAnnounced) {
    TitanData titan(UnitType::FireTitan);
    int changes = 0;
    titan.OnStaminaChanged.Add([&] { ++changes; });
    // Values are clamped to 0 and 100: -5 becomes 0 and 250 becomes 100. The last call sets 100
    // over 100 and still raises the event, which makes three changes.
    titan.SetStamina(-5);
    EXPECT_EQ(titan.Stamina(), 0.0f);
    titan.SetStamina(250);
    EXPECT_EQ(titan.Stamina(), 100.0f);
    titan.SetStamina(100);
    EXPECT_EQ(changes, 3);
}

}  // namespace
