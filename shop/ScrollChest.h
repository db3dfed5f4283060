#pragma once
// One chest of the shop's carousel: a tap on it while it is not selected asks the carousel to
// bring it to the centre; selected, it shows its card count and drop chances and its glow grows.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "foundation/enums/ChestType.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace UI::UIShop {
class UIShopInfoChance;
}

class ScrollChest : public engine::Component {
public:
    static constexpr float FxSeconds = 0.35f;

    Enums::ChestType _chestType = Enums::ChestType::SmallBox;
    engine::Ref<UI::UIShop::UIShopInfoChance> _chestInfo;
    engine::Ref<engine::GameObject> _fx;
    engine::Ref<engine::Text> _count;
    engine::Ref<engine::Button> _selfButton;

    // The item's index among its siblings.
    engine::Event<int> OnClick;

    Enums::ChestType ChestType() const { return _chestType; }
    void Select();
    void Deselect();

protected:
    void Start() override;

private:
    void ScaleFx(float to);
    engine::tween::Tween _tween;
};
