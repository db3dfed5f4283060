/*
 * Builds the army's part of the home scene: the "Army" object with its ship store, the card screen
 * under one parent and its popups under another. BuildArmy passes the store and the exchange
 * dialog into BuildCardScreen, then returns the resulting parts with the sprite baker added.
 */
#include "content/army/ArmyContent.h"

#include <string>

#include "army/CardCollectionController.h"
#include "army/ChestButton.h"
#include "army/ShipStorage.h"
#include "army/UnitCollectionController.h"
#include "content/UIBuild.h"
#include "content/army/CardScreen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "shop/UIExchangeResource.h"

namespace content::army {
namespace {

constexpr engine::Color Sea{0.05f, 0.25f, 0.4f, 1.0f};

}  // namespace

CardScreenParts BuildArmy(engine::Transform& screenParent, engine::Transform& popupsParent, UIExchangeResource& exchange) {
    engine::GameObject& army = engine::GameObject::Create("Army");
    auto& ships = army.AddComponent<ShipStorage>();

    engine::GameObject& screen = ui::Panel("CardScreen", screenParent, {0.0f, 0.0f}, {1.0f, 1.0f}, Sea);
    engine::GameObject& popups = engine::UI::CreateUIObject("CardPopups", &popupsParent);
    engine::UI::Rect(popups).StretchToParent();
    CardScreenParts parts = BuildCardScreen(screen.transform(), popups.transform(), ships, &exchange);
    parts.portraits = &BuildSpriteBaker();
    // Dragged cards and tips go above the card popups.
    if (engine::Transform* safeArea = popupsParent.Find("SafeArea")) safeArea->SetAsLastSibling();
    return parts;
}

}  // namespace content::army
