/*
 * Darkens the screen with one image whose texture holds the hole, and moves the hole by changing
 * the image's uvRect. Highlight stores the options, then either takes the registered marker at
 * once or hides the hole and polls until the id appears. From then on LateUpdate recomputes the
 * hole on each frame, so a moving or rebuilt target is followed. An interface element is measured
 * directly, while a scene object is first projected onto _sceneObjHandler and then takes the same
 * path. Taps arrive from the InputHandler and are raised again as Clicked.
 */
#include "tutorial/highlights/Highlighter.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/highlights/BoundsProvider.h"
#include "tutorial/highlights/IdMarker.h"
#include "tutorial/highlights/InputHandler.h"
#include "tutorial/highlights/RectPlacement.h"
#include "tutorial/highlights/UiElementsRegistry.h"

namespace UI::Highlights {
namespace {

// Half the size of each primitive mesh in its own space.
engine::Vector3 MeshExtents(engine::PrimitiveMesh mesh) {
    switch (mesh) {
        case engine::PrimitiveMesh::Cylinder:
        case engine::PrimitiveMesh::Capsule: return {0.5f, 1.0f, 0.5f};
        case engine::PrimitiveMesh::Plane: return {5.0f, 0.0f, 5.0f};
        case engine::PrimitiveMesh::Quad: return {0.5f, 0.5f, 0.0f};
        default: return {0.5f, 0.5f, 0.5f};
    }
}

// World box around the mesh's eight transformed corners, so a unit cube turned by 45 degrees about
// y comes out about 1.41 wide. The bits of i choose the signs of x, y and z: i = 5 is (+x, -y,
// +z). The box starts at corner 0, because starting at the origin would stretch it to there.
engine::Bounds RendererBounds(const engine::MeshRenderer& renderer) {
    const engine::Matrix4x4& m = renderer.transform().localToWorldMatrix();
    const engine::Vector3 e = MeshExtents(renderer.mesh);
    engine::Bounds b(m.MultiplyPoint3x4(engine::Vector3(-e.x, -e.y, -e.z)), engine::Vector3::zero());
    for (int i = 1; i < 8; ++i)
        b.Encapsulate(m.MultiplyPoint3x4(engine::Vector3(i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z)));
    return b;
}

}  // namespace

void Highlighter::Awake() {
    Singleton<Highlighter>::Awake();
    if (IsDuplicate()) return;
    if (InputHandler* proxy = _clickHandler.Get()) {
        // The token is kept so that Unsubscribe can remove exactly this handler.
        _proxyToken = proxy->Clicked.Add(*this, [this] {
            engine::Debug::Log("Highlighter clicked");
            Clicked.InvokeGuarded();
        });
    }
    gameObject().SetActive(false);
}

void Highlighter::Highlight(const std::optional<std::string>& id, HighlightMode mode, bool wait, bool proxyInputToScene,
                            bool withArrow, bool blockInput, ArrowDirection arrowDirection, bool whiten, bool unlockDarker,
                            bool withOffset, Utility::CustomVector2 offsetSize, Utility::CustomVector2 offsetPos) {
    if (!wait && !UiElementsRegistry::Have(id)) {
        // No dark screen around a hole that belongs to something else.
        engine::Debug::LogError("[Highlighter] no element is registered as '{0}'", id.value_or(""));
        Clear();
        return;
    }
    if (engine::RawImage* shadow = _shadow.Get()) {
        // Touch and colour are set apart: a whitened overlay is invisible yet still takes touches
        // unless unlockDarker is set.
        shadow->raycastTarget = !unlockDarker;
        shadow->SetColor(engine::Color(0.0f, 0.0f, 0.0f, whiten ? 0.0f : 0.6f));
    }
    if (InputHandler* proxy = _clickHandler.Get()) {
        proxy->ProxyInputToScene = proxyInputToScene;
        proxy->BlockInput = blockInput;
    }
    gameObject().SetActive(true);
    _withArrow = withArrow;
    _arrowDirection = arrowDirection;
    _withOffset = withOffset;
    _offsetSize = withOffset ? offsetSize : Utility::CustomVector2();
    _offsetPosition = withOffset ? offsetPos : Utility::CustomVector2();
    // An earlier wait has to end first, or its element, appearing late, would take the hole away
    // from this one.
    if (_waiting) StopRoutine(_waiting);
    _waiting = {};
    if (UiElementsRegistry::Have(id)) {
        SetHighlighted(id, mode, withArrow);
        return;
    }
    // Dark everywhere until the element appears: the old hole belongs to something else.
    _currentTarget.Reset();
    // With the old id kept, LateUpdate would find the old element again and bring its hole back.
    _currentId.reset();
    // Set before HideHole, which picks the texture by the mode.
    _mode = mode;
    HideHole();
    RefreshArrow(false);
    _waiting = StartRoutine(WaitForId(id, mode, withArrow));
}

// The id is taken by value: the routine outlives the call that started it, and a reference could
// dangle after the first wait.
engine::Routine Highlighter::WaitForId(std::optional<std::string> id, HighlightMode mode, bool withArrow) {
    for (;;) {
        if (UiElementsRegistry::Have(id)) {
            // Forgotten before the routine ends, so that a later Highlight or Clear does not stop
            // a finished one.
            _waiting = {};
            SetHighlighted(id, mode, withArrow);
            co_return;
        }
        co_await engine::EndOfFrame();
    }
}

void Highlighter::SetHighlighted(const std::optional<std::string>& id, HighlightMode mode, bool withArrow) {
    _mode = mode;
    IdMarker* marker = UiElementsRegistry::Get(id);
    if (!marker) return;
    _currentTarget = marker;
    _currentId = id;
    if (InputHandler* proxy = _clickHandler.Get()) proxy->Register(marker->gameObject());
    // Placed now and not left to the next LateUpdate, so the hole is already right when Highlight
    // returns.
    RefreshHole(withArrow);
}

void Highlighter::LateUpdate() {
    // A widget rebuilt under the same id is followed.
    if (_currentId) {
        IdMarker* marker = UiElementsRegistry::Get(_currentId);
        // With no marker under the id, the current target is kept. Once that is gone as well,
        // RefreshHole returns early and the hole stays where it was last.
        if (marker && marker != _currentTarget.Get()) {
            _currentTarget = marker;
            if (InputHandler* proxy = _clickHandler.Get()) proxy->Register(marker->gameObject());
        }
    }
    RefreshHole(_withArrow);
}

void Highlighter::OnDisable() {
    if (_waiting) StopRoutine(_waiting);
    _waiting = {};
}

void Highlighter::RefreshHole(bool withArrow) {
    IdMarker* target = _currentTarget.Get();
    if (!target) return;
    if (engine::RectTransform* rect = target->Rect()) {
        if (_withOffset) SetHole(*rect, _offsetSize.vector(), _offsetPosition.vector());
        else SetHole(*rect);
    } else {
        // No RectTransform means a scene object; the size and position offsets do not apply to it.
        SetHoleFromSceneObject(target->transform());
    }
    RefreshArrow(withArrow);
}

void Highlighter::RefreshArrow(bool withArrow) {
    for (const ArrowPoint& point : _arrowPoints)
        if (engine::GameObject* arrow = point.Object.Get()) {
            const bool show = withArrow && point.Place == _arrowDirection;
            // This runs on each frame, so the state is switched only when it differs.
            if (arrow->activeSelf() != show) arrow->SetActive(show);
        }
}

void Highlighter::SetHole(const engine::RectTransform& rect) { SetHole(rect, engine::Vector2::zero(), engine::Vector2::zero()); }

void Highlighter::SetHole(const engine::RectTransform& rect, engine::Vector2 offsetSize, engine::Vector2 offsetPosition) {
    auto* overlay = dynamic_cast<engine::RectTransform*>(&transform());
    if (!overlay) return;
    const engine::Rect t = WorldRect(rect);
    const engine::Rect o = WorldRect(*overlay);
    if (t.width <= 0.0f || t.height <= 0.0f) return;  // nothing to cut around; the hole stays
    // The size is how many times the texture's span fits across the overlay: 1080 over an element
    // 270 wide gives 4. A larger number means a smaller hole, so a positive offsetSize shrinks it.
    const engine::Vector2 size(o.width / t.width + offsetSize.x, o.height / t.height + offsetSize.y);
    SetHoleRect(t.center(), size, offsetPosition);
}

void Highlighter::SetHoleRect(engine::Vector2 centre, engine::Vector2 size) { SetHoleRect(centre, size, engine::Vector2::zero()); }

void Highlighter::SetHoleRect(engine::Vector2 centre, engine::Vector2 size, engine::Vector2 offsetPosition) {
    engine::RawImage* shadow = _shadow.Get();
    auto* overlay = dynamic_cast<engine::RectTransform*>(&transform());
    if (!shadow || !overlay) return;
    const engine::Rect o = WorldRect(*overlay);
    if (o.width <= 0.0f || o.height <= 0.0f) return;
    const float uvWidth = size.x * _safe;
    const float uvHeight = size.y * _safe;
    // Solved so that the texture's middle, 0.5, falls on the centre. With an overlay from 0 to
    // 1080, a centre at 270 and uvWidth 4 * 1.1 = 4.4, uvX is 0.5 - 0.25 * 4.4 = -0.6, and a
    // quarter of the way across reads -0.6 + 1.1 = 0.5. A positive offsetPosition moves the hole
    // left and down.
    const float uvX = 0.5f - ((centre.x - o.xMin()) / o.width) * uvWidth + offsetPosition.x;
    const float uvY = 0.5f - ((centre.y - o.yMin()) / o.height) * uvHeight + offsetPosition.y;
    shadow->uvRect = engine::Rect(uvX, uvY, uvWidth, uvHeight);
    shadow->texture = GetTexture();
}

void Highlighter::HideHole() {
    // Every sample lands beyond the texture's edge, which is dark.
    if (engine::RawImage* shadow = _shadow.Get()) {
        shadow->uvRect = engine::Rect(2.0f, 2.0f, 1.0f, 1.0f);
        shadow->texture = GetTexture();
    }
}

void Highlighter::SetHoleFromSceneObject(engine::Transform& target) {
    engine::Camera* camera = engine::Camera::main();
    engine::RectTransform* handler = _sceneObjHandler.Get();
    auto* overlay = dynamic_cast<engine::RectTransform*>(&transform());
    if (!camera || !handler || !overlay) return;
    const engine::Rect o = WorldRect(*overlay);

    std::vector<engine::Bounds> boxes;
    // A box given by a BoundsProvider replaces the measured ones; otherwise each enabled renderer
    // below the target adds its own.
    if (auto* provider = target.GetComponent<BoundsProvider>()) {
        boxes.push_back(provider->Bounds());
    } else {
        for (engine::MeshRenderer* renderer : target.gameObject().GetComponentsInChildren<engine::MeshRenderer>())
            if (renderer->isActiveAndEnabled()) boxes.push_back(RendererBounds(*renderer));
    }

    engine::Vector2 centre;
    engine::Vector2 size;
    if (boxes.empty()) {
        // With nothing to measure, the hole is a fixed square around the object's position.
        // Viewport 0.5 on an overlay 1920 wide lies 960 from its left edge.
        const engine::Vector3 at = camera->WorldToViewportPoint(target.position());
        centre = engine::Vector2(o.xMin() + at.x * o.width, o.yMin() + at.y * o.height);
        size = engine::Vector2(DefaultSceneObjectSize, DefaultSceneObjectSize);
    } else {
        // Every corner, so that a turned camera still sees the whole box inside the hole.
        const float inf = std::numeric_limits<float>::infinity();
        // Infinite starting values let the first corner set both ends.
        engine::Vector3 vmin(inf, inf, inf), vmax(-inf, -inf, -inf);
        for (const engine::Bounds& box : boxes) {
            const engine::Vector3 lo = box.min(), hi = box.max();
            for (int i = 0; i < 8; ++i) {
                _rendererCorners[static_cast<std::size_t>(i)] =
                    engine::Vector3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
                const engine::Vector3 v = camera->WorldToViewportPoint(_rendererCorners[static_cast<std::size_t>(i)]);
                vmin = engine::Vector3::Min(vmin, v);
                vmax = engine::Vector3::Max(vmax, v);
            }
        }
        centre = engine::Vector2(o.xMin() + (vmin.x + (vmax.x - vmin.x) * 0.5f) * o.width,
                                 o.yMin() + (vmin.y + (vmax.y - vmin.y) * 0.5f) * o.height);
        size = engine::Vector2((vmax.x - vmin.x) * o.width, (vmax.y - vmin.y) * o.height);
    }
    // In screen pixels; the rect's own scale turns them into its size.
    CoverWorldRect(*handler, engine::Rect(centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y));
    // The handler must be placed first, since SetHole measures it where it now stands.
    SetHole(*handler);
    if (InputHandler* proxy = _clickHandler.Get()) proxy->SetupRectTransform(handler);
}

void Highlighter::Clear() {
    _currentTarget.Reset();
    _currentId.reset();
    if (_waiting) StopRoutine(_waiting);
    _waiting = {};
    gameObject().SetActive(false);
}

void Highlighter::Unsubscribe() {
    if (InputHandler* proxy = _clickHandler.Get()) proxy->Clicked.Remove(_proxyToken);
    _proxyToken = 0;
}

std::shared_ptr<engine::Texture2D> Highlighter::GetTexture() const {
    switch (_mode) {
        case HighlightMode::Circle: return _circle;
        case HighlightMode::Box: return _box;
    }
    // Reached only by a value outside the enum; the image then gets no texture.
    return nullptr;
}

bool Highlighter::Shown() const { return gameObject().activeInHierarchy(); }

bool Highlighter::CatchesEveryTouch() const {
    const engine::RawImage* shadow = _shadow.Get();
    // Only the touch setting is asked, so a whitened overlay counts as well.
    return Shown() && shadow && shadow->raycastTarget;
}

// False while an id is still awaited, because Highlight has reset the target by then.
bool Highlighter::AwaitsTap() const { return Shown() && _currentTarget; }

// The centre follows the object, shifted along the world axes, while the size stays as set and
// ignores the object's turn and scale.
engine::Bounds BoundsProvider::Bounds() const {
    engine::Bounds b = _bounds;
    b.center = transform().position() + _centerShift;
    return b;
}

}  // namespace UI::Highlights
