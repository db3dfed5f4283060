/*
 * Answers yes or no about the active scene, the card collection, the campaign, the saved game type
 * and the player's profile, and combines such answers into trees. ScenarioCondition asks its parts
 * in key order and stops at the first no; OrCondition holds two ScenarioConditions, which is how
 * the trees nest. State that does not exist yet, such as a profile or a village, gives false
 * instead of an error. HoldsNow is the entry that also turns a ConditionError from anywhere in the
 * tree into false.
 */
#include "tutorial/conditions/Conditions.h"

#include <algorithm>

#include "army/CardCollectionController.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "campaign/Campaign.h"
#include "foundation/loading/GameStartType.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "tutorial/conditions/ScenarioCondition.h"
#include "tutorial/highlights/IdMarker.h"
#include "tutorial/highlights/UiElementsRegistry.h"
#include "village/Building.h"
#include "village/Village.h"

namespace Tutorial::Conditions {
namespace {

// Slots are read through the executor; none exists only outside a game.
TutorialExecutor* Executor() { return TutorialExecutor::InstanceExists() ? &TutorialExecutor::Instance() : nullptr; }

// A missing name gives false, so a condition that leaves its scene out never holds.
bool InScene(const std::optional<std::string>& name) {
    return name && engine::SceneManager::GetActiveScene().name() == *name;
}

}  // namespace

bool CardCountCondition::IsSatisfied() {
    TutorialExecutor* executor = Executor();
    ::CardCollectionController* cards = executor ? executor->CardCollectionController.Get() : nullptr;
    // Strictly more than the required number: with 3 required, 3 cards fail and 4 pass, and with 0
    // at least one card is needed.
    return cards && cards->CardsCount() > RequiredCardCount;
}

bool UnitCountCondition::IsSatisfied() {
    TutorialExecutor* executor = Executor();
    ::CardCollectionController* cards = executor ? executor->CardCollectionController.Get() : nullptr;
    return cards && cards->CardsCount() > RequiredUnitsCount;
}

bool CurrentSceneCondition::IsSatisfied() { return InScene(SceneName); }

bool ActivityObjectCondition::IsSatisfied() {
    if (!InScene(SceneName)) return false;
    // An unregistered element counts as inactive, so the test holds when inactivity is wanted.
    // This check runs each time, even after the object was found.
    if (!UI::Highlights::UiElementsRegistry::Have(ElementId)) return !RequiredActivity;
    if (!_object) _object = &UI::Highlights::UiElementsRegistry::Get(ElementId)->gameObject();
    return _object->activeInHierarchy() == RequiredActivity;
}

// Compares for equality, not progress: with 3 required, a last completed index of 5 does not hold.
bool MissionCompleteCondition::IsSatisfied() { return Campaign::LastCompletedCampaignIndex() == RequiredMissionIndex; }

bool LaunchedMissionCondition::IsSatisfied() {
    return GameStartType::SavedGameType() == GameType::Campaign && GameStartType::CampaignMapIndex() == RequiredMissionIndex;
}

bool TutorialCompletedCondition::IsSatisfied() {
    if (!TutorialId) return false;
    std::shared_ptr<PlayerData> profile = PlayerData::Registered();
    if (!profile) return false;
    const auto& completed = profile->TutorialIdList().Value();
    return std::find(completed.begin(), completed.end(), *TutorialId) != completed.end();
}

// One building of the type at Level or above is enough; no count is kept. With Level 2, a level 3
// building passes.
bool BuildingCountAndLevelCondition::IsSatisfied() {
    std::shared_ptr<PlayerData> profile = PlayerData::Registered();
    if (!profile) return false;
    std::shared_ptr<::Village> village = profile->Village();
    if (!village) return false;
    for (const auto& member : village->VillageMembers())
        if (auto* building = dynamic_cast<const ::Building*>(member.get()))
            if (building->BuildingType() == BuildingType && building->Level() >= Level) return true;
    return false;
}

// Invalid and -1 act as wildcards, so a record left at its defaults holds in every game. Campaign
// with -1 holds on any campaign map.
bool GameTypeCondition::IsSatisfied() {
    return (SavedGameType == GameType::Invalid || SavedGameType == GameStartType::SavedGameType()) &&
           (CampaignMapIndex == -1 || CampaignMapIndex == GameStartType::CampaignMapIndex());
}

// An absent side is skipped, and with both absent the result is false. A side that is present but
// has no keys holds, because an empty ScenarioCondition does.
bool OrCondition::IsSatisfied() {
    if (Condition1 && Condition1->IsSatisfied()) return true;
    return Condition2 && Condition2->IsSatisfied();
}

const std::vector<ScenarioCondition::Key>& ScenarioCondition::Keys() {
    // Built once, in the order of the key macro, which is therefore the test order. Each getter
    // returns null for a key the record does not set.
    static const std::vector<Key> keys{
#define ATOLL_CONDITION_KEY(key, record) \
    Key{#key, [](const ScenarioCondition& c) -> std::shared_ptr<ICondition> { return c.key; }},
        ATOLL_TUTORIAL_CONDITION_KEYS(ATOLL_CONDITION_KEY)
#undef ATOLL_CONDITION_KEY
    };
    return keys;
}

bool ScenarioCondition::IsSatisfied() {
    if (!_built) {
        for (const Key& key : Keys())
            if (auto condition = key.get(*this)) _conditions.push_back(std::move(condition));
        // A flag of its own, because an empty list is also a valid result and would otherwise be
        // rebuilt at each test.
        _built = true;
    }
    // Stopping early also skips side effects: a won battle stops the drag hand only if the card
    // and ship counts before it hold.
    for (const auto& condition : _conditions)
        if (!condition->IsSatisfied()) return false;
    return true;
}

bool HoldsNow(ScenarioCondition& condition) {
    try {
        return condition.IsSatisfied();
    } catch (const ConditionError& e) {
        // Only ConditionError is caught here; other exceptions go on to the caller.
        engine::Debug::LogWarning("[TUTORIAL] {0}", e.what());
        return false;
    }
}

}  // namespace Tutorial::Conditions
