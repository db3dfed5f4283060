/*
 * The widgets hold references to their scene parts and report through callbacks, so whoever sets
 * OnDragEnd or OnClick decides what a drop or a click means. ShipsMenu fills its own list of
 * BoatRawImage pictures from a template and then sets their OnClick. The fade, the wait after a
 * click and the menu's loop are routines, and the bool queries tell whether the latest one is
 * still running.
 */
#pragma once
// Older ship and card widgets kept for scenes that still carry them: a shelf slot of the 2D
// layout, a card that fades while held, the ship texture list and its pictures, and an empty
// progress card. Nothing in the game creates or calls them.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "army/ShipPlace.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/ui/EventInterfaces.h"
#include "foundation/army/UnitAndLevel.h"
#include "foundation/enums/Rarity.h"

namespace engine {
class GameObject;
class Image;
class RawImage;
class RectTransform;
class Text;
}  // namespace engine
class Ship;
class ShipInfo;
class ShipStorage;

// A slot that stays where it is while its card is dragged. The card leaves the slot's hierarchy
// for the drag and returns at its end; the slot's unit changes only through SetUnitAndLevel, so a
// drop alone moves no unit.
class SquadShipPlace : public engine::Component,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler,
                       public engine::IPointerClickHandler {
public:
    // The part that is dragged and hidden; it must be a separate object from the slot, since it is
    // parented back under it.
    engine::Ref<engine::GameObject> _squadCard;
    engine::Ref<engine::Image> _unitIcon;
    engine::Ref<engine::Image> _rarityImage;
    engine::Ref<engine::Text> _levelText;
    // Receives the slot the drag began in, not the one under the pointer; may be left empty.
    std::function<void(SquadShipPlace&)> OnDragEnd;
    // Seconds, counted in frame time from the end of the click's frame.
    float _doubleClickTimeLimit = 0.3f;
    engine::Ref<ShipInfo> _shipInfo;

    // Empty while the slot holds no unit.
    const std::optional<::UnitAndLevel>& UnitAndLevel() const { return _unitAndLevel; }
    void SetUnitAndLevel(const std::optional<::UnitAndLevel>& value);
    engine::RectTransform* Rect() const;
    // Null when the slot has no parent or the parent is not a RectTransform.
    engine::RectTransform* ParentRect() const;
    bool WaitingForSecondPress() const;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;

private:
    engine::Routine WaitForSecondPress();

    std::optional<::UnitAndLevel> _unitAndLevel;
    engine::RoutineHandle clickRoutine_;
};

// Fades all its images together: down to HeldAlpha on press, back to full on release. A new fade
// starts from the current alpha, so a short press reverses smoothly.
class UIShipCard : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IDragHandler {
public:
    static constexpr float HeldAlpha = 0.3f;
    // Share of the remaining distance covered per second of frame time, so the fade is fast at
    // first and slows near its end.
    static constexpr float FadeRate = 10.0f;
    // Largest alpha difference at which the easing stops and the exact value is set.
    static constexpr float CloseEnough = 0.005f;

    engine::Ref<engine::Image> cardImage;
    engine::Ref<engine::Text> textLevelCard;
    engine::Ref<engine::Text> textCount;
    Rarity rarityCard{};
    // Read once in Start to choose the sprite; a later change does not redraw the card.
    UnitType unitType{};
    std::shared_ptr<engine::Sprite> cardSprite;
    // Collected in Start; the first entry paces the fade.
    std::vector<engine::Ref<engine::Image>> images;

    bool Fading() const;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData&) override {}

protected:
    void Start() override;

private:
    void FadeTo(float alpha);
    engine::Routine Fade(float alpha);

    engine::RoutineHandle fade_;
};

// Does nothing.
class BigProgressCard : public engine::Component {};

// Shares ownership of its ship, and passes a click on only when it has both a ship and a handler.
class BoatRawImage : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::RawImage> _textureView;
    engine::Ref<engine::GameObject> _lockImage;
    // ShipsMenu replaces this in its Start for the pictures it made.
    std::function<void(const std::shared_ptr<::Ship>&)> OnClick;

    engine::RawImage* TextureView() const { return _textureView.Get(); }
    const std::shared_ptr<::Ship>& Ship() const { return _ship; }
    void SetShip(std::shared_ptr<::Ship> ship);
    void OnPointerClick(engine::PointerEventData& data) override;

private:
    std::shared_ptr<::Ship> _ship;
};

class ShipsMenu : public engine::Component {
public:
    engine::Template _textureViewTemplate;
    // Only the number of places is used, to decide how many pictures to make.
    std::vector<ShipPlace> _places;
    engine::Ref<ShipStorage> _shipStorage;
    engine::Ref<ShipInfo> _shipInfo;
    engine::Ref<engine::RectTransform> _textureViewsAnchor;
    std::vector<engine::Ref<BoatRawImage>> _textureViews;

    bool Rendering() const;
    void VisualizeShips() {}
    void OpenShipInfo(const std::shared_ptr<::Ship>&) {}

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartRendering();
    engine::Routine Render();

    // Tells whether the loop is alive, which keeps it to one at a time.
    engine::RoutineHandle render_;
};
