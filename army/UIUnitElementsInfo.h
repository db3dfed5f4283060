#pragma once
// The pair of small icons on a unit card: the element of its damage and its attack range.
#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}
class SpriteList;
class UnitConfig;

namespace UI {

class UIUnitElementsInfo : public engine::Component {
public:
    engine::Ref<engine::Image> _attackElement;
    engine::Ref<engine::Image> _attackRange;

    // Each icon keeps the aspect mode it has.
    void SetUnitInfo(const UnitConfig& unit);
    void ShowAttackeElement(bool show);
    void ShowAttackRange(bool show);
    engine::Image* AttackElement() const { return _attackElement.Get(); }
    static std::shared_ptr<::SpriteList> SpriteList();
};

}  // namespace UI
