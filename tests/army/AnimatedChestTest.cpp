// The chest opening overlay on the frame clock: when the chest shows, when each card comes out
// and settles, what a tap hurries, a tutorial pause, and the end with or without a drop window,
// also when the scene goes away before it.
#include <gtest/gtest.h>

#include "army/AnimatedChest.h"
#include "army/ChestPopups.h"
#include "army/SquadCard.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/assets/TemplateContainer.h"
#include "foundation/layout/SafeAreaSingletone.h"
#include "tests/army/CardScreenFixture.h"

namespace army_test {
namespace {

// Plays the chest opening overlay frame by frame and observes it from outside: cards found under
// the overlay, whoosh sounds counted, and calls received by a recorder standing in for the drop
// window. A test opens the overlay with a reward, then steps frames until a condition holds and
// checks how many it took. The overlay is held through a Ref that turns false once the object is
// gone, which is how the tests detect the end of the opening.
class DropRecorder : public engine::Component, public IChestDrop {
public:
    void InformUserAboutUnits(Enums::ChestType, const ChestReward& units) override {
        ++calls;
        types = static_cast<int>(units.size());
    }
    int calls = 0;
    // Starts at -1 so that a call with an empty reward, which stores 0, differs from no call at
    // all.
    int types = -1;
};

class AnimatedChestTest : public CardScreenFixture {
protected:
    static constexpr const char* Whoosh = "event:/Interface/Card_Whoosh";

    // The home screen is opened first; the recorder is made after it, and Open later hands it to
    // the overlay.
    void SetUp() override {
        CardScreenFixture::SetUp();
        OpenHome();
        drop = &engine::GameObject::Create("Drop").AddComponent<DropRecorder>();
    }
    void TearDown() override {
        // The time scale is static state that the pause test sets to 0; it is put back here even
        // if that test stops early.
        engine::Time::SetTimeScale(1.0f);
        CardScreenFixture::TearDown();
    }

    // The overlay made as a purchase makes it, playing `reward`.
    AnimatedChest& Open(const ChestReward& reward, bool withDrop = true) {
        engine::Transform& root = SafeAreaSingletone::Instance().transform();
        engine::GameObject& made = engine::Instantiate(Scriptables::GetScriptable<TemplateContainer>()->AnimatedChest(), &root);
        overlay = engine::Ref<engine::GameObject>(&made);
        AnimatedChest& chest = *made.GetComponent<AnimatedChest>();
        // Without a drop window a null Ref is passed, the case in which nobody is told about the
        // units.
        chest.VisualizeOpening(reward, Enums::ChestType::SmallBox, root, withDrop ? engine::Ref<engine::Component>(drop) : nullptr);
        return chest;
    }
    static ChestReward Reward(int types) {
        const UnitType units[] = {UnitType::Pirate, UnitType::Sailor, UnitType::Militia};
        ChestReward reward;
        // Counts differ by type: Reward(3) is one Pirate, two Sailors and three Militia. The array
        // has three entries, so `types` must not exceed 3.
        for (int i = 0; i < types; ++i) reward[units[i]] = i + 1;
        return reward;
    }
    // Frames until `done` holds (at most `limit`); answers how many ran.
    int FramesUntil(const std::function<bool()>& done, int limit = 600) {
        int n = 0;
        // The condition is tested before the first frame, so one that already holds answers 0. One
        // that never holds answers `limit`, which the callers' frame bounds then reject.
        while (!done() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
    int CardsShown() const {
        int n = 0;
        // An overlay that is already destroyed counts as no cards.
        if (engine::GameObject* o = overlay.Get())
            for (const SquadCard* card : o->GetComponentsInChildren<SquadCard>()) n += card != nullptr;
        return n;
    }

    DropRecorder* drop = nullptr;
    engine::Ref<engine::GameObject> overlay;
};

TEST_F(AnimatedChestTest, ThreeTypesShowTheChestThenACardEveryHalfSecondThenTheDropWindow) {
    AnimatedChest& chest = Open(Reward(3));
    EXPECT_EQ(chest._layoutGroup->childCount(), 3) << "the row's slots come at once";
    EXPECT_EQ(OneShots("event:/Interface/Open_Chest"), 1);

    const int first = FramesUntil([this] { return CardsShown() == 1; });
    // The chest is alone on screen for about 90 frames. Each later count starts where the previous
    // one stopped: about 30 frames to the first whoosh, 31 to each of the next two and 30 to the
    // end, some 213 frames in all.
    EXPECT_GE(first, 89);
    EXPECT_LE(first, 93);
    const int whoosh1 = FramesUntil([this] { return OneShots(Whoosh) == 1; });
    EXPECT_NEAR(whoosh1, 30, 2);
    const int whoosh2 = FramesUntil([this] { return OneShots(Whoosh) == 2; });
    EXPECT_NEAR(whoosh2, 31, 2);
    const int whoosh3 = FramesUntil([this] { return OneShots(Whoosh) == 3; });
    EXPECT_NEAR(whoosh3, 31, 2);
    EXPECT_TRUE(overlay);
    // The third card has settled, yet the overlay is still there and the drop window has not been
    // called; both change only after the last wait.
    EXPECT_EQ(drop->calls, 0);
    const int end = FramesUntil([this] { return !overlay; });
    EXPECT_NEAR(end, 30, 2);
    EXPECT_EQ(drop->calls, 1);
    EXPECT_EQ(drop->types, 3);
}

TEST_F(AnimatedChestTest, ATapHidesTheChestAndHurriesTheWaitAndTheFlyingCard) {
    AnimatedChest& chest = Open(Reward(2));
    // Well before the 90 or so frames the first card takes by itself, so a card seen after the tap
    // is due to the tap.
    Frames(20);
    TapAt(engine::UIScript::ScreenCentre(chest.gameObject()));
    EXPECT_FALSE(chest._chestImage->enabled());
    EXPECT_EQ(CardsShown(), 1) << "the first card comes a frame after the tap";
    ASSERT_TRUE(chest.LastCard());
    // Taken before the second tap, so the check below measures only what that tap adds.
    const int whooshes = OneShots(Whoosh);
    TapAt(engine::UIScript::ScreenCentre(chest.gameObject()));
    EXPECT_EQ(OneShots(Whoosh), whooshes + 1) << "the flying card settles at once";
    EXPECT_EQ(CardsShown(), 2) << "and the next follows a frame later";
}

TEST_F(AnimatedChestTest, EmptyRewardsAndMissingDropWindowsEndQuietly) {
    const struct {
        int types;
        bool withDrop;
        // An empty reward still informs the drop window, with 0 types; two types without a window
        // must end with no call.
        int calls;
    } cases[] = {{0, true, 1}, {2, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.types);
        // Both cases share one recorder, so the count of the first must not carry into the second.
        drop->calls = 0;
        Open(Reward(c.types), c.withDrop);
        const int end = FramesUntil([this] { return !overlay; });
        if (c.types == 0) {
            // With no cards only the chest's 90 or so frames and the closing 30 remain.
            EXPECT_NEAR(end, 120, 3);
        }
        EXPECT_FALSE(overlay);
        EXPECT_EQ(drop->calls, c.calls);
        if (c.calls) {
            EXPECT_EQ(drop->types, 0);
        }
    }
}

TEST_F(AnimatedChestTest, ATutorialPauseHoldsTheOpeningTapsIncluded) {
    AnimatedChest& chest = Open(Reward(1));
    engine::Time::SetTimeScale(0.0f);
    // More than twice the usual wait for the first card, so a wait that ignored the time scale
    // would have shown one by now.
    Frames(200);
    TapAt(engine::UIScript::ScreenCentre(chest.gameObject()));
    Frames(10);
    EXPECT_EQ(CardsShown(), 0);
    EXPECT_TRUE(chest._chestImage->enabled());
    engine::Time::SetTimeScale(1.0f);
    // A one-card opening takes about 150 frames, so 200 leaves room for the whole of it after the
    // pause, while a stuck one would reach the 600 limit and fail.
    EXPECT_LT(FramesUntil([this] { return !overlay; }), 200);
    EXPECT_EQ(drop->calls, 1);
}

TEST_F(AnimatedChestTest, ASceneChangeBeforeTheEndLeavesNothingToCall) {
    Open(Reward(1));
    // With one type the first whoosh is also the last, so only the closing wait of about 30 frames
    // is left when the scene changes.
    FramesUntil([this] { return OneShots(Whoosh) == 1; });
    runtime->world().RegisterScene("Elsewhere", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Elsewhere");
    // Runs past the moment the overlay would have ended, so anything still scheduled for the old
    // scene would come due here.
    Frames(60);
    EXPECT_FALSE(overlay);
}

}  // namespace
}  // namespace army_test
