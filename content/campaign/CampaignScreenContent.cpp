/*
 * Builds the campaign's interface in code and wires its components to the objects made here: the
 * map screen with its mission buttons, chapter progress and briefing, then the level-up panel and
 * the XP button. BuildHomeCampaign comes first and leaves the screen in the shared HomeParts;
 * FinishHomeCampaign then links it to the card collection and chest drop and adds what hangs from
 * the overlays and the level track. Positions are mostly anchor pairs, fractions of the parent
 * measured from its bottom left, so values below 0 or above 1 lie outside the parent. Siblings
 * made later are drawn over earlier ones, and parts that appear on demand start inactive.
 */
#include "content/campaign/CampaignScreenContent.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "army/CardCollectionController.h"
#include "army/LevelRewardCard.h"
#include "campaign/CampaignMap.h"
#include "campaign/CampaignMapButton.h"
#include "campaign/CampaignPVPTip.h"
#include "campaign/CampaignScreen.h"
#include "campaign/CampaignScreenShower.h"
#include "campaign/ChapterProgression.h"
#include "campaign/LevelRewardPanel.h"
#include "campaign/MissionBriefing.h"
#include "campaign/XPTip.h"
#include "content/UIBuild.h"
#include "content/army/ArmyTemplates.h"
#include "content/shell/HomeParts.h"
#include "content/shell/ShellArt.h"
#include "engine/platform/PlaceholderArt.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "foundation/tutorial/AbstractIdFiller.h"
#include "foundation/tutorial/RuleIdFiller.h"
#include "ui/Header.h"
#include "ui/ProgressVisualizer.h"
#include "ui/ScrollHelper.h"

namespace content::campaign {
namespace {

using shell::Ink;
using shell::Night;
using shell::Sand;

constexpr engine::Color Sea{0.16f, 0.45f, 0.55f, 1.0f};
constexpr engine::Color Shore{0.86f, 0.76f, 0.5f, 1.0f};
constexpr engine::Color Trail{0.55f, 0.36f, 0.18f, 1.0f};
constexpr engine::Color MissionBlue{0.2f, 0.4f, 0.8f, 1.0f};
constexpr engine::Color GlowGold{1.0f, 0.85f, 0.2f, 0.85f};
constexpr engine::Color CheckGreen{0.2f, 0.75f, 0.3f, 1.0f};
constexpr engine::Color LockGrey{0.35f, 0.35f, 0.38f, 1.0f};
// Used both for the scroll content and for the picture in it, so a place at a height fraction of
// 0.5 lies 1300 units above the picture's bottom edge.
constexpr float kPictureHeight = 2600.0f;
constexpr float kTopMargin = 260.0f;
constexpr engine::Vector2 kRewardCell{150.0f, 195.0f};

engine::GameObject& Place(const std::string& name, engine::Transform& parent, engine::Vector2 min, engine::Vector2 max) {
    return shell::Place(name, parent, min, max);
}

// Relies on ui::Panel putting an Image on its object, as the pointer is dereferenced unchecked.
engine::Image& Box(const std::string& name, engine::Transform& parent, engine::Vector2 min, engine::Vector2 max, const engine::Color& c) {
    engine::GameObject& go = ui::Panel(name, parent, min, max, c);
    return *go.GetComponent<engine::Image>();
}

// Sea, an island of sand and a trail winding through the places.
std::shared_ptr<engine::Sprite> MapPicture() {
    // The texture is stretched over the picture, so one of its 260 rows covers ten of the
    // picture's 2600 units.
    constexpr int w = 108, h = 260;
    auto texture = std::make_shared<engine::Texture2D>(w, h, "CampaignMap");
    const engine::Color32 sea(Sea), shore(Shore), trail(Trail);
    for (int y = 0; y < h; ++y) {
        // Shifts the shores by up to 9 pixels, repeating about every 90 rows. The left shore moves
        // between 1 and 19, and the right one, at 0.6 of the shift, between about 93 and 103, so
        // both stay inside the 108 columns.
        const float wobble = 9.0f * std::sin(static_cast<float>(y) * 0.07f);
        for (int x = 0; x < w; ++x) {
            const bool land = x > 10 + wobble && x < w - 10 + wobble * 0.6f && y > 4 && y < h - 4;
            texture->SetPixel(x, y, land ? shore : sea);
        }
    }
    // One stretch of trail for each pair of neighbouring places, so one fewer than there are
    // places, and none for a single place.
    for (int k = 0; k + 1 < PlaceCount; ++k) {
        // Places are fractions of the picture, so (0.5, 0.5) becomes pixel (54, 130). The same
        // fractions position the buttons in BuildMap, which keeps the trail running through them.
        const engine::Vector2 a{Places[k].x * w, Places[k].y * h}, b{Places[k + 1].x * w, Places[k + 1].y * h};
        for (int s = 0; s <= 60; ++s) {
            // Whole-number division groups the samples by five: 0 to 4 are drawn, 5 to 9 skipped,
            // 10 to 14 drawn. Sample 60 falls in group 12, which is even, so the trail reaches the
            // place at its end.
            if ((s / 5) % 2 == 1) continue;  // a dashed trail
            const float t = static_cast<float>(s) / 60.0f;
            const int px = static_cast<int>(a.x + (b.x - a.x) * t), py = static_cast<int>(a.y + (b.y - a.y) * t);
            // Each sample is a brush of 3 by 3 pixels. The bounds are tested for each pixel
            // because a place close to the border can push part of the brush off the texture.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (px + dx >= 0 && px + dx < w && py + dy >= 0 && py + dy < h) texture->SetPixel(px + dx, py + dy, trail);
        }
    }
    return engine::Sprite::Create(texture, engine::Rect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)), {0.5f, 0.5f});
}

engine::Text& Caption(const std::string& name, engine::Transform& parent, engine::Vector2 min, engine::Vector2 max, const std::string& text,
                      float size, const engine::Color& colour) {
    engine::Text& label = ui::Label(name, parent, min, max, text, size);
    label.SetColor(colour);
    // Captions often lie on top of buttons; as a raycast target the text would catch the tap meant
    // for what is below it.
    label.raycastTarget = false;
    return label;
}

void BuildMissionButton(engine::GameObject& root) {
    engine::RectTransform& rect = engine::UI::MakeRect(root);
    // Both anchors are the same point, so the size delta is the button's actual size, and the
    // centred pivot makes its position that of its middle.
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(MissionButtonSize);
    auto& mission = root.AddComponent<CampaignMapButton>();
    engine::Transform& t = root.transform();

    // Behind everything: the glow of the next mission.
    engine::Image& glow = Box("Glow", t, {-0.18f, -0.18f}, {1.18f, 1.18f}, GlowGold);
    // The glow reaches 18% past the button on each side, so it must not catch taps around it.
    glow.raycastTarget = false;
    glow.gameObject().SetActive(false);
    mission.glow = &glow.gameObject();

    engine::Image& face = Box("Face", t, {0.0f, 0.0f}, {1.0f, 1.0f}, engine::Color::white());
    face.SetSprite(engine::PlaceholderArt::Tile("Mission", MissionBlue, ""));
    // The Button sits on Face and not on the root, so whoever taps by path has to start from the
    // button's own object, as CampaignAutoplay does.
    auto& button = face.gameObject().AddComponent<engine::Button>();
    mission.image = &face;
    mission.button = &button;
    mission.indexText = &Caption("Index", face.transform(), {0.0f, 0.2f}, {1.0f, 0.8f}, "", 96.0f, engine::Color::white());

    engine::Image& check = Box("Check", t, {0.68f, 0.68f}, {1.0f, 1.0f}, CheckGreen);
    check.raycastTarget = false;
    Caption("Mark", check.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, "v", 56.0f, engine::Color::white());
    // Like the glow, lock, power and level parts, the check mark starts hidden, and the mission
    // component receives the object to switch.
    check.gameObject().SetActive(false);
    mission.completedCheckmark = &check.gameObject();

    engine::Image& lock = Box("Lock", t, {0.0f, 0.68f}, {0.32f, 1.0f}, LockGrey);
    lock.raycastTarget = false;
    Caption("Mark", lock.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, "#", 50.0f, Sand);
    lock.gameObject().SetActive(false);
    // Despite the field's name this is the lock badge: it has an image and a mark but no Button,
    // and lets taps through to the face.
    mission.popupButton = &lock.gameObject();

    engine::Image& power = Box("Power", t, {-0.3f, 1.02f}, {1.3f, 1.34f}, Ink);
    power.raycastTarget = false;
    mission.recommendedPower = &Caption("Value", power.transform(), {0.05f, 0.0f}, {0.95f, 1.0f}, "", 44.0f, Sand);
    power.gameObject().SetActive(false);
    mission.recommendedPowerPopup = &power.gameObject();
    mission.missionName = &Caption("Name", t, {-0.5f, -0.34f}, {1.5f, -0.04f}, "", 40.0f, Ink);

    // Takes the same strip below the button as the mission's name. Being made later, it covers the
    // name while it is active.
    engine::Image& level = Box("LevelLock", t, {0.1f, -0.36f}, {0.9f, -0.04f}, shell::Alarm);
    level.raycastTarget = false;
    Caption("Caption", level.transform(), {0.0f, 0.0f}, {0.5f, 1.0f}, "LVL", 36.0f, engine::Color::white());
    mission.requiredLevel = &Caption("Value", level.transform(), {0.5f, 0.0f}, {1.0f, 1.0f}, "", 44.0f, engine::Color::white());
    level.gameObject().SetActive(false);
    mission.requiredLevelPanel = &level.gameObject();

    // Overlaps the power label above the button and is drawn over it. Unlike the badges it stays a
    // raycast target, since the tip itself is meant to be tapped.
    engine::GameObject& tip = ui::Panel("PVPTip", t, {-0.6f, 1.05f}, {1.6f, 1.7f}, Ink);
    Caption("Text", tip.transform(), {0.04f, 0.0f}, {0.96f, 1.0f}, "Raid for XP to open it: tap to raid", 36.0f, Sand);
    auto& pvp = tip.AddComponent<CampaignPVPTip>();
    pvp._glowSprite = engine::PlaceholderArt::Tile("RaidGlow", GlowGold, "");
    tip.SetActive(false);
    mission._tip = &tip;

    auto& filler = root.AddComponent<UI::Highlights::RuleIdFiller>();
    filler._rule = "campaign.mission.{0}";
    mission.IdFiller = &filler;
}

CampaignMap& BuildMap(engine::Transform& screen) {
    // The view begins at 0.17 of the screen's height, exactly where the bar of BuildProgress ends;
    // moving one edge means moving the other.
    const shell::VerticalScroll view = shell::MakeVerticalScroll("Map", screen, {0.0f, 0.17f}, {1.0f, 0.9f}, Sea, kPictureHeight);
    engine::RectTransform& contentRect = *view.content;
    auto& scroll = *view.scroll;
    auto& helper = *view.helper;

    // The picture stands on the content's bottom edge: the content ends above the chapter's
    // last mission, so the scroll stops there.
    engine::GameObject& picture = engine::UI::CreateUIObject("Picture", &contentRect);
    auto& pictureRect = engine::UI::Rect(picture);
    pictureRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    pictureRect.SetPivot({0.5f, 0.0f});
    // The side anchors are apart, so a width delta of 0 means as wide as the content. The vertical
    // anchors coincide, so the height is the full 2600 whatever the content's height becomes.
    pictureRect.SetSizeDelta({0.0f, kPictureHeight});
    auto& image = picture.AddComponent<engine::Image>();
    image.SetSprite(MapPicture());
    image.raycastTarget = false;

    auto& map = view.view->AddComponent<CampaignMap>();
    map._campaignMapButtonTemplate = MissionButtonTemplate();
    map._scrollHelper = &helper;
    map._scrollRect = &scroll;
    map._content = &contentRect;
    map._background = &pictureRect;
    map._topMargin = kTopMargin;
    // The list is filled in the order of Places, so entry k is the place the trail reaches after k
    // stretches.
    for (int k = 0; k < PlaceCount; ++k) {
        engine::GameObject& place = engine::UI::CreateUIObject("Place" + std::to_string(k), &pictureRect);
        auto& rect = engine::UI::Rect(place);
        rect.SetAnchors(Places[k], Places[k]);
        // Using the same fraction as pivot keeps the whole button inside the picture: at 0 it
        // starts at the edge, at 1 it ends there, and at 0.5 it is centred. A centred pivot would
        // let a place at the edge stick out by half a button.
        rect.SetPivot(Places[k]);
        rect.SetSizeDelta(MissionButtonSize);
        map._buttonsPlaces.emplace_back(&rect);
    }
    return map;
}

ChapterProgression& BuildProgress(engine::Transform& screen) {
    engine::GameObject& bar = ui::Panel("Progress", screen, {0.0f, 0.1f}, {1.0f, 0.17f}, Night);
    auto& progress = bar.AddComponent<ChapterProgression>();
    progress.chapterName = &Caption("Chapter", bar.transform(), {0.03f, 0.5f}, {0.5f, 1.0f}, "", 44.0f, Sand);
    engine::GameObject& track = ui::Panel("Slider", bar.transform(), {0.03f, 0.12f}, {0.72f, 0.45f}, Ink);
    engine::GameObject& fill = ui::Panel("Fill", track.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, CheckGreen);
    fill.GetComponent<engine::Image>()->raycastTarget = false;
    auto& slider = track.AddComponent<engine::Slider>();
    slider.fillRect = &engine::UI::Rect(fill);
    // The slider only displays progress, so it must not react to dragging.
    slider.SetInteractable(false);
    progress.progressSlider = &slider;
    progress.sliderText = &Caption("Count", track.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, "", 40.0f, engine::Color::white());

    engine::GameObject& chest = Place("Chest", bar.transform(), {0.78f, 0.05f}, {0.95f, 0.95f});
    engine::Image& glow = Box("Glow", chest.transform(), {-0.15f, -0.15f}, {1.15f, 1.15f}, GlowGold);
    glow.raycastTarget = false;
    glow.gameObject().SetActive(false);
    progress.chestGlow = &glow.gameObject();
    // The picture hangs from Anchor while the glow hangs from Chest, so moving or scaling the
    // anchor carries the chest and its button along and leaves the glow where it is.
    engine::GameObject& anchor = Place("Anchor", chest.transform(), {0.0f, 0.0f}, {1.0f, 1.0f});
    engine::Image& picture = Box("Picture", anchor.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, engine::Color::white());
    picture.SetSprite(engine::PlaceholderArt::Tile("ChapterChest", shell::Alarm, "Chest"));
    auto& button = picture.gameObject().AddComponent<engine::Button>();
    progress.chestButton = &button;
    progress.chestAnchor = &anchor.transform();
    progress.chestParent = &chest.transform();
    return progress;
}

MissionBriefing& BuildBriefing(engine::Transform& screen) {
    // Spans the whole screen behind the box, so the map is covered while the briefing is open.
    engine::GameObject& go = ui::Panel("Briefing", screen, {0.0f, 0.0f}, {1.0f, 1.0f}, shell::Dusk);
    engine::GameObject& box = ui::Panel("Box", go.transform(), {0.06f, 0.3f}, {0.94f, 0.74f}, Night);
    auto& briefing = go.AddComponent<MissionBriefing>();
    engine::Transform& b = box.transform();
    // Fixed captions stand on the left and values on the right; the component is given only the
    // labels whose text changes. CampaignAutoplay reads the same fields to print the briefing.
    briefing._title = &Caption("Title", b, {0.05f, 0.84f}, {0.85f, 0.97f}, "", 64.0f, Sand);
    briefing._description = &Caption("Text", b, {0.06f, 0.5f}, {0.94f, 0.82f}, "", 36.0f, Sand);
    Caption("PowerCaption", b, {0.06f, 0.36f}, {0.5f, 0.48f}, "Power", 44.0f, Sand);
    briefing._recommendedPower = &Caption("Power", b, {0.5f, 0.36f}, {0.94f, 0.48f}, "", 44.0f, engine::Color::white());
    Caption("CoinsCaption", b, {0.06f, 0.25f}, {0.5f, 0.36f}, "Coins", 44.0f, Sand);
    briefing._rewardCoins = &Caption("Coins", b, {0.5f, 0.25f}, {0.94f, 0.36f}, "", 44.0f, engine::Color::white());
    Caption("BoardsCaption", b, {0.06f, 0.14f}, {0.5f, 0.25f}, "Boards", 44.0f, Sand);
    briefing._rewardBoards = &Caption("Boards", b, {0.5f, 0.14f}, {0.94f, 0.25f}, "", 44.0f, engine::Color::white());

    // Straddles the lower edge of the box, from 12% below it to 6% above. CampaignAutoplay taps it
    // by the path Box/Battle, so renaming either object breaks that step.
    engine::Button& battle = shell::PressButton("Battle", b, {0.25f, -0.12f}, {0.75f, 0.06f}, CheckGreen, "Battle");
    // The listener holds a Ref and tests it, so a click arriving after the briefing is destroyed
    // does nothing.
    const engine::Ref<MissionBriefing> owner(briefing);
    battle.onClick.AddPersistentListener(briefing, [owner] {
        if (owner) owner->GoToBattle();
    });
    engine::Button& close = shell::PressButton("Close", b, {0.86f, 0.86f}, {0.99f, 0.99f}, shell::Alarm, "X");
    const engine::Ref<engine::GameObject> self(go);
    close.onClick.AddPersistentListener([self] {
        if (self) self->SetActive(false);
    });
    go.SetActive(false);
    return briefing;
}

}  // namespace

engine::Template MissionButtonTemplate() { return engine::Template{"MissionButton", BuildMissionButton}; }

CampaignScreen& BuildCampaignScreen(engine::Transform& canvas, Header* header) {
    // Between the screens and the header: the header stays over it in its campaign mode.
    engine::Canvas& sub = shell::SubCanvas("CampaignScreen", canvas, {0.0f, 0.0f}, {1.0f, 1.0f}, 3);
    engine::GameObject& go = sub.gameObject();
    go.AddComponent<engine::Image>().SetColor(Night);
    CampaignMap& map = BuildMap(go.transform());
    ChapterProgression& progress = BuildProgress(go.transform());
    map._chapterProgression = &progress;
    MissionBriefing& briefing = BuildBriefing(go.transform());
    // In the corner the header's campaign mode leaves free.
    engine::Button& close = shell::PressButton("Close", go.transform(), {1.0f, 1.0f}, {1.0f, 1.0f}, shell::Alarm, "X");
    // Being made after the briefing, this button stays above the briefing's full-screen panel.
    // With anchors and pivot in the top right corner it is 170 units square, ending 15 units from
    // the right edge and 40 below the top.
    auto& closeRect = engine::UI::Rect(close.gameObject());
    closeRect.SetPivot({1.0f, 1.0f});
    closeRect.SetSizeDelta({170.0f, 170.0f});
    closeRect.SetAnchoredPosition({-15.0f, -40.0f});
    const engine::Ref<engine::GameObject> self(go);
    close.onClick.AddPersistentListener([self] {
        if (self) self->SetActive(false);
    });
    // Switched off before the screen component is added, so the fields below are filled in before
    // the component is first active.
    go.SetActive(false);
    auto& screen = go.AddComponent<CampaignScreen>();
    screen._campaignMap = &map;
    screen._chapterProgression = &progress;
    screen._missionBriefing = &briefing;
    screen._header = header;
    // BuildMap has set the map's helper by now; the screen shares that one and does not make its
    // own.
    screen.ScrollHelper = map._scrollHelper;
    // Stays active, so it can open the screen as the scene starts.
    engine::GameObject& shower = engine::UI::CreateUIObject("CampaignScreenShower", &canvas);
    shower.AddComponent<CampaignScreenShower>()._campaignScreen = &go;
    return screen;
}

// A separate step because the card collection and chest drop are not passed to
// BuildCampaignScreen. Null arguments are stored as they are, and a screen without a progress bar
// is left alone.
void LinkCampaign(CampaignScreen& screen, CardCollectionController* cards, engine::Component* chestDrop) {
    if (ChapterProgression* progress = screen._chapterProgression.Get()) {
        progress->_cardCollection = cards;
        progress->chestDrop = chestDrop;
    }
}

LevelRewardPanel& BuildLevelUpPanel(engine::Transform& overlays, CardCollectionController* cards, engine::Component* chestDrop) {
    // The holder carries the LevelRewardPanel and stays active, while only the child panel is
    // switched on and off. On the child, the component would be switched off together with what it
    // has to show.
    engine::GameObject& holder = Place("LevelUp", overlays, {0.0f, 0.0f}, {1.0f, 1.0f});
    engine::GameObject& panel = Place("NewLevelPanel", holder.transform(), {0.0f, 0.0f}, {1.0f, 1.0f});
    panel.AddComponent<UI::Highlights::StaticIdFiller>()._id = "newlevelpanel";
    // Covers everything: a tap anywhere closes the panel.
    auto& closerImage = panel.AddComponent<engine::Image>();
    // Fully transparent, but still needed: the image is the surface that gives the button below
    // something to be tapped on.
    closerImage.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    auto& closer = panel.AddComponent<engine::Button>();

    engine::GameObject& box = ui::Panel("Box", panel.transform(), {0.05f, 0.25f}, {0.95f, 0.75f}, Night);
    Caption("Title", box.transform(), {0.0f, 0.86f}, {1.0f, 0.97f}, "Level up!", 72.0f, Sand);
    engine::Text& level = Caption("Level", box.transform(), {0.35f, 0.7f}, {0.65f, 0.86f}, "", 96.0f, engine::Color::white());
    // Up to nine rewards a level: two rows of five.
    engine::GameObject& row = Place("Cards", box.transform(), {0.03f, 0.17f}, {0.97f, 0.68f});
    auto& grid = row.AddComponent<engine::GridLayoutGroup>();
    // Five cells of 150 with four gaps of 10 make a row 790 wide, and two rows of 195 with one gap
    // are 400 high. Nine rewards fill five cells of the first row and four of the second.
    grid.cellSize = kRewardCell;
    grid.spacing = {10.0f, 10.0f};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 5;
    grid.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // CampaignAutoplay closes the panel through the path Box/Confirm, so both names are part of
    // that contract.
    engine::Button& confirm = shell::PressButton("Confirm", box.transform(), {0.3f, 0.03f}, {0.7f, 0.14f}, CheckGreen, "Collect");
    confirm.gameObject().AddComponent<UI::Highlights::StaticIdFiller>()._id = "levelup.button.close";

    auto& rewards = holder.AddComponent<LevelRewardPanel>();
    rewards._panel = &panel;
    rewards._invisibleButton = &closer;
    rewards._confirmButton = &confirm;
    rewards._levelText = &level;
    rewards._contentHandler = &row.transform();
    rewards._levelRewardCard = army::LevelRewardCardTemplate();
    rewards._chestDrop = chestDrop;
    rewards.cardCollection = cards;
    panel.SetActive(false);
    return rewards;
}

namespace {

// An "XP" button at the top of the level track, showing the tip with the XP to the next level.
void BuildXpButton(engine::Transform& track) {
    engine::Button& button = shell::PressButton("XP", track, {0.06f, 0.86f}, {0.2f, 0.94f}, CheckGreen, "XP");
    // The tip is placed relative to the button: it starts at the button's left edge, is 3.6 times
    // as wide, and hangs below it with a gap of a tenth of its height.
    engine::GameObject& tip = ui::Panel("XPTip", button.transform(), {0.0f, -1.2f}, {3.6f, -0.1f}, Ink);
    auto& xp = tip.AddComponent<XPTip>();
    xp._text = &Caption("Text", tip.transform(), {0.04f, 0.0f}, {0.96f, 1.0f}, "", 44.0f, Sand);
    tip.SetActive(false);
    const engine::Ref<engine::GameObject> shown(tip);
    // A click only shows the tip, so another click while it is open changes nothing.
    button.onClick.AddPersistentListener([shown] {
        if (shown) shown->SetActive(true);
    });
}

}  // namespace

// Needs the header in the parts already, and leaves the screen's object there for
// FinishHomeCampaign to find.
void BuildHomeCampaign(shell::HomeParts& parts, engine::Transform& canvas) {
    CampaignScreen& screen = BuildCampaignScreen(canvas, parts.header);
    parts.campaignScreen = &screen.gameObject();
}

// Each missing part is skipped by itself, so the level-up panel is still built when there is no
// campaign screen. It should run once: another call would add a second level-up panel and a second
// XP button.
void FinishHomeCampaign(shell::HomeParts& parts) {
    if (parts.campaignScreen)
        if (auto* screen = parts.campaignScreen->GetComponent<CampaignScreen>()) LinkCampaign(*screen, parts.cards, parts.chestDrop);
    if (parts.overlays) BuildLevelUpPanel(*parts.overlays, parts.cards, parts.chestDrop);
    if (parts.track) BuildXpButton(parts.track->transform());
}

}  // namespace content::campaign
