#pragma once
// What the barracks popup and the shelf popup share: the upgrade price and the dismantle refund
// of one squad, the upgrade greyed and switched off while the cards fall short and hidden at the
// last level, the button row kept on screen, and its opening animation.
#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "foundation/army/UnitAndLevel.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine
class CardCollectionController;

namespace UI {

class UnitPopup : public engine::Component {
public:
    static constexpr float AnimateFromScale = 0.5f;
    static constexpr float AnimateSeconds = 0.15f;

    engine::Ref<CardCollectionController> cardCollection;
    engine::Ref<engine::Text> upgradeButtonText;
    engine::Ref<engine::Text> downgradeButtonText;
    engine::Ref<engine::RectTransform> buttonsRect;
    engine::Ref<engine::Button> _cutButton;
    engine::Ref<engine::Button> _upgradeButton;
    std::shared_ptr<engine::Material> _grayscaleMat;
    // The unit info panel (UIUnitInfo).
    engine::Ref<engine::Component> _unitInfoMenu;

    // The button row grows from half its size.
    void Animate();
    void Hide();
    bool UpgradeGrey() const { return upgradeGrey_; }

protected:
    // Price, refund, grey state and the two buttons for the squad.
    void ShowPrices(const UnitAndLevel& squad);
    // The row's x within half its width of either screen edge, in its root canvas's pixels.
    void ClampRow();
    void OpenUnitInfo(const UnitAndLevel& squad);

private:
    bool upgradeGrey_ = false;
};

}  // namespace UI
