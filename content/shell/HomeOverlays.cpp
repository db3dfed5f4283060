// What opens over the home screens: the campaign screen, the level progress track and the
// name dialog, and the safe-area root that tips place their closers under; and the badges.
#include "army/CardCollectionController.h"
#include "army/ProgressCard.h"
#include "army/ShipStorage.h"
#include "content/shell/AlertLinks.h"
#include "content/tutorial/TutorialIds.h"
#include "village/BuilderController.h"
#include "village/StoreController.h"
#include "content/UIBuild.h"
#include "content/campaign/CampaignScreenContent.h"
#include "content/shell/HomeParts.h"
#include "content/shell/ShellArt.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "foundation/layout/SafeAreaFitter.h"
#include "foundation/layout/SafeAreaSingletone.h"
#include "foundation/tutorial/RuleIdFiller.h"
#include "ui/Alert.h"
#include "ui/Alerts.h"
#include "ui/Header.h"
#include "ui/ProgressVisualizer.h"
#include "ui/ScrollHelper.h"
#include "ui/UIChangePlayerName.h"
#include "ui/UILevelPanel.h"

namespace content::shell {
namespace {

constexpr float kCardHeight = 240.0f;

// Closing only deactivates the target, so the same object can be shown again later. The button
// keeps a checked reference and does nothing once the target is destroyed.
engine::Button& CloseButton(engine::Transform& parent, engine::GameObject& closes) {
    engine::Button& close = PressButton("Close", parent, {1.0f, 1.0f}, {1.0f, 1.0f}, Alarm, "X");
    auto& rect = engine::UI::Rect(close.gameObject());
    // Anchor and pivot are both the top right corner, so the offset below is the gap from that
    // corner: 15 to the side and 40 down.
    rect.SetPivot({1.0f, 1.0f});
    rect.SetSizeDelta({170.0f, 170.0f});
    rect.SetAnchoredPosition({-15.0f, -40.0f});
    engine::Ref<engine::GameObject> target(closes);
    close.onClick.AddPersistentListener([target] {
        if (target) target->SetActive(false);
    });
    return close;
}

engine::Template CardTemplate() {
    // The function captures nothing and builds a whole card on the root it is given, so no state
    // is shared between cards made from it.
    return engine::Template{"ProgressCard", [](engine::GameObject& root) {
                                engine::UI::MakeRect(root);
                                root.AddComponent<engine::Image>().SetColor({Sand.r, Sand.g, Sand.b, 0.9f});
                                // The list's layout reads this height; the card's rect gets no
                                // size of its own here.
                                root.AddComponent<engine::LayoutElement>().SetPreferredHeight(kCardHeight);
                                auto& card = root.AddComponent<ProgressCard>();
                                auto& filler = root.AddComponent<UI::Highlights::RuleIdFiller>();
                                filler._rule = "progress.card.{0}";
                                tutorial::MarkRule(filler);
                                card.IdFiller = &filler;
                                ui::Label("Caption", root.transform(), {0.05f, 0.55f}, {0.6f, 0.95f}, "Level", 44.0f).SetColor(Ink);
                                // Starts empty and is handed to the card to fill in; the caption
                                // beside it is fixed text.
                                card._level = &ui::Label("Level", root.transform(), {0.6f, 0.1f}, {0.95f, 0.9f}, "", 110.0f);
                                card._level->SetColor(Ink);
                            }};
}

// Builds the level list with a progress bar beside it and stores it in parts.track, from which
// BuildOverlays links it to the level panel. The list starts without cards: the visualizer gets
// the holder and a template to make them from.
void ProgressTrack(HomeParts& parts, engine::Transform& overlays) {
    engine::GameObject& go = ui::Panel("ProgressTrack", overlays, {0.0f, 0.0f}, {1.0f, 1.0f}, {Night.r, Night.g, Night.b, 0.97f});
    ui::Label("Title", go.transform(), {0.0f, 0.86f}, {0.8f, 0.94f}, "Levels", 80.0f).SetColor(Sand);
    CloseButton(go.transform(), go);

    const VerticalScroll view = MakeVerticalScroll("Scroll", go.transform(), {0.2f, 0.06f}, {0.94f, 0.84f}, {0.0f, 0.0f, 0.0f, 0.25f}, 0.0f);
    // These references are to the scene's objects, not to the local view struct, so they stay good
    // after the function returns.
    engine::GameObject& content = view.content->gameObject();
    auto& contentRect = *view.content;
    auto& scroll = *view.scroll;
    auto& layout = content.AddComponent<engine::VerticalLayoutGroup>();
    layout.SetSpacing(20.0f);
    // Cards keep their preferred height instead of being stretched to fill the list.
    layout.childForceExpandHeight = false;
    // Makes the content as tall as its cards, which gives the scroll its range. Three cards come
    // to 3 * 240 + 2 * 20 = 760, before any padding.
    content.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& helper = *view.helper;

    // Has the same vertical bounds as the scroll view, 0.06 to 0.84, so the two line up.
    engine::GameObject& bar = ui::Panel("Bar", go.transform(), {0.06f, 0.06f}, {0.14f, 0.84f}, Ink);
    engine::GameObject& fill = ui::Panel("Fill", bar.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.4f, 0.85f, 0.4f, 1.0f});
    fill.GetComponent<engine::Image>()->raycastTarget = false;
    auto& slider = bar.AddComponent<engine::Slider>();
    // The fill grows upwards from the low end of the bar.
    slider.direction = engine::Slider::Direction::BottomToTop;
    slider.fillRect = &engine::UI::Rect(fill);
    slider.SetInteractable(false);

    auto& track = go.AddComponent<ProgressVisualizer>();
    track._cardHolder = &contentRect;
    track._cardTemplate = CardTemplate();
    track._scrollRect = &scroll;
    track._slider = &slider;
    track._scrollHelper = &helper;
    // Hidden only after everything is wired; opening it is a matter of activating the object.
    go.SetActive(false);
    parts.track = &track;
}

// A full-screen panel with the dialog box on it. The input and the rule text go to
// UIChangePlayerName, which does the checking; the buttons here only call it or hide the panel.
void NameDialog(HomeParts& parts, engine::Transform& overlays) {
    engine::GameObject& go = ui::Panel("NameDialog", overlays, {0.0f, 0.0f}, {1.0f, 1.0f}, Dusk);
    engine::GameObject& box = ui::Panel("Box", go.transform(), {0.08f, 0.36f}, {0.92f, 0.64f}, Night);
    ui::Label("Title", box.transform(), {0.0f, 0.78f}, {1.0f, 0.96f}, "Your name", 64.0f).SetColor(Sand);

    engine::GameObject& field = ui::Panel("NameInput", box.transform(), {0.08f, 0.5f}, {0.92f, 0.72f}, Sand);
    auto& input = field.AddComponent<engine::InputField>();
    engine::Text& typed = ui::Label("Text", field.transform(), {0.04f, 0.0f}, {0.96f, 1.0f}, "", 52.0f);
    typed.SetColor(Ink);
    // Typed markup is shown as plain characters and can't restyle the text.
    typed.SetRichText(false);
    engine::Text& hint = ui::Label("Placeholder", field.transform(), {0.04f, 0.0f}, {0.96f, 1.0f}, "Type a name", 52.0f);
    hint.SetColor({Ink.r, Ink.g, Ink.b, 0.4f});
    input.textComponent = &typed;
    input.placeholder = &hint;
    // Wider than the 5 to 14 letters named below: a name of 20 characters can still be typed, so
    // the field itself doesn't enforce that rule.
    input.SetCharacterLimit(32);

    engine::Text& rule = ui::Label("Rule", box.transform(), {0.04f, 0.34f}, {0.96f, 0.48f}, "5 to 14 letters, for 50 Gems", 40.0f);
    rule.SetColor(Sand);
    auto& dialog = go.AddComponent<UI::UIChangePlayerName>();
    dialog._playerNameInput = &input;
    dialog._requireText = &rule;
    // The same colour the rule text was just given; keep the two equal so that going back to the
    // default restores its first look.
    dialog._defaultTextColor = Sand;

    engine::Button& confirm = PressButton("Confirm", box.transform(), {0.52f, 0.06f}, {0.92f, 0.28f}, {0.3f, 0.7f, 0.3f, 1.0f}, "Change");
    engine::Ref<UI::UIChangePlayerName> owner(dialog);
    // Confirming doesn't hide the dialog here, it only starts the check; cancelling hides it
    // without one.
    confirm.onClick.AddPersistentListener(dialog, [owner] {
        if (owner) owner->CheckPlayerName();
    });
    engine::Button& cancel = PressButton("Cancel", box.transform(), {0.08f, 0.06f}, {0.48f, 0.28f}, Alarm, "Cancel");
    engine::Ref<engine::GameObject> self(go);
    cancel.onClick.AddPersistentListener([self] {
        if (self) self->SetActive(false);
    });
    go.SetActive(false);
    parts.nameDialog = &go;
}

}  // namespace

// Runs after BuildHeader, because the level panel is read unchecked at the end, and before
// BuildSafeArea, which needs parts.overlays.
void BuildOverlays(HomeParts& parts, engine::Transform& canvas) {
    campaign::BuildHomeCampaign(parts, canvas);
    // The overlays' canvas is given 10 where the header and the bottom bar are given 5.
    engine::Canvas& overlays = SubCanvas("Overlays", canvas, {0.0f, 0.0f}, {1.0f, 1.0f}, 10);
    ProgressTrack(parts, overlays.transform());
    NameDialog(parts, overlays.transform());
    parts.overlays = &overlays.transform();

    // The header built the level panel before its targets existed, so the links to the campaign
    // screen and the track are made here, once both have been built.
    auto* panel = parts.levelPanel->GetComponent<UILevelPanel>();
    panel->_campaignScreen = parts.campaignScreen;
    panel->_progressVisualizer = parts.track;
}

// Call after BuildOverlays, which sets parts.overlays. Added after the track and the name dialog,
// so what is placed under it lies over them.
void BuildSafeArea(HomeParts& parts) {
    engine::GameObject& safeArea = Place("SafeArea", *parts.overlays, {0.0f, 0.0f}, {1.0f, 1.0f});
    safeArea.AddComponent<SafeAreaFitter>();
    safeArea.AddComponent<SafeAreaSingletone>();
}

// Call last: it reads the header's level panel, the tabs, the cards tab, the shelves and the
// village's buttons from parts, and most of them are dereferenced unchecked.
void BuildBadges(HomeParts& parts, engine::Transform& canvas) {
    engine::GameObject& go = engine::UI::CreateUIObject("Alerts", &canvas);
    auto& alerts = go.AddComponent<Alerts>();
    // On the same object as the badges' component, so the two are enabled, disabled and destroyed
    // together.
    auto& links = go.AddComponent<AlertLinks>();
    links._shipStorage = parts.ships;
    links._cardCollection = parts.cards;
    links._storeController = parts.villageStore;
    links._builderController = parts.villageShop;
    // One AlertLinks fills five of the sources, each through a different interface; the ship info
    // comes straight from parts.
    alerts._villageUpgrades = &links;
    alerts._shipInfo = parts.shipInfo;
    alerts.storeController = &links;
    alerts.builderController = &links;
    alerts.shipStorage = &links;
    alerts.cardCollectionController = &links;
    // In AlertType order.
    alerts.alerts = {&Badge(parts.levelPanel->transform(), false, parts.levelPanel),
                     &Badge(parts.tabs[0]->transform(), false, parts.tabs[0]),
                     &Badge(parts.tabs[1]->transform(), false, parts.tabs[1]),
                     &Badge(parts.tabs[3]->transform(), false, parts.tabs[3]),
                     &Badge(parts.cardsTab->transform(), true, parts.cardsTab),
                     &Badge(*parts.shelvesView, false, nullptr),
                     &Badge(parts.buildButton->transform(), true, parts.buildButton),
                     &Badge(parts.storeButton->transform(), true, nullptr)};
}

}  // namespace content::shell
