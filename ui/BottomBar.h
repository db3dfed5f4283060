#pragma once
// The tab bar under the home screens: one button per screen, the selected one wider with its
// label shown and its icon raised, a selector sliding under it and arrows beside the bar
// pointing to the screens that lie further on. A tap moves the strip through its locked entry.
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {
class Canvas;
class GameObject;
class LayoutElement;
class RectTransform;
}  // namespace engine
namespace UI::Highlights {
class RuleIdFiller;
}
class ScreensScroll;

class BottomBar : public engine::Component {
public:
    struct BottomBarButton {
        engine::Ref<engine::RectTransform> buttonRect;
        engine::Ref<engine::RectTransform> icon;
        engine::Ref<engine::LayoutElement> layoutElement;
        engine::Ref<engine::GameObject> text;  // the label, shown only while selected
        engine::Ref<UI::Highlights::RuleIdFiller> IdFiller;
        engine::Vector2 iconInitialLocalPosition;  // taken at start
    };

    std::vector<BottomBarButton> buttons;
    engine::Ref<engine::RectTransform> selector;
    float clickedButtonWidthModifier = 2.0f;
    int initiallySelectedButtonIndex = 2;
    engine::Ref<ScreensScroll> screensScroll;
    engine::Ref<engine::GameObject> leftArrow;
    engine::Ref<engine::GameObject> rightArrow;
    engine::Ref<engine::Canvas> canvas;

    // Bound to each button's click with that button's own rect.
    void SelectButton(const engine::RectTransform* button);

    int SelectedButtonIndex() const { return selected_; }
    // The selected button's width and every other's, in canvas units.
    float SelectedWidth() const;
    float OtherWidth() const;
    // The selector's world x under button `to`.
    float SelectorTargetX(int to) const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateSelector(int to);
    void ChangeSelectedButton(int from, int to);
    void Punch(engine::GameObject& arrow);

    float canvasWidth_ = 0.0f;  // C, canvas units
    float scale_ = 1.0f;        // s
    int selected_ = -1;
    std::optional<engine::EventToken> animatedToken_;
};
