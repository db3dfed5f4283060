#pragma once
// The pieces of the home scene the builders hand each other, as an editor's cross references.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class Canvas;
class Component;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class Alert;
class CardCollectionController;
class Header;
class ProgressVisualizer;
class ScreensScroll;
class ShipStorage;
class Tip;
class BuilderController;
class StoreController;
class UIExchangeResource;

namespace content::shell {

// Canvas units across the home scene's reference screen.
inline constexpr float CanvasWidth = 1080.0f;

struct HomeParts {
    engine::Canvas* mainCanvas = nullptr;
    ScreensScroll* strip = nullptr;
    engine::Transform* screens[5] = {};
    Header* header = nullptr;
    engine::Button* tabs[5] = {};  // the bottom bar's buttons
    engine::Button* levelPanel = nullptr;
    engine::Button* cardsTab = nullptr;
    engine::Transform* shelvesView = nullptr;  // the card screen's view of the ship shelves
    engine::Button* buildButton = nullptr;
    engine::Button* storeButton = nullptr;
    engine::GameObject* campaignScreen = nullptr;
    engine::GameObject* nameDialog = nullptr;
    ProgressVisualizer* track = nullptr;
    engine::Transform* overlays = nullptr;  // full-screen popups above the header and the bar
    ShipStorage* ships = nullptr;
    CardCollectionController* cards = nullptr;  // the card screen's card list
    engine::Component* chestDrop = nullptr;       // the card screen's chest drop window
    engine::Component* shipInfo = nullptr;
    engine::GameObject* village = nullptr;  // the village screen's root
    UIExchangeResource* exchange = nullptr;
    StoreController* villageStore = nullptr;
    BuilderController* villageShop = nullptr;
};

// A UI object placed by anchors in its parent, its offsets zero.
engine::GameObject& Place(const std::string& name, engine::Transform& parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax);
// A canvas of its own under the main canvas: drawn and hit in its own turn.
engine::Canvas& SubCanvas(const std::string& name, engine::Transform& parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                          int sortingOrder);
// A button with the press animation.
engine::Button& PressButton(const std::string& name, engine::Transform& parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                            const engine::Color& colour, const std::string& text);
// A badge at the top-right corner of `owner`, hidden; `counted` gives it a count label.
Alert& Badge(engine::Transform& owner, bool counted, engine::Button* hideButton);
// A tip above `owner` saying `text`, hidden.
Tip& TextTip(const std::string& name, engine::Transform& owner, const std::string& text);

void BuildHeader(HomeParts& parts, engine::Transform& canvas);
void BuildBottomBar(HomeParts& parts, engine::Transform& canvas);
void BuildScreens(HomeParts& parts);
void BuildOverlays(HomeParts& parts, engine::Transform& canvas);
void BuildBadges(HomeParts& parts, engine::Transform& canvas);
// Last over the overlays, so tips' closers lie above everything.
void BuildSafeArea(HomeParts& parts);

}  // namespace content::shell
