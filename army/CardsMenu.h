#pragma once
// The card screen's two tabs: chests (the deck of chest buttons) and army (the ship shelves).
// Switches the content, resizes the tab buttons and tells the card list which tab is open; it
// goes back to the chests tab whenever the home screens slide to the card screen.
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class LayoutElement;
class RectTransform;
class Text;
class VerticalLayoutGroup;
}  // namespace engine
class CardCollectionController;

struct CardsMenuButton {
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::RectTransform> text;
    engine::Ref<engine::LayoutElement> element;
    engine::Ref<engine::GameObject> inactiveOutline;
    engine::Ref<engine::GameObject> activeOutline;
};

class CardsMenu : public engine::Component {
public:
    static constexpr int CardScreenIndex = 1;
    static constexpr float TweenSeconds = 0.07f;

    std::vector<CardsMenuButton> buttons;  // tab 0 chests, tab 1 army
    float inactiveButtonHeight = 100.0f;
    float activeButtonHeight = 120.0f;
    float activeButtonWidthModifier = 1.2f;
    engine::Ref<engine::GameObject> deck;
    engine::Ref<engine::GameObject> ships;
    // The home screens (IScreenStrip).
    engine::Ref<engine::Component> screensScroll;
    engine::Ref<CardCollectionController> _collectionController;
    std::vector<engine::Ref<engine::Text>> fonts;
    float activeFontScale = 1.1f;

    void OnChestsMenu();
    void OnArmyMenu();
    void OnButtonClicked(int index) { SelectButton(index); }
    void SelectButton(int index);
    // The strip's animated move from one screen to another.
    void OnScreenAnimated(int from, int to);

protected:
    void Start() override;

private:
    engine::Ref<engine::VerticalLayoutGroup> _layoutGroup;
};
