// The stock test every paying screen uses.
#include <gtest/gtest.h>

#include "foundation/config/ResourceTypeExtensions.h"
#include "foundation/profile/PlayerData.h"
#include "tests/foundation/profile/ProfileFixture.h"

namespace {

class ResourceTypeExtensionsTest : public profile_test::ProfileFixture {};

TEST_F(ResourceTypeExtensionsTest, EnoughResourceComparesTheMatchingStock) {
    auto profile = std::make_shared<PlayerData>();
    // EnoughResource is given no profile, so the one it reads has to be registered first.
    ASSERT_TRUE(Scriptables::Register({profile}));
    int stock = 10;
    // The stocks run 10, 20, 30 and so on. Having exactly the amount asked for is enough; asking
    // for one more is not.
    for (ResourceType type : EnumValues<ResourceType>()) {
        profile->Resource(type)->SetValue(stock);
        EXPECT_TRUE(ResourceTypeExtensions::EnoughResource(type, stock)) << EnumName(type);
        EXPECT_FALSE(ResourceTypeExtensions::EnoughResource(type, stock + 1)) << EnumName(type);
        stock += 10;  // each currency its own figure, so a wrong key cannot pass
    }
    EXPECT_TRUE(ResourceTypeExtensions::EnoughResource(ResourceType::Logs, 0));

    // 7 names no currency. The answer is false even for an amount of 0, which a known type passes,
    // and one error line gives the number.
    EXPECT_FALSE(ResourceTypeExtensions::EnoughResource(static_cast<ResourceType>(7), 0));
    EXPECT_EQ(Logged(engine::LogType::Error), std::vector<std::string>{"[ResourceTypeExtensions] Resource type: 7 = null"});
}

}  // namespace
