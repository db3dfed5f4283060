/*
 * Maps the strip's screens to header modes and applies each mode as one set of flags.
 * OnScreenAnimated leads through SetScreenMode and ScreenMode to a setter, and the setters all end
 * in Apply, which records the mode, fades the backgrounds, switches the parts on or off and places
 * the corner. Campaign, Settings and Battle belong to no screen index, so they are reached only by
 * calling their setters directly.
 */
#include "ui/Header.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/layout/UITweens.h"
#include "ui/ScreensScroll.h"
#include "ui/UIResourcePanel.h"

void Header::Start() {
    // A battle header neither follows the strip nor takes a default mode; it waits for a direct
    // setter call.
    if (_battleHeader) return;
    if (ScreensScroll* strip = _screensScroll.Get())
        animatedToken_ = strip->OnScreenAnimated.Add(*this, [this](int, int to) { SetScreenMode(to); });
    // The event reports only later moves, so the screen already in view is applied here.
    SetDefaultScreenMode();
}

void Header::OnDestroy() {
    // The strip may be gone before the header, hence the check before removing the listener that
    // captures this.
    if (ScreensScroll* strip = _screensScroll.Get(); strip && animatedToken_) strip->OnScreenAnimated.Remove(*animatedToken_);
}

engine::RectTransform* Header::RT() {
    if (!rt_) rt_ = dynamic_cast<engine::RectTransform*>(&transform());
    return rt_.Get();
}

Header::Mode Header::ScreenMode(int screen) {
    switch (screen) {
        case 0: return Mode::Shop;
        case 1:
        case 2: return Mode::Standard;
        case 3: return Mode::Village;
        case 4: return Mode::Hidden;
        default: return Mode::None;
    }
}

const char* Header::ModeName(Mode mode) {
    switch (mode) {
        case Mode::None: return "none";
        case Mode::Shop: return "shop";
        case Mode::Standard: return "standard";
        case Mode::Village: return "village";
        case Mode::Hidden: return "hidden";
        case Mode::Campaign: return "campaign";
        case Mode::Settings: return "settings";
        case Mode::Battle: return "battle";
    }
    return "none";
}

void Header::SetScreenMode(int screen) {
    switch (ScreenMode(screen)) {
        case Mode::Shop: SetShopHeader(); break;
        case Mode::Standard: SetStandardHeader(); break;
        case Mode::Village: SetVillageHeader(); break;
        case Mode::Hidden: HideHeader(); break;
        // None ends here, so an unknown index keeps both the previous look and mode_.
        default: break;
    }
}

void Header::SetDefaultScreenMode() {
    if (ScreensScroll* strip = _screensScroll.Get()) SetScreenMode(strip->CurrentScreenIndex());
}

//                                                        tint   settings logs  treas. coins  boards gems
void Header::SetShopHeader() { Apply(Mode::Shop, {true, false, false, false, true, true, true}, {}); }
void Header::SetStandardHeader() { Apply(Mode::Standard, {false, false, false, false, true, true, true}, {}); }
void Header::SetVillageHeader() { Apply(Mode::Village, {false, false, true, true, true, true, true}, {}); }
// The header's own object stays active; only its parts are switched off and its background faded
// out.
void Header::HideHeader() { Apply(Mode::Hidden, {false, false, false, false, false, false, false}, {}); }
// Same flags as the shop, but with its own corner offset. The other modes pass an empty offset,
// which puts the corner back when the campaign look is left.
void Header::SetCampaignHeader() { Apply(Mode::Campaign, {true, false, false, false, true, true, true}, _campaignScreenOffsetMax); }
void Header::SetSettingsHeader() { Apply(Mode::Settings, {true, true, false, false, false, false, false}, {}); }
void Header::SetBattleHeader() { Apply(Mode::Battle, {false, false, false, false, true, true, true}, {}); }

void Header::Apply(Mode mode, const Look& look, engine::Vector2 offsetMax) {
    mode_ = mode;
    // Both colours share their red, green and blue and differ only in alpha, 0.9 against 0, so the
    // change is a fade without a shift in hue.
    const engine::Color colour = look.tinted ? _white : _transp;
    for (engine::Image* image : {_blur.Get(), _background.Get()}) {
        if (!image) continue;
        // Without this, a quick change of screen would leave two fades writing to the same image.
        engine::tween::KillAll(*image);
        UITweens::Colour(*image, colour, ColourSeconds);
    }
    auto show = [](engine::RectTransform* rect, bool on) {
        if (rect) rect->gameObject().SetActive(on);
    };
    show(_settingsButton.Get(), look.settings);
    if (UIResourcePanel* panel = _resourcePanel.Get()) {
        show(panel->Logs(), look.logs);
        show(panel->Treasury(), look.treasures);
        show(panel->Coins(), look.coins);
        show(panel->Boards(), look.boards);
        show(panel->Gems(), look.gems);
    }
    if (engine::RectTransform* rect = RT()) rect->SetOffsetMax(offsetMax);
}
