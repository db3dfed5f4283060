#include "content/army/ArmyContent.h"

#include <string>

#include "army/CardCollectionController.h"
#include "army/ChestButton.h"
#include "army/ShipStorage.h"
#include "army/Transport.h"
#include "army/UnitCollectionController.h"
#include "content/UIBuild.h"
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

ChestConfirmStandIn& ConfirmPopup(engine::Transform& canvas) {
    engine::GameObject& popup = Popup("ChestConfirm", canvas);
    auto& confirm = popup.AddComponent<ChestConfirmStandIn>();
    confirm._title = &InkLabel("Title", popup, {0.1f, 0.6f}, {0.9f, 0.68f}, 72.0f);
    confirm._text = &InkLabel("Text", popup, {0.1f, 0.42f}, {0.9f, 0.6f}, 56.0f);
    confirm._buyButton = &ui::Button("Buy", popup.transform(), {0.15f, 0.32f}, {0.48f, 0.4f}, Palm, "Buy");
    CloseButton(popup);
    popup.SetActive(false);
    return confirm;
}

ChestDropStandIn& DropWindow(engine::Transform& canvas) {
    engine::GameObject& popup = Popup("ChestDrop", canvas);
    InkLabel("Title", popup, {0.1f, 0.6f}, {0.9f, 0.68f}, 72.0f, "Cards!");
    auto& drop = popup.AddComponent<ChestDropStandIn>();
    drop._cards = &InkLabel("Cards", popup, {0.1f, 0.42f}, {0.9f, 0.6f}, 56.0f);
    CloseButton(popup);
    popup.SetActive(false);
    return drop;
}

}  // namespace

ArmyParts BuildArmy(engine::Transform& deck, engine::Transform& popups, UIExchangeResource& exchange) {
    engine::GameObject& army = engine::GameObject::Create("Army");
    auto& ships = army.AddComponent<ShipStorage>();
    auto& cards = army.AddComponent<CardCollectionController>();
    cards._shipStorage = &ships;
    cards.mode = CardCollectionController::CollectionMode::ArmyMenu;
    auto& barracks = army.AddComponent<UnitCollectionController>();
    barracks._cardCollection = &cards;
    barracks._shipStorage = &ships;

    engine::GameObject& chests = engine::UI::CreateUIObject("Chests", &deck);
    engine::UI::Rect(chests).SetAnchors({0.04f, 0.12f}, {0.96f, 0.19f});
    engine::UI::Rect(chests).SetSizeDelta({0.0f, 0.0f});
    ChestConfirmStandIn& confirm = ConfirmPopup(popups);
    ChestDropStandIn& drop = DropWindow(popups);

    const auto types = EnumValues<Enums::ChestType>();
    const float width = 1.0f / static_cast<float>(types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        const float left = width * static_cast<float>(i);
        engine::Button& button = ui::Button(std::string(EnumName(types[i])), chests.transform(), {left + 0.01f, 0.0f},
                                            {left + width - 0.01f, 1.0f}, Wood, std::string(EnumName(types[i])));
        auto& chest = button.gameObject().AddComponent<ChestButton>();
        chest._chestType = types[i];
        chest._collection = &cards;
        chest._shopConfirmMenu = &confirm;
        chest._exchangeResourceMenu = &exchange;
        chest._droppedListUnits = &drop;
        button.onClick.AddPersistentListener(chest, [&chest] { chest.BuyChest(); });
    }
    return {&army, &ships, &cards};
}

std::shared_ptr<BattleShips> MakeBattleShips() {
    engine::Template transport{"BattleShip0", [](engine::GameObject& root) { root.AddComponent<Transport>(); }};
    return std::make_shared<BattleShips>(std::vector<BattleShips::ShipData>{{0, transport, {10.0f, 24.0f}}});
}

}  // namespace content::army
