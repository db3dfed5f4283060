/*
 * Holds a set of UI templates, handed over once at construction and read back through const
 * accessors; nothing here instantiates them. The accessors return references into the asset's own
 * data, so a reference must not be kept longer than the asset lives.
 */
#pragma once
// The template objects of the shared UI pieces: the chest-opening overlay, the card widgets
// and the building shop card.
#include "engine/scene/Template.h"
#include "foundation/assets/DataAsset.h"

class TemplateContainer : public DataAsset {
public:
    struct Data {
        engine::Template _animatedChest{};
        engine::Template _squadCardDraggable{};
        engine::Template _squadCard{};
        engine::Template _resourceCard{};
        engine::Template _chestCard{};
        engine::Template _buildingCard{};
        engine::Template _uiBuildingCard{};
    };

    // A container made this way holds default-constructed templates, so each accessor still has an
    // object to refer to.
    TemplateContainer() = default;
    explicit TemplateContainer(Data data) : data_(std::move(data)) {}

    const engine::Template& AnimatedChest() const { return data_._animatedChest; }
    const engine::Template& SquadCardDraggable() const { return data_._squadCardDraggable; }
    const engine::Template& SquadCard() const { return data_._squadCard; }
    const engine::Template& ResourceCard() const { return data_._resourceCard; }
    const engine::Template& ChestCard() const { return data_._chestCard; }
    const engine::Template& BuildingCard() const { return data_._buildingCard; }
    const engine::Template& UIBuildingCard() const { return data_._uiBuildingCard; }

private:
    Data data_;
};
