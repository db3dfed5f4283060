#pragma once
// Plain stand-ins for the chest popups of the card screens, so a chest can be bought in the
// home scene before those screens exist. Each implements the interface the chest button reaches them through; the screens
// replace them with their own.
#include <functional>

#include "army/ChestPopups.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace content::army {

// The confirm popup: the chest's name, its cards and price, and a buy button that runs the
// purchase and hides the popup.
class ChestConfirmStandIn : public engine::Component, public IChestConfirm {
public:
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Button> _buyButton;

    void SelectChest(Enums::ChestType chestType, std::function<void()> action) override;
};

// The drop window: one line "Unit xN" per card type, in the reward's order.
class ChestDropStandIn : public engine::Component, public IChestDrop {
public:
    engine::Ref<engine::Text> _cards;

    void InformUserAboutUnits(Enums::ChestType chestType, const ChestReward& units) override;
};

// The opening overlay: after a short pause it removes itself and hands the reward on.
class ChestOpeningStandIn : public engine::Component, public IChestOpening {
public:
    static constexpr float PauseSeconds = 0.5f;

    void VisualizeOpening(const ChestReward& openedUnits, Enums::ChestType chestType, engine::Transform& parent,
                          engine::Ref<engine::Component> chestDrop) override;

private:
    engine::Routine Play(ChestReward reward, Enums::ChestType chestType, engine::Ref<engine::Component> chestDrop);
};

// The template of the opening overlay.
engine::Template ChestOpeningTemplate();

}  // namespace content::army
