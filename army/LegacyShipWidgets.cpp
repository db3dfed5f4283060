/*
 * Runs the slot's drag and click, the card's fade and the menu's list of pictures. Pointer events
 * arrive through the handlers, and whatever lasts longer than a frame goes into a routine whose
 * handle is kept, so that it can be queried or replaced later. Slot parts such as the icon and the
 * labels are looked up at each use, and a missing one skips its own step.
 */
#include "army/LegacyShipWidgets.h"

#include <cmath>
#include <string>

#include "army/Ship.h"
#include "army/ShipStorage.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/assets/RarityToColor.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/config/UnitConfig.h"
#include "foundation/config/UnitTypeExtensions.h"

namespace {

// An empty handle counts as not running and is never passed to the world's routines.
bool Running(engine::RoutineHandle handle) { return handle && engine::World::Current().routines().IsRunning(handle); }

}  // namespace

void SquadShipPlace::SetUnitAndLevel(const std::optional<::UnitAndLevel>& value) {
    _unitAndLevel = value;
    engine::GameObject* card = _squadCard.Get();
    if (!value) {
        // An empty slot hides the card and blanks the level, but leaves the icon and rarity colour
        // as they were; the next unit overwrites them.
        if (card) card->SetActive(false);
        if (engine::Text* text = _levelText.Get()) text->SetText("");
        return;
    }
    if (engine::Image* icon = _unitIcon.Get()) {
        if (const auto sprites = Scriptables::GetScriptable<SpriteList>()) icon->SetSprite(Drawable(sprites->FindUnitSprite(value->unitType)));
        // White leaves the sprite's own colours untinted.
        icon->SetColor(engine::Color::white());
    }
    if (engine::Image* rarity = _rarityImage.Get())
        if (const auto colours = Scriptables::GetScriptable<RarityToColor>())
            rarity->SetColor(colours->GetColorForRarity(UnitTypeExtensions::GetConfig(value->unitType)->GetRarity()));
    // Levels are stored from zero, so level 0 reads "1 level".
    if (engine::Text* text = _levelText.Get()) text->SetText(std::to_string(value->level + 1) + " level");
    if (card) card->SetActive(true);
}

engine::RectTransform* SquadShipPlace::Rect() const { return gameObject().GetComponent<engine::RectTransform>(); }

engine::RectTransform* SquadShipPlace::ParentRect() const {
    engine::Transform* parent = transform().parent();
    return parent ? dynamic_cast<engine::RectTransform*>(parent) : nullptr;
}

void SquadShipPlace::OnBeginDrag(engine::PointerEventData&) {
    engine::GameObject* card = _squadCard.Get();
    engine::Transform* parent = transform().parent();
    // The card moves up to the slot's grandparent, so a slot without one leaves it in place.
    if (!card || !parent || !parent->parent()) return;
    // Keeping the world position stops the card from jumping on the change of parent; as last
    // sibling it draws over the others there.
    card->transform().SetParent(parent->parent(), true);
    card->transform().SetAsLastSibling();
}

void SquadShipPlace::OnDrag(engine::PointerEventData& data) {
    engine::GameObject* card = _squadCard.Get();
    if (!card || !_unitAndLevel) return;
    // Adds the pointer's step since the last event, so the card keeps its offset from the pointer
    // instead of snapping to it.
    card->transform().SetPosition(card->transform().position() + engine::Vector3(data.delta.x, data.delta.y, 0.0f));
}

void SquadShipPlace::OnEndDrag(engine::PointerEventData&) {
    engine::GameObject* card = _squadCard.Get();
    if (!card) return;
    card->transform().SetParent(&transform(), true);
    card->transform().SetAsLastSibling();
    // Called before the card is centred again, so the handler can still read where it was dropped,
    // and after it is back under this slot.
    if (OnDragEnd) OnDragEnd(*this);
    card->transform().SetLocalPosition(engine::Vector3::zero());
}

void SquadShipPlace::OnPointerClick(engine::PointerEventData&) { clickRoutine_ = StartRoutine(WaitForSecondPress()); }

bool SquadShipPlace::WaitingForSecondPress() const { return Running(clickRoutine_); }

engine::Routine SquadShipPlace::WaitForSecondPress() {
    co_await engine::EndOfFrame();
    // Copied once, so a change to the field does not affect a wait already under way. With 0.08 s
    // frames a limit of 0.3 is passed after the fourth, at 0.32.
    const float limit = _doubleClickTimeLimit;
    float waited = 0.0f;
    // A second press within the limit ends the wait early; it changes nothing else.
    while (waited < limit && !engine::Input::GetMouseButtonDown(0)) {
        co_await engine::NextFrame();
        waited += engine::Time::deltaTime();
    }
}

void UIShipCard::Start() {
    images.clear();
    // Passing true takes in inactive children too, so images hidden now still follow later fades.
    for (engine::Image* image : gameObject().GetComponentsInChildren<engine::Image>(true)) images.emplace_back(image);
    if (const auto sprites = Scriptables::GetScriptable<SpriteList>()) cardSprite = Drawable(sprites->FindUnitSprite(unitType));
    if (engine::Image* image = cardImage.Get()) image->SetSprite(cardSprite);
}

void UIShipCard::OnPointerDown(engine::PointerEventData&) { FadeTo(HeldAlpha); }

void UIShipCard::OnPointerUp(engine::PointerEventData&) { FadeTo(1.0f); }

bool UIShipCard::Fading() const { return Running(fade_); }

void UIShipCard::FadeTo(float alpha) {
    // The old fade must stop first, or a quick press and release would leave two routines pulling
    // the alpha in opposite directions.
    if (fade_) StopRoutine(fade_);
    fade_ = StartRoutine(Fade(alpha));
}

engine::Routine UIShipCard::Fade(float alpha) {
    // The easing only nears its target, so it stops once close enough and lands there.
    while (!images.empty() && images.front() && std::abs(images.front()->color().a - alpha) > CloseEnough) {
        // At 0.02 s per frame t is 0.2, so a fade from 1.0 to 0.3 goes to 0.86, then 0.748, and
        // takes about 23 frames.
        const float t = FadeRate * engine::Time::deltaTime();
        for (const auto& image : images)
            if (engine::Image* live = image.Get()) {
                engine::Color c = live->color();
                // The target copies the current colour, so only the alpha changes.
                engine::Color target = c;
                target.a = alpha;
                live->SetColor(engine::Color::Lerp(c, target, t));
            }
        co_await engine::NextFrame();
    }
    // Images that began at another alpha may still be off when the first one is close enough, so
    // all live ones are set exactly.
    for (const auto& image : images)
        if (engine::Image* live = image.Get()) {
            engine::Color c = live->color();
            c.a = alpha;
            live->SetColor(c);
        }
}

void BoatRawImage::SetShip(std::shared_ptr<::Ship> ship) {
    _ship = std::move(ship);
    // The lock shows exactly while there is no ship.
    if (engine::GameObject* lock = _lockImage.Get()) lock->SetActive(!_ship);
}

void BoatRawImage::OnPointerClick(engine::PointerEventData&) {
    if (_ship && OnClick) OnClick(_ship);
}

void ShipsMenu::Awake() {
    // Makes one picture per place. A copy without a BoatRawImage is not listed, so the list can be
    // shorter than the places.
    for (std::size_t i = 0; i < _places.size(); ++i) {
        engine::GameObject& made = engine::Instantiate(_textureViewTemplate, _textureViewsAnchor.Get());
        if (auto* image = made.GetComponent<BoatRawImage>()) _textureViews.emplace_back(image);
    }
}

void ShipsMenu::Start() {
    // Handlers are set here because Awake has filled the list by now.
    for (const auto& view : _textureViews)
        if (BoatRawImage* image = view.Get()) image->OnClick = [this](const std::shared_ptr<::Ship>& ship) { OpenShipInfo(ship); };
    StartRendering();
    if (ShipStorage* storage = _shipStorage.Get()) storage->OnSave().Add(*this, [this] { VisualizeShips(); });
}

void ShipsMenu::OnEnable() { StartRendering(); }

void ShipsMenu::OnDisable() { render_ = {}; }

bool ShipsMenu::Rendering() const { return Running(render_); }

void ShipsMenu::StartRendering() {
    // Both Start and OnEnable come here; the check keeps a second call from starting another loop.
    if (!Running(render_)) render_ = StartRoutine(Render());
}

engine::Routine ShipsMenu::Render() {
    while (true) co_await engine::NextFrame();
}
