/*
 * Builds the tutorial's screen objects in code and hands them to the components that drive them:
 * the highlighter, the dialogs controller, the drag pointer and the executor. The tree is put
 * together inside a template's builder, and each helper creates its children first and then stores
 * their addresses in the controller's fields. Sibling order decides what lies on top and what gets
 * a touch first. The darkening is one texture with a clear middle, stretched over the screen, and
 * its placement decides where the hole appears. The executor must exist before the canvas, which
 * writes into it.
 */
#include "content/tutorial/TutorialCanvas.h"

#include <algorithm>
#include <cmath>

#include "content/UIBuild.h"
#include "engine/platform/PlaceholderArt.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIMaterials.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "tutorial/highlights/DialogsController.h"
#include "tutorial/highlights/DragPointer.h"
#include "tutorial/highlights/Highlighter.h"
#include "tutorial/highlights/InputHandler.h"

namespace content::tutorial {
namespace {

using engine::Color;
using engine::Vector2;
using UI::Highlights::ArrowDirection;

// Full transparency, for images that are there to receive touches and not to be seen.
constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr Color Bubble{0.98f, 0.95f, 0.85f, 1.0f};
constexpr Color Ink{0.15f, 0.1f, 0.05f, 1.0f};
constexpr Color ArrowColour{1.0f, 0.85f, 0.1f, 1.0f};
constexpr Color HandColour{1.0f, 0.8f, 0.65f, 1.0f};
constexpr Color GlowColour{1.0f, 0.9f, 0.3f, 0.7f};

// A rect of `size` pixels pinned at one point of its parent.
engine::RectTransform& Pinned(const std::string& name, engine::Transform& parent, Vector2 at, Vector2 size) {
    engine::GameObject& go = engine::UI::CreateUIObject(name, &parent);
    auto& rect = engine::UI::Rect(go);
    // Both anchors are the same point, so the size delta is the full size: {90, 90} gives 90 by 90
    // whatever the parent measures.
    rect.SetAnchors(at, at);
    rect.SetSizeDelta(size);
    return rect;
}

engine::Image& Tile(const std::string& name, engine::Transform& parent, Vector2 at, Vector2 size, const Color& colour,
                    const std::string& label) {
    engine::RectTransform& rect = Pinned(name, parent, at, size);
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetSprite(engine::PlaceholderArt::Tile(name, colour, label));
    // The arrows and the hand lie over things the player has to touch, so they must let touches
    // through.
    image.raycastTarget = false;
    return image;
}

// The shadow is made before the proxy, so the proxy and its arrows are drawn over the darkening.
// The highlighter comes last, when the children it points to exist.
void BuildOverlay(engine::Transform& canvas) {
    engine::GameObject& overlay = engine::UI::CreateUIObject("Overlay", &canvas);
    engine::UI::Rect(overlay).StretchToParent();

    engine::GameObject& shadowObject = engine::UI::CreateUIObject("Shadow", &overlay.transform());
    engine::UI::Rect(shadowObject).StretchToParent();
    auto& shadow = shadowObject.AddComponent<engine::RawImage>();
    // The colour multiplies the hole texture's alpha: 0 inside the hole leaves the screen bright,
    // and 255 outside gives the 0.6 black.
    shadow.SetColor(Color(0.0f, 0.0f, 0.0f, 0.6f));

    engine::RectTransform& proxyRect = Pinned("Proxy", overlay.transform(), {0.0f, 0.0f}, {100.0f, 100.0f});
    auto& proxyImage = proxyRect.gameObject().AddComponent<engine::Image>();
    proxyImage.SetColor(Clear);  // takes touches; shows nothing
    auto& proxy = proxyRect.gameObject().AddComponent<UI::Highlights::InputHandler>();

    // Beside the proxy's corners, pointing in at it.
    struct Arrow {
        ArrowDirection place;
        const char* name;
        Vector2 at;
        const char* label;
    };
    const Arrow arrows[] = {{ArrowDirection::TopLeft, "ArrowTopLeft", {0.0f, 1.0f}, "\\"},
                            {ArrowDirection::TopRight, "ArrowTopRight", {1.0f, 1.0f}, "/"},
                            {ArrowDirection::BottomLeft, "ArrowBottomLeft", {0.0f, 0.0f}, "/"},
                            {ArrowDirection::BottomRight, "ArrowBottomRight", {1.0f, 0.0f}, "\\"}};
    std::vector<UI::Highlights::ArrowPoint> points;
    for (const Arrow& a : arrows) {
        engine::Image& tile = Tile(a.name, proxyRect, a.at, {90.0f, 90.0f}, ArrowColour, a.label);
        auto& rect = engine::UI::Rect(tile.gameObject());
        // The pivot is the anchor mirrored, so the arrow touches the proxy's corner from outside.
        // TopLeft sits at (0, 1) and gets the pivot (1, 0): its own bottom-right corner lies on
        // the proxy's top-left one, and the arrow does not cover the target.
        rect.SetPivot({1.0f - a.at.x, 1.0f - a.at.y});
        tile.gameObject().SetActive(false);
        points.push_back({a.place, &tile.gameObject()});
    }

    engine::RectTransform& sceneObject = Pinned("SceneObject", overlay.transform(), {0.0f, 0.0f}, {64.0f, 64.0f});

    auto& highlighter = overlay.AddComponent<UI::Highlights::Highlighter>();
    highlighter._shadow = &shadow;
    highlighter._clickHandler = &proxy;
    // Both shapes are drawn once here and kept by the highlighter, so no texture has to be
    // computed when a lesson starts.
    highlighter._circle = MakeHoleTexture(UI::Highlights::HighlightMode::Circle);
    highlighter._box = MakeHoleTexture(UI::Highlights::HighlightMode::Box);
    highlighter._sceneObjHandler = &sceneObject;
    highlighter._arrowPoints = std::move(points);
    // The shadow needs a texture from the start; without one it would be a plain dark sheet with
    // no hole.
    shadow.texture = highlighter._circle;
}

// The corners are fractions of the layer, not pixels. Center runs from (0.2, 0.42) to (0.8, 0.57),
// which is 60% of the width and 15% of the height on any screen shape.
struct BubblePlace {
    DialogPlacement placement;
    Vector2 min, max;
};

void BuildDialogs(engine::Transform& canvas) {
    engine::GameObject& layer = engine::UI::CreateUIObject("Dialogs", &canvas);
    engine::UI::Rect(layer).StretchToParent();
    // While a bubble may be tapped away, the whole screen takes the tap.
    layer.AddComponent<engine::Image>().SetColor(Clear);
    // The group sits on the layer, so one alpha fades the bubbles together with their texts.
    auto& group = layer.AddComponent<engine::CanvasGroup>();
    const BubblePlace places[] = {
        {DialogPlacement::BottomLeft, {0.02f, 0.05f}, {0.62f, 0.2f}},
        {DialogPlacement::BottomCenter, {0.2f, 0.05f}, {0.8f, 0.2f}},
        {DialogPlacement::BottomRight, {0.38f, 0.05f}, {0.98f, 0.2f}},
        {DialogPlacement::CenterLeft, {0.02f, 0.42f}, {0.62f, 0.57f}},
        {DialogPlacement::Center, {0.2f, 0.42f}, {0.8f, 0.57f}},
        {DialogPlacement::CenterRight, {0.38f, 0.42f}, {0.98f, 0.57f}},
        {DialogPlacement::TopLeft, {0.02f, 0.76f}, {0.62f, 0.91f}},
        {DialogPlacement::TopRight, {0.38f, 0.76f}, {0.98f, 0.91f}},
        {DialogPlacement::TopCenter, {0.2f, 0.76f}, {0.8f, 0.91f}},
        {DialogPlacement::TopBottomCenter, {0.2f, 0.6f}, {0.8f, 0.75f}},
        {DialogPlacement::TopTopCenter, {0.2f, 0.83f}, {0.8f, 0.98f}},
        {DialogPlacement::ProgressDialog, {0.1f, 0.25f}, {0.9f, 0.4f}},
    };
    std::vector<DialogsController::DialogPlacementData> bubbles;
    // Some places overlap, as TopCenter (0.76 to 0.91) and TopTopCenter (0.83 to 0.98) do, so two
    // such bubbles shown together would cover each other.
    for (const BubblePlace& p : places) {
        engine::GameObject& bubble = ui::Panel(std::string(EnumName(p.placement)), layer.transform(), p.min, p.max, Bubble);
        engine::Text& message = ui::Label("Message", bubble.transform(), {0.05f, 0.08f}, {0.95f, 0.92f}, "", 40.0f);
        message.SetColor(Ink);
        // Bubbles start hidden and with empty text; the controller gets both the object and its
        // label through the placement data.
        bubble.SetActive(false);
        DialogsController::DialogPlacementData data;
        data.Object = &bubble;
        data.Placement = p.placement;
        data.Message = &message;
        bubbles.push_back(std::move(data));
    }
    auto& dialogs = layer.AddComponent<DialogsController>();
    dialogs._placements = std::move(bubbles);
    dialogs._canvasGroup = &group;
}

// The six rects have no graphic and only mark points for the hand. Their anchors are fractions of
// the screen, so LeftToRotate and RightToRotate lie at one height, half the screen's width apart,
// on a phone and in a wide window alike. Pairs that share a point, such as TopToShip and
// TopToBarracks, are separate objects and can be moved one without the other.
void BuildHand(engine::Transform& canvas) {
    engine::GameObject& parent = engine::UI::CreateUIObject("DragHand", &canvas);
    engine::UI::Rect(parent).StretchToParent();
    const Vector2 size{10.0f, 10.0f};
    engine::RectTransform& bottomToShop = Pinned("BottomToShop", parent.transform(), {0.5f, 0.2f}, size);
    engine::RectTransform& topToShip = Pinned("TopToShip", parent.transform(), {0.5f, 0.55f}, size);
    engine::RectTransform& topToBarracks = Pinned("TopToBarracks", parent.transform(), {0.5f, 0.55f}, size);
    engine::RectTransform& bottomToBarracks = Pinned("BottomToBarracks", parent.transform(), {0.5f, 0.2f}, size);
    engine::RectTransform& leftToRotate = Pinned("LeftToRotate", parent.transform(), {0.25f, 0.45f}, size);
    engine::RectTransform& rightToRotate = Pinned("RightToRotate", parent.transform(), {0.75f, 0.45f}, size);
    engine::Image& hand = Tile("Hand", parent.transform(), {0.5f, 0.5f}, {120.0f, 120.0f}, HandColour, "hand");
    auto& pointer = hand.gameObject().AddComponent<UI::Highlights::DragPointer>();
    pointer._rectBottomToShop = &bottomToShop;
    pointer._rectTopToShip = &topToShip;
    pointer._rectTopToBarracks = &topToBarracks;
    pointer._rectBottomToBarracks = &bottomToBarracks;
    pointer._rectLeftToRotate = &leftToRotate;
    pointer._rectRightToRotate = &rightToRotate;
}

}  // namespace

// The pixels are white and only their alpha varies, so the tint of the image that shows the
// texture sets the colour of the darkening. The caller shares ownership of the result.
std::shared_ptr<engine::Texture2D> MakeHoleTexture(UI::Highlights::HighlightMode mode, int size) {
    auto texture = std::make_shared<engine::Texture2D>(size, size, mode == UI::Highlights::HighlightMode::Circle ? "HoleCircle" : "HoleBox");
    const float half = static_cast<float>(size) * 0.5f;
    // Clear inside with a soft rim, dark out to every edge, so that clamping keeps it dark.
    const float inner = half * (mode == UI::Highlights::HighlightMode::Circle ? 0.86f : 0.88f);
    // At least one pixel wide, which keeps a soft step and a sound divisor at small sizes. At the
    // default 128 the half is 64, so the circle is clear up to 55.04 and fully dark from 58.88,
    // well before the edge pixels at 63.5.
    const float rim = std::max(1.0f, half * 0.06f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Half a pixel is added to measure from the pixel's centre, which keeps the shape
            // symmetric: columns 0 and 127 of 128 are both 63.5 from the middle.
            const float dx = std::abs(static_cast<float>(x) + 0.5f - half);
            const float dy = std::abs(static_cast<float>(y) + 0.5f - half);
            // The straight distance gives round contours; the larger of the two offsets gives
            // square ones.
            const float d = mode == UI::Highlights::HighlightMode::Circle ? std::sqrt(dx * dx + dy * dy) : std::max(dx, dy);
            // 0 up to the inner radius, 1 past the rim, linear between: in the circle of size 128,
            // d = 56.96 is halfway through the rim and gives an alpha of about 128.
            const float t = std::clamp((d - inner) / rim, 0.0f, 1.0f);
            texture->SetPixel(x, y, engine::Color32(255, 255, 255, static_cast<unsigned char>(std::lround(t * 255.0f))));
        }
    return texture;
}

engine::Template GlowTemplate() {
    return engine::Template{"Glow", [](engine::GameObject& root) {
                                auto& rect = engine::UI::MakeRect(root);
                                rect.SetSizeDelta({140.0f, 140.0f});
                                auto& image = root.AddComponent<engine::Image>();
                                image.SetSprite(engine::PlaceholderArt::Tile("Glow", GlowColour, ""));
                                // The glow must not catch touches, so what lies under it can still
                                // be pressed.
                                image.raycastTarget = false;
                            }};
}

// The builder captures the executor by reference. That holds because the template is local and is
// used only within this call; do not store it for later.
engine::GameObject& BuildTutorialCanvas(TutorialExecutor& executor) {
    // Made as a template, so that every component wakes with its fields already set.
    engine::Template canvasTemplate{CanvasName, [&executor](engine::GameObject& canvas) {
                                        engine::UI::MakeRect(canvas);
                                        canvas.AddComponent<engine::Canvas>().SetSortingOrder(SortingOrder);
                                        canvas.AddComponent<engine::CanvasScaler>();
                                        canvas.AddComponent<engine::GraphicRaycaster>();
                                        // Bottom to top: the input locker, the overlay, the dialogs, the hand.
                                        engine::GameObject& locker =
                                            ui::Panel("LockerInput", canvas.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, Clear);
                                        auto* lockerImage = locker.GetComponent<engine::Image>();
                                        // The locker covers the whole screen, so it starts with
                                        // touches passing through. The executor gets the image and
                                        // can switch that on; as the lowest child it then blocks
                                        // the scenes below, while the overlay and the dialogs
                                        // above it still get their touches.
                                        lockerImage->raycastTarget = false;
                                        BuildOverlay(canvas.transform());
                                        BuildDialogs(canvas.transform());
                                        BuildHand(canvas.transform());
                                        executor.LockerInput = lockerImage;
                                    }};
    engine::GameObject& canvas = engine::Instantiate(canvasTemplate);
    // The executor keeps a pointer to the locker's image inside this tree, so the canvas has to
    // outlive scene changes.
    engine::DontDestroyOnLoad(canvas);
    executor.grayscaleMat = engine::UIMaterials::Greyscale();
    executor.GlowTemplate = GlowTemplate();
    return canvas;
}

// The executor is added first because building the canvas fills in its fields.
void AddTutorial(engine::GameObject& bootRoot) {
    auto& executor = bootRoot.AddComponent<TutorialExecutor>();
    BuildTutorialCanvas(executor);
}

}  // namespace content::tutorial
