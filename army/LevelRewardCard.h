#pragma once
// One reward of a player level: a unit, a building, a chest or an amount, each shown by its
// widget stretched over the card, with a check mark over it for levels already reached. Made in
// a row by SpawnOnHandler from a template of this card.
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "foundation/enums/BuildingType.h"
#include "foundation/enums/ChestType.h"
#include "foundation/enums/ResourceType.h"
#include "foundation/enums/UnitType.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine
class TemplateContainer;

class LevelRewardCard : public engine::Component {
public:
    static constexpr const char* OpenedText = "Opened!";
    static constexpr const char* ChestText = "Chest!";

    // Read by every card as it is filled; whoever spawns cards sets them first.
    static inline bool ShowOpening = true;
    static inline bool ShowCheckMark = false;

    engine::Ref<engine::Image> _checkMark;

    // Under `parent`, one copy of `cardTemplate` per reward of the level index: its two units,
    // its two buildings, its chest, the unit cards it pays, then its Gems, Coins and Boards,
    // each only when the level has it. The copies are handed back in `rewardCards`.
    static void SpawnOnHandler(const engine::Template& cardTemplate, engine::Transform& parent, int level,
                               std::vector<engine::Ref<LevelRewardCard>>& rewardCards);

    void SetUnitType(UnitType type);
    void SetBuildingType(BuildingType type);
    void SetChestType(Enums::ChestType type);
    // Cards paid outright: the squad card with their count, never "Opened!".
    void SetCards(UnitType type, int count);
    void SetReward(ResourceType type, int count);

private:
    // The widget from `widgetTemplate`, over the whole card and under the check mark.
    engine::GameObject* Place(const engine::Template& widgetTemplate);
    // The widget made from the container's template that `pick` names.
    template <class Widget>
    Widget* Make(const engine::Template& (TemplateContainer::*pick)() const);
};
