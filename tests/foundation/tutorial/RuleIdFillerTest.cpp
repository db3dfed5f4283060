/*
 * Tests how RuleIdFiller builds an id by putting the arguments of SetId into the numbered
 * placeholders of its _rule. Each test adds the component to a new object, sets the rule, calls
 * SetId and reads GetId, which is empty until a first SetId succeeds.
 */
#include "foundation/tutorial/RuleIdFiller.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "foundation/enums/BuildingType.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace {

using UI::Highlights::RuleIdFiller;

class RuleIdFillerTest : public atoll_test::RuntimeFixture {
protected:
    RuleIdFiller& Filler(const std::string& rule) {
        auto& filler = engine::GameObject::Create("Widget").AddComponent<RuleIdFiller>();
        // Set after the component was added, so the rule has to be read when SetId runs, not when
        // the component is created.
        filler._rule = rule;
        return filler;
    }
};

TEST_F(RuleIdFillerTest, FormatsItsRuleWithTheOwnersArguments) {
    RuleIdFiller& byDefault = engine::GameObject::Create("Plain").AddComponent<RuleIdFiller>();
    EXPECT_FALSE(byDefault.GetId()) << "no id before the owner formats it";
    byDefault.SetId(BuildingType::Workshop);
    EXPECT_EQ(byDefault.GetId(), "Workshop") << "the default rule is the argument alone, an enumeration by name";

    RuleIdFiller& card = Filler("shop.card.{0}");
    card.SetId(BuildingType::Treasury);
    EXPECT_EQ(card.GetId(), "shop.card.Treasury");
    card.SetId(BuildingType::Temple);
    EXPECT_EQ(card.GetId(), "shop.card.Temple") << "each set-up formats again";

    RuleIdFiller& gun = Filler("battle.gun.{0}");
    gun.SetId(2);
    EXPECT_EQ(gun.GetId(), "battle.gun.2");

    RuleIdFiller& two = Filler("{1}-{0}");
    // Placeholders go by argument index, not by order in the rule: "a" is {0} and "b" is {1},
    // which gives "b-a".
    two.SetId("a", std::string("b"));
    EXPECT_EQ(two.GetId(), "b-a");
}

TEST_F(RuleIdFillerTest, ARuleNamingAMissingArgumentKeepsTheLastIdAndSaysSo) {
    RuleIdFiller& filler = Filler("cards.card.{0}");
    filler.SetId("Pirate");
    filler._rule = "cards.card.{1}";
    // One argument fills only {0}, so {1} has nothing to take; the id from "Pirate" stays and one
    // error is logged.
    filler.SetId("Militia");
    EXPECT_EQ(filler.GetId(), "cards.card.Pirate");
    EXPECT_EQ(CountLogs(engine::LogType::Error), 1);
}

}  // namespace
