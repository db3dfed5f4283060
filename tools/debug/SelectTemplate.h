#pragma once
// The unit viewer: shows one unit template at a time, plays its attack and walk, switches its
// side colours and steps through animation controllers. Controllers go on the shown instance
// only; the game's templates stay as they are.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/enums/UnitType.h"

class SelectTemplate : public engine::Component {
public:
    struct Entry {
        UnitType unitType{};
        engine::Template templateObject;
    };

    engine::Ref<engine::Dropdown> dropdown;
    engine::Ref<engine::Toggle> enemyToggle;
    engine::Ref<engine::Toggle> walkToggle;
    engine::Ref<engine::Text> label;
    std::vector<Entry> templates;
    std::vector<std::shared_ptr<const engine::AnimatorController>> animators;

    void Start() override;

    void SetTemplate();
    void NextTemplate();
    void PreviousTemplate();
    void AttackAnim();
    void SelectAnim();
    void SwitchEnemy();
    void NextAnimator();

    engine::GameObject* Shown() const { return shown_.Get(); }
    int index() const { return index_; }
    const std::vector<std::string>& unitNames() const { return unitNames_; }

private:
    void Show(std::size_t entry);

    std::vector<std::string> unitNames_;
    engine::Ref<engine::GameObject> shown_;
    std::size_t shownEntry_ = 0;
    int index_ = 0;
};
