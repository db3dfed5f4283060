#pragma once
// The tutorial's overlay: darkens the screen, cuts a round or square hole over one element found
// by its id (an interface element or a scene object), optionally shows an arrow beside it, and
// lets touches through only where the hole is, through the input proxy it keeps over the target.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "foundation/core/Singleton.h"
#include "foundation/geometry/CustomVector2.h"
#include "tutorial/highlights/HighlightTypes.h"

namespace engine {
class GameObject;
class RawImage;
class RectTransform;
class Texture2D;
class Transform;
}  // namespace engine

namespace UI::Highlights {

class IdMarker;
class InputHandler;

struct ArrowPoint {
    ArrowDirection Place = ArrowDirection::None;
    engine::Ref<engine::GameObject> Object;
};

class IHighlighter {
public:
    virtual ~IHighlighter() = default;
    virtual engine::EventToken AddClicked(std::function<void()> handler) = 0;
    virtual void RemoveClicked(engine::EventToken token) = 0;
    virtual void Highlight(const std::optional<std::string>& id, HighlightMode mode, bool wait, bool proxyInputToScene,
                           bool withArrow, bool blockInput, ArrowDirection arrowDirection, bool whiten, bool unlockDarker,
                           bool withOffset, Utility::CustomVector2 offsetSize, Utility::CustomVector2 offsetPos) = 0;
    virtual void Clear() = 0;
};

class Highlighter : public Quenth::Singleton<Highlighter>, public IHighlighter {
public:
    static constexpr const char* ClassName = "Highlighter";
    // A scene object that has no box of its own gets a hole this many pixels wide.
    static constexpr float DefaultSceneObjectSize = 64.0f;

    // Editor data.
    engine::Ref<engine::RawImage> _shadow;
    engine::Ref<InputHandler> _clickHandler;
    float _safe = 1.1f;
    std::shared_ptr<engine::Texture2D> _box;
    std::shared_ptr<engine::Texture2D> _circle;
    engine::Ref<engine::RectTransform> _sceneObjHandler;
    std::vector<ArrowPoint> _arrowPoints;

    engine::Event<> Clicked;

    engine::EventToken AddClicked(std::function<void()> handler) override { return Clicked.Add(std::move(handler)); }
    void RemoveClicked(engine::EventToken token) override { Clicked.Remove(token); }
    void Highlight(const std::optional<std::string>& id, HighlightMode mode, bool wait, bool proxyInputToScene,
                   bool withArrow, bool blockInput, ArrowDirection arrowDirection, bool whiten, bool unlockDarker,
                   bool withOffset, Utility::CustomVector2 offsetSize, Utility::CustomVector2 offsetPos) override;
    // Forgets the target and hides the overlay.
    void Clear() override;
    // Clicks are no longer reported.
    void Unsubscribe();
    std::shared_ptr<engine::Texture2D> GetTexture() const;

    // The overlay is shown and its darkening takes every touch outside the hole.
    bool CatchesEveryTouch() const;
    // A hole over a live target waits for the player's tap.
    bool AwaitsTap() const;
    bool Shown() const;
    IdMarker* CurrentTarget() const { return _currentTarget.Get(); }
    HighlightMode Mode() const { return _mode; }

    // The hole's placement, in the overlay's world coordinates (screen pixels).
    void SetHoleRect(engine::Vector2 centre, engine::Vector2 size);
    void SetHoleRect(engine::Vector2 centre, engine::Vector2 size, engine::Vector2 offsetPosition);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void SetHighlighted(const std::optional<std::string>& id, HighlightMode mode, bool withArrow);
    void RefreshHole(bool withArrow);
    void RefreshArrow(bool withArrow);
    void SetHole(const engine::RectTransform& rect);
    void SetHole(const engine::RectTransform& rect, engine::Vector2 offsetSize, engine::Vector2 offsetPosition);
    void SetHoleFromSceneObject(engine::Transform& target);
    void HideHole();
    engine::Routine WaitForId(std::optional<std::string> id, HighlightMode mode, bool withArrow);

    engine::Ref<IdMarker> _currentTarget;
    std::optional<std::string> _currentId;
    bool _withArrow = false;
    bool _withOffset = false;
    Utility::CustomVector2 _offsetSize;
    Utility::CustomVector2 _offsetPosition;
    HighlightMode _mode = HighlightMode::Circle;
    ArrowDirection _arrowDirection = ArrowDirection::None;
    std::array<engine::Vector3, 8> _rendererCorners{};
    engine::EventToken _proxyToken = 0;
    engine::RoutineHandle _waiting;
};

}  // namespace UI::Highlights
