/*
 * Checks the two small pieces tutorials rest on: the text identifier and the executor that knows
 * whether the tutorial is done. Identifiers are compared, hashed and taken through the save format
 * and back. The executor is created on first use and reads its completion flag from the player
 * preferences, which the test changes between calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/storage/PlayerPrefs.h"
#include "foundation/save/BsonSerializer.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "foundation/tutorial/TutorialId.h"
#include "tests/foundation/profile/ProfileFixture.h"

namespace {

using profile_test::ProfileFixture;

TEST(TutorialIdTest, EqualAndHashedByTextAndSavedAsPlainStrings) {
    const std::vector<TutorialId> ids{TutorialId("LandingUnitsTutorial"), TutorialId("GetRewardLevelTutorial")};
    std::unordered_set<TutorialId> set(ids.begin(), ids.end());
    EXPECT_TRUE(set.contains(TutorialId("LandingUnitsTutorial")));
    // Letter case counts: the same word in lower case is another identifier.
    EXPECT_FALSE(set.contains(TutorialId("landingunitstutorial")));

    const std::string text = Utility::BsonSerializer::Serialize(ids);
    // Each identifier is a bare string in the list, with no object or \"$id\" around it.
    EXPECT_NE(text.find("\"$values\": [\n    \"LandingUnitsTutorial\",\n    \"GetRewardLevelTutorial\"\n  ]"),
              std::string::npos)
        << text;
    EXPECT_EQ(Utility::BsonSerializer::Deserialize<std::vector<TutorialId>>(text), ids);
}

class TutorialExecutorTest : public ProfileFixture {};

TEST_F(TutorialExecutorTest, CompletedOnlyWhenTheFlagIsOne) {
    // Has to come before Instance(), which creates the executor and logs the warning checked
    // below.
    EXPECT_FALSE(TutorialExecutor::InstanceExists());
    auto& executor = TutorialExecutor::Instance();
    EXPECT_THAT(Logged(engine::LogType::Warning),
                ::testing::ElementsAre("[Singleton] New instance of TutorialExecutor was created."));
    EXPECT_FALSE(executor.IsTutorialCompleted());
    // Any number other than 1 leaves the tutorial unfinished, even a larger one. The same executor
    // sees each change, so the flag is not remembered from an earlier call.
    engine::PlayerPrefs::SetInt("complete_tutorial", 2);
    EXPECT_FALSE(executor.IsTutorialCompleted());
    engine::PlayerPrefs::SetInt("complete_tutorial", 1);
    EXPECT_TRUE(executor.IsTutorialCompleted());
    EXPECT_FALSE(executor.ScreensScroll);
}

}  // namespace
