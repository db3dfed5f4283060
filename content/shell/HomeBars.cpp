// The header and the bottom bar of the home scene.
#include "content/UIBuild.h"
#include "content/shell/HomeParts.h"
#include "content/shell/ShellArt.h"
#include "content/tutorial/TutorialIds.h"
#include "engine/platform/PlaceholderArt.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "foundation/tutorial/RuleIdFiller.h"
#include "ui/BottomBar.h"
#include "ui/ButtonAnimator.h"
#include "ui/Header.h"
#include "ui/ScreenAvoider.h"
#include "ui/ScreensScroll.h"
#include "ui/UILevelPanel.h"
#include "ui/UIResourcePanel.h"

namespace content::shell {
namespace {

constexpr float kHeaderHeight = 250.0f;
constexpr float kBarHeight = 190.0f;
constexpr int kProfileScreen = 4;

// A counter: an icon tile and its number.
engine::RectTransform& Counter(const std::string& name, engine::Transform& parent, engine::Vector2 min, engine::Vector2 max,
                               const engine::Color& colour, engine::Text*& label) {
    // The rect is returned and the number's label goes out through the reference parameter, so a
    // caller that reuses one variable has to store the label before the next call. Raycasts are
    // off on the panel and the icon, so neither of them takes touches.
    engine::GameObject& go = ui::Panel(name, parent, min, max, {0.0f, 0.0f, 0.0f, 0.35f});
    go.GetComponent<engine::Image>()->raycastTarget = false;
    engine::GameObject& icon = Place("Icon", go.transform(), {0.0f, 0.0f}, {0.3f, 1.0f});
    auto& iconImage = icon.AddComponent<engine::Image>();
    // The tile carries the first letter of the name, so "Coins" shows a C.
    iconImage.SetSprite(engine::PlaceholderArt::Tile(name, colour, name.substr(0, 1)));
    iconImage.raycastTarget = false;
    iconImage.preserveAspect = true;
    label = &ui::Label("Value", go.transform(), {0.32f, 0.0f}, {1.0f, 1.0f}, "0", 44.0f);
    label->SetColor(Sand);
    return engine::UI::Rect(go);
}

// The button's own object is the panel, so the star, texts and experience bar are all its
// children. Expects parts.strip to be set, and leaves the button in parts.levelPanel for the
// header, the overlays and the badges to pick up.
void LevelPanel(HomeParts& parts, engine::Transform& header) {
    engine::Button& button = PressButton("LevelPanel", header, {0.02f, 0.1f}, {0.44f, 0.9f}, {0.0f, 0.0f, 0.0f, 0.45f}, "");
    engine::GameObject& go = button.gameObject();
    // The button comes with a "Text" child even for an empty caption. The lookup is used
    // unchecked, so it depends on that child's name.
    go.transform().Find("Text")->gameObject().SetActive(false);
    auto& panel = go.AddComponent<UILevelPanel>();
    panel._button = &button;

    engine::GameObject& star = Place("Star", go.transform(), {0.02f, 0.1f}, {0.28f, 0.9f});
    auto& starImage = star.AddComponent<engine::Image>();
    starImage.SetSprite(engine::PlaceholderArt::Tile("LevelStar", {0.95f, 0.75f, 0.2f, 1.0f}, ""));
    starImage.preserveAspect = true;
    starImage.raycastTarget = false;
    // A child of the star rather than of the panel, so the number stays on the star wherever that
    // is placed.
    panel.levelText = &ui::Label("Level", star.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, "1", 64.0f);
    panel.levelText->SetColor(Ink);

    panel._playerNameText = &ui::Label("Name", go.transform(), {0.32f, 0.55f}, {0.98f, 0.95f}, "", 38.0f);
    panel._playerNameText->alignment = engine::TextAnchor::MiddleLeft;
    panel._playerNameText->SetColor(Sand);
    panel._ratingText = &ui::Label("Rating", go.transform(), {0.32f, 0.3f}, {0.98f, 0.55f}, "", 36.0f);
    panel._ratingText->alignment = engine::TextAnchor::MiddleLeft;
    panel._ratingText->SetColor(Sand);

    engine::GameObject& bar = ui::Panel("XpBar", go.transform(), {0.32f, 0.1f}, {0.96f, 0.25f}, Night);
    bar.GetComponent<engine::Image>()->raycastTarget = false;
    engine::GameObject& fill = ui::Panel("Fill", bar.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.4f, 0.85f, 0.4f, 1.0f});
    fill.GetComponent<engine::Image>()->raycastTarget = false;
    // The slider only displays progress: it sizes the fill through fillRect, and being
    // non-interactable it can't be dragged. With raycasts off on the bar and the fill, a tap there
    // isn't caught by either image.
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.fillRect = &engine::UI::Rect(fill);
    slider.SetInteractable(false);
    panel.slider = &slider;

    // Travels with the other screen on the way to and from the profile screen.
    auto& avoider = go.AddComponent<ScreenAvoider>();
    avoider._screensScroll = parts.strip;
    avoider.avoidedScreenIndex = kProfileScreen;
    parts.levelPanel = &button;
}

}  // namespace

// Needs parts.strip, and fills parts.levelPanel and parts.header. BuildOverlays and BuildBadges
// both read the level panel, so the header has to be built before them.
void BuildHeader(HomeParts& parts, engine::Transform& canvas) {
    engine::Canvas& headerCanvas = SubCanvas("Header", canvas, {0.0f, 1.0f}, {1.0f, 1.0f}, 5);
    engine::RectTransform& rect = headerCanvas.rectTransform();
    // The anchors stretch along the top edge and the pivot is at the top, so the height hangs down
    // from that edge. A width delta of 0 means exactly the parent's width.
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, kHeaderHeight});
    Header& header = headerCanvas.gameObject().AddComponent<Header>();
    header._screensScroll = parts.strip;
    header._campaignScreenOffsetMax = {-200.0f, 0.0f};
    // Both layers start in the header's own transparent colour and are created before everything
    // else, so the panels that follow lie over them. The name is turned into a string below
    // because comparing the bare pointers would compare addresses.
    for (const char* name : {"Background", "Blur"}) {
        engine::GameObject& layer = ui::Panel(name, rect, {0.0f, 0.0f}, {1.0f, 1.0f}, header._transp);
        auto* image = layer.GetComponent<engine::Image>();
        image->raycastTarget = false;
        (std::string(name) == "Background" ? header._background : header._blur) = image;
    }

    // Has to come first: the next line reads the button it stores in parts.
    LevelPanel(parts, rect);
    header._levelPanel = parts.levelPanel->GetComponent<UILevelPanel>();

    engine::GameObject& resources = Place("Resources", rect, {0.46f, 0.08f}, {0.98f, 0.92f});
    auto& panel = resources.AddComponent<UIResourcePanel>();
    // Reused by all five counters. Each call overwrites it, so every label is stored right after
    // its own call.
    engine::Text* text = nullptr;
    // The top row shows everywhere; the village adds the raw materials below it.
    panel._coins = &Counter("Coins", resources.transform(), {0.0f, 0.52f}, {0.32f, 0.98f}, {0.95f, 0.78f, 0.2f, 1.0f}, text);
    panel._coinsText = text;
    panel._boards = &Counter("Boards", resources.transform(), {0.34f, 0.52f}, {0.66f, 0.98f}, {0.7f, 0.5f, 0.3f, 1.0f}, text);
    panel._boardsText = text;
    panel._gems = &Counter("Gems", resources.transform(), {0.68f, 0.52f}, {1.0f, 0.98f}, {0.4f, 0.8f, 0.95f, 1.0f}, text);
    panel._gemsText = text;
    // The lower row repeats the column bounds of the upper one, 0.32 wide with gaps of 0.02, and
    // leaves the third column empty.
    panel._logs = &Counter("Logs", resources.transform(), {0.0f, 0.02f}, {0.32f, 0.48f}, {0.55f, 0.35f, 0.2f, 1.0f}, text);
    panel._logsText = text;
    panel._treasury = &Counter("Treasures", resources.transform(), {0.34f, 0.02f}, {0.66f, 0.48f}, {0.85f, 0.65f, 0.25f, 1.0f}, text);
    panel._treasuryText = text;
    header._resourcePanel = &panel;

    // Lies over the right end of the resource area, which reaches from 0.46 to 0.98 of the width,
    // and so starts inactive.
    engine::Button& settings = PressButton("Settings", rect, {0.86f, 0.1f}, {0.98f, 0.9f}, Ink, "Set");
    header._settingsButton = &engine::UI::Rect(settings.gameObject());
    settings.gameObject().SetActive(false);
    parts.header = &header;
}

// Needs parts.strip. Tabs are made in the order of Screens, so index k means the same screen in
// Screens, bar.buttons and parts.tabs; BuildBadges relies on that when it picks tabs by number.
void BuildBottomBar(HomeParts& parts, engine::Transform& canvas) {
    engine::Canvas& barCanvas = SubCanvas("BottomBar", canvas, {0.0f, 0.0f}, {1.0f, 0.0f}, 5);
    engine::RectTransform& rect = barCanvas.rectTransform();
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({0.0f, kBarHeight});
    ui::Panel("Back", rect, {0.0f, 0.0f}, {1.0f, 1.0f}, {Night.r, Night.g, Night.b, 0.92f});
    auto& bar = barCanvas.gameObject().AddComponent<BottomBar>();
    bar.screensScroll = parts.strip;
    bar.canvas = &barCanvas;

    // Created before the buttons' row, so it is drawn beneath the icons and labels.
    engine::GameObject& selector = Place("Selector", rect, {0.0f, 0.0f}, {0.0f, 1.0f});
    auto& selectorRect = engine::UI::Rect(selector);
    // Both anchors are at x 0, so this delta is the full width: one tab's even share times the
    // bar's modifier for the clicked tab. A canvas of 1000 with five screens and a modifier of 1.5
    // would give 300.
    selectorRect.SetSizeDelta({CanvasWidth / ScreenCount * bar.clickedButtonWidthModifier, 0.0f});
    auto& selectorImage = selector.AddComponent<engine::Image>();
    selectorImage.SetColor({Sand.r, Sand.g, Sand.b, 0.3f});
    selectorImage.raycastTarget = false;
    bar.selector = &selectorRect;

    engine::GameObject& row = Place("Buttons", rect, {0.0f, 0.0f}, {1.0f, 1.0f});
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    // Spare width isn't shared out evenly. Widths are left to the tabs' layout elements, which the
    // bar receives below and can change.
    layout.childForceExpandWidth = false;
    for (int k = 0; k < ScreenCount; ++k) {
        engine::GameObject& go = engine::UI::CreateUIObject(Screens[k].name, &row.transform());
        auto& image = go.AddComponent<engine::Image>();
        // Invisible, but still the button's touch area, so the whole cell responds and not just
        // the icon, whose raycasts are off.
        image.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
        auto& button = go.AddComponent<engine::Button>();
        go.AddComponent<ButtonAnimator>();
        auto& element = go.AddComponent<engine::LayoutElement>();
        auto& filler = go.AddComponent<UI::Highlights::RuleIdFiller>();
        // The pattern is the same on every tab; the bar gets the filler with the tab's entry.
        filler._rule = "bottombar.{0}";
        tutorial::MarkRule(filler);

        engine::GameObject& icon = engine::UI::CreateUIObject("Icon", &go.transform());
        auto& iconRect = engine::UI::Rect(icon);
        iconRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        iconRect.SetSizeDelta({110.0f, 110.0f});
        // Raised to make room for the label. In a cell as high as the bar, 190, the centre is at
        // 95 + 10 = 105 and the icon spans 50 to 160, while the label takes the lowest 57.
        iconRect.SetAnchoredPosition({0.0f, 10.0f});
        auto& iconImage = icon.AddComponent<engine::Image>();
        iconImage.SetSprite(engine::PlaceholderArt::Tile(std::string("Tab") + Screens[k].name, Screens[k].colour,
                                                         std::string(Screens[k].name).substr(0, 1)));
        iconImage.raycastTarget = false;
        engine::Text& label = ui::Label("Label", go.transform(), {0.0f, 0.0f}, {1.0f, 0.3f}, Screens[k].name, 36.0f);
        label.SetColor(Sand);

        engine::RectTransform* buttonRect = &engine::UI::Rect(go);
        engine::Ref<BottomBar> owner(bar);
        // The rect is captured by value, so each tab selects itself. It belongs to a descendant of
        // the bar, and the owner reference is tested first, so a click after the bar is gone does
        // nothing.
        button.onClick.AddPersistentListener(bar, [owner, buttonRect] {
            if (owner) owner->SelectButton(buttonRect);
        });
        // Positional initialisation: the order here must follow the field order of the bar's
        // button entry.
        bar.buttons.push_back({buttonRect, &iconRect, &element, &label.gameObject(), &filler, {}});
        parts.tabs[k] = &button;
    }

    // The anchor's x doubles as the pivot's x, so one function serves both sides: 0 lines up the
    // arrow's left edge, 1 its right edge. The pivot's y of 0 makes it stand on the given point.
    auto arrow = [&](const char* name, engine::Vector2 anchor, engine::Vector2 position, const char* text) {
        engine::GameObject& go = engine::UI::CreateUIObject(name, &rect);
        auto& r = engine::UI::Rect(go);
        r.SetAnchors(anchor, anchor);
        r.SetPivot({anchor.x, 0.0f});
        r.SetSizeDelta({70.0f, 70.0f});
        r.SetAnchoredPosition(position);
        auto& image = go.AddComponent<engine::Image>();
        image.SetSprite(engine::PlaceholderArt::Tile(name, Sand, text));
        image.raycastTarget = false;
        return &go;
    };
    // Anchored to the bar's top edge and lifted by 12, so the arrows float above the bar, from 202
    // to 272 units over its bottom. The right one mirrors the left with a negative x.
    bar.leftArrow = arrow("LeftArrow", {0.0f, 1.0f}, {12.0f, 12.0f}, "<");
    bar.rightArrow = arrow("RightArrow", {1.0f, 1.0f}, {-12.0f, 12.0f}, ">");
}

}  // namespace content::shell
