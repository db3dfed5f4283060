#include "content/army/ArmyContent.h"

#include <string>

#include "army/CardCollectionController.h"
#include "army/ChestButton.h"
#include "army/ShipStorage.h"
#include "army/Transport.h"
#include "army/UnitCollectionController.h"
#include "content/UIBuild.h"
#include "content/army/CardScreen.h"
#include "content/army/ChestStandIns.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "shop/UIExchangeResource.h"

namespace content::army {
namespace {

constexpr engine::Color Dusk{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color Sand{0.93f, 0.84f, 0.6f, 1.0f};
constexpr engine::Color Wood{0.55f, 0.35f, 0.15f, 1.0f};
constexpr engine::Color Palm{0.2f, 0.6f, 0.3f, 1.0f};
constexpr engine::Color Sea{0.05f, 0.25f, 0.4f, 1.0f};
constexpr engine::Color Ink = engine::Color::black();

// A dimmed full-screen popup with a box, hidden until it is shown.
engine::GameObject& Popup(const std::string& name, engine::Transform& canvas) {
    engine::GameObject& popup = ui::Panel(name, canvas, {0.0f, 0.0f}, {1.0f, 1.0f}, Dusk);
    ui::Panel("Box", popup.transform(), {0.1f, 0.3f}, {0.9f, 0.7f}, Sand);
    return popup;
}

engine::Text& InkLabel(const std::string& name, engine::GameObject& popup, engine::Vector2 min, engine::Vector2 max,
                       float fontSize, const std::string& text = "") {
    engine::Text& label = ui::Label(name, popup.transform(), min, max, text, fontSize);
    label.SetColor(Ink);
    return label;
}

engine::Button& CloseButton(engine::GameObject& popup) {
    engine::Button& close = ui::Button("Close", popup.transform(), {0.52f, 0.32f}, {0.85f, 0.4f}, Sea, "Close");
    close.onClick.AddPersistentListener(popup, [&popup] { popup.SetActive(false); });
    return close;
}

UIExchangeResource& ExchangePopup(engine::Transform& canvas, ExchangeSwitchboardStandIn& switchboard) {
    engine::GameObject& popup = Popup("Exchange", canvas);
    auto& exchange = popup.AddComponent<UIExchangeResource>();
    exchange._description = &InkLabel("Description", popup, {0.12f, 0.5f}, {0.88f, 0.68f}, 52.0f);
    exchange._priceText = &InkLabel("Price", popup, {0.12f, 0.42f}, {0.88f, 0.5f}, 60.0f);
    exchange._buyButton = &ui::Button("Buy", popup.transform(), {0.15f, 0.32f}, {0.48f, 0.4f}, Palm, "Buy");
    exchange._villageManager = &switchboard;
    CloseButton(popup);
    switchboard._exchangeResourceMenu = &popup;
    popup.SetActive(false);
    return exchange;
}

}  // namespace

CardScreenParts BuildArmy(engine::Transform& canvas) {
    engine::GameObject& army = engine::GameObject::Create("Army");
    auto& ships = army.AddComponent<ShipStorage>();
    auto& switchboard = army.AddComponent<ExchangeSwitchboardStandIn>();

    engine::Button& open = ui::Button("Cards", canvas, {0.3f, 0.04f}, {0.7f, 0.11f}, Wood, "Cards");
    engine::GameObject& screen = ui::Panel("CardScreen", canvas, {0.0f, 0.0f}, {1.0f, 1.0f}, Sea);
    engine::GameObject& popups = engine::UI::CreateUIObject("CardPopups", &canvas);
    engine::UI::Rect(popups).StretchToParent();
    UIExchangeResource& exchange = ExchangePopup(popups.transform(), switchboard);
    CardScreenParts parts = BuildCardScreen(screen.transform(), popups.transform(), ships, &exchange);
    engine::Button& back = ui::Button("Back", screen.transform(), {0.04f, 0.93f}, {0.3f, 0.98f}, Wood, "Back");
    back.onClick.AddPersistentListener(screen, [&screen] { screen.SetActive(false); });
    open.onClick.AddPersistentListener(screen, [&screen] { screen.SetActive(true); });
    BuildSpriteBaker();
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
