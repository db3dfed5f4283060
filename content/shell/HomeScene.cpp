/*
 * Builds the home scene's object tree in code and supplies the placement helpers the other
 * builders share. BuildHomeScene makes the canvas, the background and the strip of screens, then
 * passes one HomeParts from builder to builder. Each builder leaves pointers in it that later ones
 * read, so the order of the calls is part of the contract. The helpers return references to
 * objects that already hang under the given parent.
 */
#include "content/shell/HomeScene.h"

#include <memory>

#include "content/UIBuild.h"
#include "content/campaign/CampaignScreenContent.h"
#include "content/shell/HomeParts.h"
#include "content/shell/ShellArt.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "ui/Alert.h"
#include "ui/BackButtonController.h"
#include "ui/ButtonAnimator.h"
#include "ui/MainCanvas.h"
#include "ui/ScreensScroll.h"
#include "ui/ScrollHelper.h"
#include "ui/Tip.h"

namespace content::shell {

// Canvas units that one repeat of the wave pattern covers.
constexpr float kPatternTile = 135.0f;

engine::GameObject& Place(const std::string& name, engine::Transform& parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
    engine::GameObject& go = engine::UI::CreateUIObject(name, &parent);
    auto& rect = engine::UI::Rect(go);
    rect.SetAnchors(anchorMin, anchorMax);
    // With a zero size delta the rect is exactly its anchor box: {0.2, 0.4} to {0.8, 0.5} takes
    // 60% of the parent's width and 10% of its height, and follows the parent when it resizes.
    rect.SetSizeDelta({0.0f, 0.0f});
    return go;
}

engine::Canvas& SubCanvas(const std::string& name, engine::Transform& parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                          int sortingOrder) {
    engine::GameObject& go = Place(name, parent, anchorMin, anchorMax);
    auto& canvas = go.AddComponent<engine::Canvas>();
    // The sorting order set next counts only while the nested canvas overrides the order of its
    // parent.
    canvas.overrideSorting = true;
    canvas.SetSortingOrder(sortingOrder);
    // The tour's check reads canvas and raycaster separately for each screen, so a screen built
    // here needs both.
    go.AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

VerticalScroll MakeVerticalScroll(const std::string& name, engine::Transform& parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                  const engine::Color& colour, float contentHeight) {
    VerticalScroll made;
    made.view = &Place(name, parent, anchorMin, anchorMax);
    made.view->AddComponent<engine::Image>().SetColor(colour);
    made.view->AddComponent<engine::RectMask2D>();
    made.scroll = &made.view->AddComponent<engine::ScrollRect>();
    made.scroll->horizontal = false;
    made.scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    engine::GameObject& content = engine::UI::CreateUIObject("Content", &made.view->transform());
    made.content = &engine::UI::Rect(content);
    // Both anchors lie on the view's top edge and the pivot is at the top, so the content hangs
    // down from there. Its width follows the view, while contentHeight is its real height: 3000
    // units in a view 1200 tall leave 1800 to scroll.
    made.content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    made.content->SetPivot({0.5f, 1.0f});
    made.content->SetSizeDelta({0.0f, contentHeight});
    made.scroll->content = made.content;
    made.helper = &made.view->AddComponent<UI::Elements::ScrollHelper>();
    made.helper->_scrollRect = made.scroll;
    return made;
}

engine::Button& PressButton(const std::string& name, engine::Transform& parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                            const engine::Color& colour, const std::string& text) {
    engine::Button& button = ui::Button(name, parent, anchorMin, anchorMax, colour, text);
    button.gameObject().AddComponent<ButtonAnimator>();
    return button;
}

Alert& Badge(engine::Transform& owner, bool counted, engine::Button* hideButton) {
    engine::GameObject& go = engine::UI::CreateUIObject("Badge", &owner);
    auto& rect = engine::UI::Rect(go);
    // The anchors meet in the owner's corner, so the size delta is the badge's true size, whatever
    // the owner measures.
    rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({64.0f, 64.0f});
    rect.SetAnchoredPosition({-8.0f, -8.0f});
    auto& image = go.AddComponent<engine::Image>();
    image.SetColor(BadgeRed);
    // The image takes no hits, so it does not cover the corner of the owner's button.
    image.raycastTarget = false;
    Alert& badge = go.AddComponent<Alert>();
    // Only a counted badge gets its text pointer set; the other shows a fixed mark that nothing
    // needs to rewrite.
    if (counted) {
        engine::Text& label = ui::Label("Count", rect, {0.0f, 0.0f}, {1.0f, 1.0f}, "", 40.0f);
        badge.text = &label;
    } else {
        ui::Label("Mark", rect, {0.0f, 0.0f}, {1.0f, 1.0f}, "!", 44.0f);
    }
    badge.hideButton = hideButton;
    go.SetActive(false);
    return badge;
}

Tip& TextTip(const std::string& name, engine::Transform& owner, const std::string& text) {
    // Anchors beyond 0 to 1 reach outside the owner: over a button 100 units high the tip starts 5
    // units above it and is 75 tall. Its size therefore follows the owner's, but the font size
    // does not.
    engine::GameObject& go = ui::Panel(name, owner, {-0.05f, 1.05f}, {1.05f, 1.8f}, Ink);
    ui::Label("Text", go.transform(), {0.04f, 0.0f}, {0.96f, 1.0f}, text, 42.0f).SetColor(Sand);
    Tip& tip = go.AddComponent<Tip>();
    go.SetActive(false);
    return tip;
}

namespace {

engine::RectTransform& Background(engine::Transform& canvas) {
    engine::GameObject& go = engine::UI::CreateUIObject("Background", &canvas);
    auto& rect = engine::UI::Rect(go);
    // Fixed in width and stretched in height: the anchors share the centre line, so the width
    // comes from the size delta alone.
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    rect.SetSizeDelta({CanvasWidth, 0.0f});
    auto& image = go.AddComponent<engine::Image>();
    image.raycastTarget = false;
    image.material = std::make_shared<engine::Material>("Waves");
    image.material->mainTexture = WavePattern();
    // Repeats over the whole rect: 1080 / 135 = 8 across and 1920 / 135, about 14.2, down. The
    // second figure is fixed, so tiles are square only when the canvas is 1920 units high.
    image.material->mainTextureScale = {CanvasWidth / kPatternTile, 1920.0f / kPatternTile};
    return rect;
}

void BuildStrip(HomeParts& parts, engine::Transform& canvas) {
    engine::GameObject& go = engine::UI::CreateUIObject("Screens", &canvas);
    auto& rect = engine::UI::Rect(go);
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    // Five screens side by side make 5400 units. Screen 2 gets anchors 0.4 to 0.6, that is units
    // 2160 to 3240, the middle of the strip.
    rect.SetSizeDelta({CanvasWidth * ScreenCount, 0.0f});
    ScreensScroll& strip = go.AddComponent<ScreensScroll>();
    strip.layoutGroup = &rect;
    // The same k indexes Screens, strip.screens and parts.screens, so the order of the table
    // decides which content lands where. HomeParts has room for five screens and must grow along
    // with ScreenCount.
    for (int k = 0; k < ScreenCount; ++k) {
        const float n = static_cast<float>(ScreenCount);
        engine::Canvas& screen = SubCanvas(Screens[k].name, rect, {k / n, 0.0f}, {(k + 1) / n, 1.0f}, 1);
        // Pivot at the bottom-left: the screen in view stands at the world origin.
        screen.rectTransform().SetPivot({0.0f, 0.0f});
        strip.screens.emplace_back(&screen.rectTransform());
        parts.screens[k] = &screen.transform();
    }
    go.AddComponent<BackButtonController>()._screensScroll = &strip;
    parts.strip = &strip;
}

}  // namespace

void BuildHomeScene() {
    ui::EventSystem();
    engine::GameObject& canvasObject = ui::Canvas("StartCanvas");
    canvasObject.AddComponent<MainCanvas>();
    // Lives only for this call: a listener that outlasts the build must capture a copy or a Ref of
    // what it needs, not this struct.
    HomeParts parts;
    parts.mainCanvas = canvasObject.GetComponent<engine::Canvas>();
    engine::Transform& canvas = canvasObject.transform();

    engine::RectTransform& background = Background(canvas);
    BuildStrip(parts, canvas);
    parts.strip->background = &background;
    parts.strip->canvasRect = &engine::UI::Rect(canvasObject);

    BuildHeader(parts, canvas);
    // Must come before BuildScreens, which dereferences parts.overlays and parts.nameDialog and
    // copies the campaign screen and level track pointers as they stand at that moment.
    BuildOverlays(parts, canvas);
    BuildScreens(parts);
    BuildBottomBar(parts, canvas);
    BuildBadges(parts, canvas);
    campaign::FinishHomeCampaign(parts);
    BuildSafeArea(parts);
}

}  // namespace content::shell
