// The first scene: a splash with the loading bar and label, and the privacy consent window
// above it (hidden until the loading screen shows it).
#include "content/BootTemplate.h"
#include "content/SceneBuilders.h"
#include "content/UIBuild.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "foundation/loading/LoadingScreen.h"

namespace content {
namespace {

constexpr engine::Color Sea{0.05f, 0.25f, 0.4f, 1.0f};
constexpr engine::Color Sand{0.93f, 0.84f, 0.6f, 1.0f};
constexpr engine::Color Palm{0.2f, 0.6f, 0.3f, 1.0f};
// Black at 0.6 opacity, so it darkens what lies behind without hiding it, both as the bar's track
// and behind the consent box.
constexpr engine::Color Dusk{0.0f, 0.0f, 0.0f, 0.6f};

// The bar is a dark track with a fill stretched over it; the slider drives the fill's rect to show
// its value.
engine::Slider& ProgressBar(engine::Transform& parent) {
    engine::GameObject& bar = ui::Panel("ProgressBar", parent, {0.15f, 0.2f}, {0.85f, 0.23f}, Dusk);
    engine::GameObject& fill = ui::Panel("Fill", bar.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, Sand);
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.fillRect = &engine::UI::Rect(fill);
    // A bar to look at, not to drag.
    slider.SetInteractable(false);
    return slider;
}

// Lets the text shrink to a quarter of its largest size: 44 may go down to 11, and 48 to 12.
void FitInside(engine::Text& text, float largest) {
    text.resizeTextForBestFit = true;
    text.resizeTextMaxSize = largest;
    text.resizeTextMinSize = largest / 4.0f;
}

}  // namespace

void BuildLoadingScene(engine::Scene&) {
    ui::EventSystem();
    engine::GameObject& canvas = ui::Canvas("LoadingCanvas");
    ui::Panel("Background", canvas.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, Sea);
    ui::Label("Title", canvas.transform(), {0.0f, 0.6f}, {1.0f, 0.75f}, "Atoll", 160.0f).SetColor(Sand);
    engine::Slider& bar = ProgressBar(canvas.transform());
    engine::Text& label = ui::Label("LoadingText", canvas.transform(), {0.0f, 0.24f}, {1.0f, 0.3f}, "LOADING", 56.0f);

    // Created after the other children of the canvas, so it draws over them, and anchored to cover
    // the whole screen.
    engine::GameObject& window = ui::Panel("PrivacyWindow", canvas.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, Dusk);
    window.AddComponent<engine::CanvasGroup>();
    engine::GameObject& box = ui::Panel("Box", window.transform(), {0.1f, 0.35f}, {0.9f, 0.65f}, Sand);
    // These anchors are fractions of the box, not of the window. The box spans 0.35 to 0.65 of the
    // height, so the text starts at 0.35 + 0.45 * 0.3 = 0.485, just above the buttons, which end
    // at 0.45.
    engine::Text& consent = ui::Label("Text", box.transform(), {0.05f, 0.45f}, {0.95f, 0.95f},
                                      "We keep a few facts about how you play, to make the game better.", 44.0f);
    consent.SetColor(engine::Color::black());
    engine::Button& read = ui::Button("ReadPrivacy", window.transform(), {0.15f, 0.37f}, {0.48f, 0.45f}, Sea, "Privacy policy");
    // The autoplay script taps LoadingCanvas/PrivacyWindow/Accept, so these names and the button's
    // place directly under the window must stay in step with it.
    engine::Button& accept = ui::Button("Accept", window.transform(), {0.52f, 0.37f}, {0.85f, 0.45f}, Palm, "Accept");
    // The panels are shaped by the screen (portrait 540x960 to landscape 1920x1080): the texts
    // shrink to fit them rather than run out.
    FitInside(consent, 44.0f);
    for (engine::Button* b : {&read, &accept})
        if (auto* caption = b->GetComponentInChildren<engine::Text>(true)) FitInside(*caption, 48.0f);
    window.SetActive(false);

    engine::GameObject& host = engine::GameObject::Create("LoadingScreen");
    auto& screen = host.AddComponent<LoadingScreen>();
    // The loading screen gets its widgets by pointer from here, so a widget that is rebuilt or
    // replaced must be assigned again.
    screen.progressBar = &bar;
    screen._text = &label;
    // This hands over only the recipe; no boot object is created while the scene is being built.
    screen.bootScripts = BootTemplate();
    screen.progressBarSmoothTime = 0.3f;
    screen.privacyWindow = &window;
    screen.privacyAccept = &accept;
    screen.readPrivacy = &read;
}

}  // namespace content
