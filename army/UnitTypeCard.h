#pragma once
// A widget showing a unit type's name, picture and rarity colour; a tap reports the type.
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "foundation/enums/UnitType.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UnitTypeCard : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::Text> _unitNameText;
    engine::Ref<engine::Image> _unitImage;
    engine::Ref<engine::Image> _rarityImage;

    const std::optional<::UnitType>& UnitType() const { return _unitType; }
    // None is refused with an error.
    void SetUnitType(std::optional<::UnitType> type);
    void OnPointerClick(engine::PointerEventData& data) override;

    engine::Event<::UnitType> OnTappedCard;

private:
    std::optional<::UnitType> _unitType;
};

// The picture of a unit a level unlocks, outlined in its rarity's colour.
class ProgressCardElement : public engine::Component {
public:
    engine::Ref<engine::Image> _unlockElementImage;
    engine::Ref<engine::Image> _outline;

    void SetUnitType(::UnitType type);
};
