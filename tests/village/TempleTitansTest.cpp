// Which titan a temple houses: the roster is reused before it grows.
#include <gtest/gtest.h>

#include "foundation/config/TitanStorage.h"
#include "tests/village/VillageFixture.h"
#include "village/TempleTitans.h"

namespace village_test {
namespace {

class TempleTitansTest : public VillageFixture {
protected:
    void SetUp() override {
        VillageFixture::SetUp();
        Boot(false);
    }
    // The cast yields null if the village returns no temple, and the tests dereference the result
    // unchecked.
    std::shared_ptr<Temple> AddTemple() {
        return std::dynamic_pointer_cast<Temple>(village().AddBuilding(0, BuildingType::Temple));
    }
    TempleTitans::Assigned Assign(Temple& temple) { return TempleTitans::AssignTitan(temple, village(), TitanStorage::Instance()); }
};

TEST_F(TempleTitansTest, ATempleBackFromTheStoreKeepsTitanZeroAndASecondTempleGetsOne) {
    auto first = AddTemple();
    EXPECT_EQ(Assign(*first).index, 0);
    EXPECT_TRUE(Assign(*first).index == 0 && !Assign(*first).created);  // nothing changes once housed
    EXPECT_NE(Read(VillageFileName).find("\"titanIndex\": 0,"), std::string::npos);

    // The titan outlives its temple in the roster. With no temple housing it, titan 0 is free for
    // the next temple, so nothing is created.
    village().RemoveMember(first);  // into the store, which keeps only type and level
    auto back = AddTemple();
    const auto reused = Assign(*back);
    EXPECT_EQ(reused.index, 0);
    EXPECT_FALSE(reused.created);

    // Titan 0 is now housed by the temple that came back, so the roster has to grow and the new
    // titan takes index 1.
    auto second = AddTemple();
    const auto made = Assign(*second);
    EXPECT_EQ(made.index, 1);
    EXPECT_TRUE(made.created);
    EXPECT_EQ(TitanStorage::Instance().Titans().size(), 2u);
}

// An index already set on the temple wins over the roster: 5 comes back although the roster is
// empty, and no titan is made to match it.
TEST_F(TempleTitansTest, AnIndexNamingNoStoredTitanIsKept) {
    auto temple = AddTemple();
    temple->SetTitanIndex(5);
    EXPECT_EQ(Assign(*temple).index, 5);
    EXPECT_TRUE(TitanStorage::Instance().Titans().empty());
}

}  // namespace
}  // namespace village_test
