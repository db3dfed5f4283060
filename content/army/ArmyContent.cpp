#include "content/army/ArmyContent.h"

#include <string>

#include "army/CardCollectionController.h"
#include "army/ChestButton.h"
#include "army/ShipStorage.h"
#include "army/Transport.h"
#include "army/UnitCollectionController.h"
#include "content/UIBuild.h"
#include "content/army/CardScreen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "shop/UIExchangeResource.h"

namespace content::army {
namespace {

constexpr engine::Color Wood{0.55f, 0.35f, 0.15f, 1.0f};
constexpr engine::Color Sea{0.05f, 0.25f, 0.4f, 1.0f};

// The exchange dialog serves every screen, so it sorts above the card screen and its popups.
void RaiseAboveScreens(engine::GameObject& dialog) {
    auto& canvas = dialog.AddComponent<engine::Canvas>();
    canvas.overrideSorting = true;
    canvas.SetSortingOrder(10);
    dialog.AddComponent<engine::GraphicRaycaster>();
}

}  // namespace

CardScreenParts BuildArmy(engine::Transform& canvas, UIExchangeResource& exchange) {
    engine::GameObject& army = engine::GameObject::Create("Army");
    auto& ships = army.AddComponent<ShipStorage>();

    engine::Button& open = ui::Button("Cards", canvas, {0.3f, 0.04f}, {0.7f, 0.11f}, Wood, "Cards");
    engine::GameObject& screen = ui::Panel("CardScreen", canvas, {0.0f, 0.0f}, {1.0f, 1.0f}, Sea);
    engine::GameObject& popups = engine::UI::CreateUIObject("CardPopups", &canvas);
    engine::UI::Rect(popups).StretchToParent();
    CardScreenParts parts = BuildCardScreen(screen.transform(), popups.transform(), ships, &exchange);
    engine::Button& back = ui::Button("Back", screen.transform(), {0.04f, 0.93f}, {0.3f, 0.98f}, Wood, "Back");
    back.onClick.AddPersistentListener(screen, [&screen] { screen.SetActive(false); });
    open.onClick.AddPersistentListener(screen, [&screen] { screen.SetActive(true); });
    RaiseAboveScreens(exchange.gameObject());
    parts.portraits = &BuildSpriteBaker();
    // The card screen wakes with the scene, its lists filled, then waits for the button.
    screen.SetActive(false);
    // Dragged cards and tips go above the card screen.
    if (engine::Transform* safeArea = canvas.Find("SafeArea")) safeArea->SetAsLastSibling();
    return parts;
}

std::shared_ptr<BattleShips> MakeBattleShips() {
    engine::Template transport{"BattleShip0", [](engine::GameObject& root) { root.AddComponent<Transport>(); }};
    return std::make_shared<BattleShips>(std::vector<BattleShips::ShipData>{{0, transport, {10.0f, 24.0f}}});
}

}  // namespace content::army
