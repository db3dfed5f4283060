// The generator's state digest: what determinism checks compare frame by frame.
#include <gtest/gtest.h>

#include "engine/core/Random.h"

using engine::Random;

namespace {
class Scripted : public engine::RandomSource {
public:
    std::uint32_t NextUInt() override { return 7; }
};
}  // namespace

TEST(RandomTest, StateDigestFollowsTheDrawsMade) {
    Random::InitState(11);
    const std::uint64_t fresh = Random::StateDigest();
    Random::Range(0, 10);
    const std::uint64_t once = Random::StateDigest();
    EXPECT_NE(fresh, once);
    Random::InitState(11);
    EXPECT_EQ(Random::StateDigest(), fresh);
    Random::value();  // another kind of draw, one step of the generator all the same
    EXPECT_EQ(Random::StateDigest(), once);
    Random::InitState(12);
    const std::uint64_t other = Random::StateDigest();
    EXPECT_NE(other, fresh);

    Random::SetSource(std::make_shared<Scripted>());
    EXPECT_EQ(Random::StateDigest(), 0u);
    Random::SetSource(nullptr);  // back to a generator seeded as last initialised
    EXPECT_EQ(Random::StateDigest(), other);
}
