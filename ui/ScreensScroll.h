#pragma once
// The home scene's strip of full-screen screens side by side, one in view at a time: moves it
// (animated or at once), keeps only the screens in view drawing and taking touches, switches
// the 3D cameras that belong to screens, scrolls a parallax background and announces moves.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "foundation/core/Singleton.h"
#include "ui/ShelvesTip.h"

namespace engine {
class Canvas;
class GameObject;
class GraphicRaycaster;
class Image;
class RectTransform;
}  // namespace engine

class ScreensScroll : public Quenth::Singleton<ScreensScroll>, public IScreenStrip {
public:
    static constexpr const char* ClassName = "ScreensScroll";
    static constexpr int shelvesScreenIndex = 1;
    static constexpr int defaultScreenIndex = 2;
    static constexpr int villageScreenIndex = 3;
    static constexpr float MoveDuration = 0.6f;

    std::vector<engine::Ref<engine::RectTransform>> screens;
    engine::Ref<engine::RectTransform> layoutGroup;
    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::RectTransform> canvasRect;
    engine::Ref<engine::GameObject> villageCamera;
    engine::Ref<engine::GameObject> previewIslandCamera;
    engine::Ref<engine::GameObject> shelvesCamera;
    float parallaxModifier = 0.8f;
    // While set, the main screen cannot be entered through the locked entry point.
    bool IsLockMove = false;

    // The locked entry point: a move to the main screen while it is locked only raises
    // OnMoveToLockScreen; any other move is animated.
    void MoveToScreen(int screenIndex);
    // The move itself, lock or not. The index is clamped to the strip first.
    void MoveToScreen(int screenIndex, bool animate) override;
    engine::Event<int, int>* ScreenAnimated() override { return &OnScreenAnimated; }

    int CurrentScreenIndex() const { return current_; }
    void SetCurrentScreenIndex(int value) { MoveToScreen(value); }

    // The current screen's drawing and touches; off also stops every screen camera, on brings
    // back the camera of the screen in view. Overlays covering the strip switch it off.
    void SetActiveScreenEnabled(bool enable);
    bool ActiveScreenEnabled() const { return activeScreenEnabled_; }

    const std::vector<engine::Ref<engine::RectTransform>>& Screens() const { return screens; }
    int ScreenCount() const { return static_cast<int>(screens.size()); }
    // The strip's world position that shows the screen (x in screen pixels).
    engine::Vector2 GetLayoutPositionForScreen(int screenIndex) const;
    // The strip's place as a fractional screen index, and the same clamped to the strip.
    float ScreenMovement() const;
    float ClampedScreenMovement() const;
    bool IsMoving() const { return move_.IsActive(); }

    // Whether screen k currently draws and takes touches (both its canvas and its raycaster).
    bool ScreenCanvasEnabled(int k) const;
    bool ScreenRaycasterEnabled(int k) const;

    engine::Event<> OnScreenMoved;
    engine::Event<> OnMoveToLockScreen;
    engine::Event<int, int> OnScreenSwitched;  // (from, to) on every move
    engine::Event<int, int> OnScreenAnimated;  // (from, to) on every animated move

    void Awake() override;

protected:
    void Start() override;
    void Update() override;

private:
    int Clamp(int screenIndex) const;
    void SetScreenOn(int k, bool on);
    void ApplyCameraRule();
    void ApplyParallax();

    int current_ = defaultScreenIndex;
    bool activeScreenEnabled_ = true;
    std::vector<engine::Ref<engine::Canvas>> canvases_;
    std::vector<engine::Ref<engine::GraphicRaycaster>> raycasters_;
    engine::Ref<engine::Image> backgroundImage_;
    engine::tween::Tween move_;
};
