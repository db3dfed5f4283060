#pragma once
// One ship card of the battle HUD: the ship's picture, its number and a popup of its squads.
// Dragged off its panel it is placed; released over the panel it goes back to its place.
#include <memory>
#include <vector>

#include "army/Ship.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Image;
class Text;
class RectTransform;
}  // namespace engine

namespace Quenth {

class ShipCard : public engine::Component,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    static constexpr float popupSeconds = 3.0f;

    // Editor-set.
    engine::Ref<engine::Image> cardImage;
    engine::Ref<engine::Text> textLevelCard;
    engine::Ref<engine::RectTransform> popup;
    std::vector<engine::Ref<engine::Image>> squadImages;
    std::vector<engine::Ref<engine::Image>> _unitRaritys;

    const std::shared_ptr<::Ship>& Ship() const { return _ship; }
    void SetShip(std::shared_ptr<::Ship> ship);
    void SetIndex(int index);
    engine::RectTransform* Parent();
    bool PopupShown() const;

    void ActivatePopup();
    void ClosePopup();

    void OnPointerClick(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    engine::Event<engine::PointerEventData&> OnPlaced;
    engine::Event<ShipCard&> OnSelected;

private:
    engine::Routine HidePopupLater();
    void StopPopupTimer();
    void ShowPopup(bool shown);

    std::shared_ptr<::Ship> _ship;
    engine::RoutineHandle _popupTimer;
    engine::Ref<engine::RectTransform> _parent;
};

}  // namespace Quenth
