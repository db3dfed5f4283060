// The header's modes as the strip moves and as the campaign opens, the battle copy, and the
// two panels it holds, which follow the profile while enabled and catch up when enabled again.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/ui/HomeFixture.h"
#include "ui/Header.h"
#include "ui/ProgressVisualizer.h"
#include "ui/UILevelPanel.h"
#include "ui/UIResourcePanel.h"

namespace atoll_test {
namespace {

using Mode = Header::Mode;

// Builds a header with its resource panel by hand, with no scene asset, and reads back which of
// its parts are switched on. The strip passed in must outlive the header's use of it, as the
// header keeps a pointer to it.
class HeaderTest : public HomeFixture {
protected:
    struct Built {
        Header* header;
        UIResourcePanel* resources;
    };
    Built MakeHeader(ScreensScroll* strip, bool battle = false) {
        engine::GameObject& go = Box("Header", canvas->transform(), 0, 1670, 1080, 250);
        // Off before the component is added, so that the header wakes only at the SetActive(true)
        // below, when its strip, images and counters are in place.
        go.SetActive(false);
        Header& header = go.AddComponent<Header>();
        header._screensScroll = strip;
        header._battleHeader = battle;
        // Both numbers differ from zero and from each other, so a corner that failed to move, or
        // moved on one axis only, would show in the campaign check.
        header._campaignScreenOffsetMax = {-200.0f, -10.0f};
        header._background = go.GetComponent<engine::Image>();
        header._blur = Box("Blur", engine::UI::Rect(go), 0, 0, 1080, 250).GetComponent<engine::Image>();
        header._settingsButton = &engine::UI::Rect(Box("Settings", engine::UI::Rect(go), 900, 20, 150, 150));
        engine::GameObject& panel = Box("Resources", engine::UI::Rect(go), 500, 0, 400, 250, false);
        auto& resources = panel.AddComponent<UIResourcePanel>();
        auto counter = [&](const char* name) { return &engine::UI::Rect(Box(name, engine::UI::Rect(panel), 0, 0, 80, 80)); };
        resources._logs = counter("Logs");
        resources._treasury = counter("Treasures");
        resources._coins = counter("Coins");
        resources._boards = counter("Boards");
        resources._gems = counter("Gems");
        header._resourcePanel = &resources;
        // Both images start clear. The tests then see a tint only if a mode asked for one, and a
        // fade to white has a known start.
        header._background->SetColor(header._transp);
        header._blur->SetColor(header._transp);
        go.SetActive(true);
        return {&header, &resources};
    }
    // settings, logs, treasures, coins, boards, gems
    static std::vector<bool> Shown(const Header& h, const UIResourcePanel& r) {
        // activeSelf reads each object's own flag and takes no account of its parents, so a part
        // counts as shown by what the header set on it, not by whether it can really be seen.
        return {h._settingsButton->gameObject().activeSelf(), r.Logs()->gameObject().activeSelf(),
                r.Treasury()->gameObject().activeSelf(),      r.Coins()->gameObject().activeSelf(),
                r.Boards()->gameObject().activeSelf(),        r.Gems()->gameObject().activeSelf()};
    }
};

// One header goes through all the screens in turn, so each row also checks the change from the row
// before: screen 1 must take away the tint that screen 0 put on, and screen 4 must hide the
// counters that screen 3 showed.
TEST_F(HeaderTest, EachScreenAndTheCampaignHaveTheirLook) {
    ScreensScroll& strip = MakeStrip();
    auto [header, resources] = MakeHeader(&strip);
    // The strip settles on its main screen, index 2, during its first frame, and that gives the
    // header its first mode before any move is made.
    Frames();
    EXPECT_EQ(header->CurrentMode(), Mode::Standard) << "the first mode comes from the current screen";
    const engine::Color white = header->_white, clear = header->_transp;
    const struct {
        int screen;
        Mode mode;
        bool tinted;
        std::vector<bool> shown;
    } cases[] = {
        {0, Mode::Shop, true, {false, false, false, true, true, true}},
        {1, Mode::Standard, false, {false, false, false, true, true, true}},
        {2, Mode::Standard, false, {false, false, false, true, true, true}},
        {3, Mode::Village, false, {false, true, true, true, true, true}},
        {4, Mode::Hidden, false, {false, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        // The move has to be animated, since one made at once leaves the mode as it was. The first
        // row goes from screen 2 to 0, the later ones go one screen to the right.
        strip.MoveToScreen(c.screen, true);
        // Long enough for both the slide and the colour change to end, so the colours can be
        // compared exactly.
        Seconds(0.7f);
        EXPECT_EQ(header->CurrentMode(), c.mode) << c.screen;
        EXPECT_EQ(Shown(*header, *resources), c.shown) << c.screen;
        EXPECT_EQ(header->_background->color(), c.tinted ? white : clear) << c.screen;
        EXPECT_EQ(header->_blur->color(), c.tinted ? white : clear) << c.screen;
        EXPECT_EQ(header->RT()->offsetMax(), engine::Vector2(0.0f, 0.0f)) << c.screen;
    }

    // The strip still stands on screen 4, where everything was hidden, so this call has to switch
    // coins, boards and gems on again by itself.
    header->SetCampaignHeader();
    Seconds(0.6f);
    EXPECT_EQ(header->CurrentMode(), Mode::Campaign);
    EXPECT_EQ(Shown(*header, *resources), (std::vector<bool>{false, false, false, true, true, true}));
    EXPECT_EQ(header->_background->color(), white);
    EXPECT_EQ(header->RT()->offsetMax(), engine::Vector2(-200.0f, -10.0f)) << "its upper-right corner moves";
    // The parts are read straight after the call with no frame in between: what is shown changes
    // at once, and only the colours take time.
    header->SetSettingsHeader();
    EXPECT_EQ(Shown(*header, *resources), (std::vector<bool>{true, false, false, false, false, false}));
    header->SetScreenMode(7);  // no such screen: nothing changes
    EXPECT_EQ(header->CurrentMode(), Mode::Settings);
    // The strip never left screen 4 while the campaign and settings modes were up, so asking for
    // its current index brings back Hidden, and the corner returns to zero in the same call.
    header->SetScreenMode(strip.CurrentScreenIndex());
    EXPECT_EQ(header->CurrentMode(), Mode::Hidden);
    EXPECT_EQ(header->RT()->offsetMax(), engine::Vector2(0.0f, 0.0f));
}

// Two rules: a move made at once leaves the mode alone, and a colour change cut short by another
// carries on from the colour on show instead of jumping to either end.
TEST_F(HeaderTest, OnlyAnimatedMovesChangeTheModeAndAColourChangeStartsFromWhereItIs) {
    ScreensScroll& strip = MakeStrip();
    auto [header, resources] = MakeHeader(&strip);
    Frames();
    // Screen 3 would give Village if the move were animated, so Standard here shows that the
    // header did not react.
    strip.MoveToScreen(3, false);
    EXPECT_EQ(header->CurrentMode(), Mode::Standard);
    strip.MoveToScreen(0, true);
    // Stops part of the way through the tint. The two checks on alpha below make sure of that;
    // without them the comparison after the turn back would prove nothing.
    Frames(10);
    const float alpha = header->_background->color().a;
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, header->_white.a);
    strip.MoveToScreen(1, true);  // back to clear before the tint has finished
    Frames(1);
    // A fade that began again from full white would put alpha above the sample just taken.
    // Equality is allowed, because the first frame of a fade may not have moved it yet.
    EXPECT_LE(header->_background->color().a, alpha);
    Seconds(0.6f);
    EXPECT_EQ(header->_background->color(), header->_transp);
}

// With _battleHeader set, the header takes no mode from the strip, neither on the first frame nor
// on an animated move. It changes only when SetBattleHeader is called.
TEST_F(HeaderTest, TheBattleCopyKeepsToItsOwnMode) {
    ScreensScroll& strip = MakeStrip();
    auto [header, resources] = MakeHeader(&strip, true);
    Frames();
    EXPECT_EQ(header->CurrentMode(), Mode::None);
    // The same move gives an ordinary header the Village mode, so None afterwards comes from the
    // battle flag and not from a move that had no effect.
    strip.MoveToScreen(3, true);
    Seconds(0.7f);
    EXPECT_EQ(header->CurrentMode(), Mode::None);
    header->SetBattleHeader();
    EXPECT_EQ(Shown(*header, *resources), (std::vector<bool>{false, false, false, true, true, true}));
    Seconds(0.6f);
    EXPECT_EQ(header->_background->color(), header->_transp);
}

// Adds nothing to the fixture; it only gives the resource panel's test a suite name of its own.
class PanelsTest : public HomeFixture {};

TEST_F(PanelsTest, TheCountersFollowTheProfileAndCatchUpAfterAnOffOnCycle) {
    // The profile is registered before the panel is switched on, so there is one to read and to
    // subscribe to at that moment.
    PlayerData& player = Profile();
    canvas = &PixelCanvas("Canvas");
    engine::GameObject& go = Box("Resources", canvas->transform(), 0, 0, 500, 100, false);
    go.SetActive(false);
    auto& panel = go.AddComponent<UIResourcePanel>();
    engine::Text* labels[5];
    // The order here fixes what each index means in the checks below: 0 treasures, 1 logs, 2
    // boards, 3 coins, 4 gems. Change it and every labels[...] check must change with it.
    engine::Ref<engine::Text>* fields[] = {&panel._treasuryText, &panel._logsText, &panel._boardsText, &panel._coinsText, &panel._gemsText};
    for (int i = 0; i < 5; ++i) {
        labels[i] = &Box("Label" + std::to_string(i), engine::UI::Rect(go), 100.0f * i, 0, 100, 100, false).AddComponent<engine::Text>();
        *fields[i] = labels[i];
    }
    // Set while the panel is still off, so "1500" can only come from the panel reading the profile
    // when it is enabled, not from an update event.
    player.Coins().SetValue(1500);
    go.SetActive(true);
    EXPECT_EQ(labels[3]->text(), "1500") << "plain digits, no separators";
    EXPECT_EQ(labels[4]->text(), "50");
    // No frame runs before the check: the label is written inside the value's own update event.
    player.Boards().SetValue(7);
    EXPECT_EQ(labels[2]->text(), "7");

    go.SetActive(false);
    player.Gems().SetValue(12);
    player.Treasures().SetValue(3);
    EXPECT_EQ(labels[4]->text(), "50") << "off, it does not listen";
    // Nothing else listens to the gems in this test, so zero means that the panel removed its own
    // subscription when it was switched off.
    EXPECT_EQ(player.Gems().OnValueUpdate.Count(), 0u);
    go.SetActive(true);
    EXPECT_EQ(labels[4]->text(), "12");
    EXPECT_EQ(labels[0]->text(), "3");
    player.Logs().SetValue(9);
    EXPECT_EQ(labels[1]->text(), "9");
    // The panel has been enabled twice by now. A missing removal, or a second add, would make this
    // 2 and would write the label twice for each change.
    EXPECT_EQ(player.Logs().OnValueUpdate.Count(), 1u) << "one subscription however often it was enabled";
}

class LevelPanelTest : public HomeFixture {
protected:
    // Returns the panel awake and bound. Call Profile() first, as the tests do, so the panel finds
    // the profile when it wakes. The track's component is left unset here; only the tap test needs
    // it.
    UILevelPanel& MakePanel() {
        canvas = &PixelCanvas("Canvas");
        engine::GameObject& go = Box("LevelPanel", canvas->transform(), 0, 0, 500, 200);
        go.SetActive(false);
        auto& panel = go.AddComponent<UILevelPanel>();
        panel._button = &go.AddComponent<engine::Button>();
        panel.levelText = &Box("Level", engine::UI::Rect(go), 0, 0, 100, 100, false).AddComponent<engine::Text>();
        panel._playerNameText = &Box("Name", engine::UI::Rect(go), 100, 100, 300, 100, false).AddComponent<engine::Text>();
        panel._ratingText = &Box("Rating", engine::UI::Rect(go), 100, 50, 300, 50, false).AddComponent<engine::Text>();
        engine::GameObject& bar = Box("Bar", engine::UI::Rect(go), 100, 0, 300, 50);
        panel.slider = &bar.AddComponent<engine::Slider>();
        campaign = &Box("Campaign", canvas->transform(), 0, 0, 1080, 1920, false);
        track = &Box("Track", canvas->transform(), 0, 0, 1080, 1920, false);
        // The campaign stays on and the track starts off, the opposite of what a tap should leave,
        // so both changes can be seen.
        track->SetActive(false);
        panel._campaignScreen = campaign;
        go.SetActive(true);
        return panel;
    }
    // Both are null until MakePanel runs. They only point at objects that belong to the scene.
    engine::GameObject* campaign = nullptr;
    engine::GameObject* track = nullptr;
};

// Level indexes count from 0 and labels from 1. At index 3 with 10 XP more, the bar runs from
// XpOfLevel(3) to XpOfLevel(4), stands 10 above its start and reads "4".
TEST_F(LevelPanelTest, TheBarRunsFromThisLevelsThresholdToTheNextAndStandsFullAtTheTop) {
    PlayerData& player = Profile();
    UILevelPanel& panel = MakePanel();
    const struct {
        int level, extra;
        float min, max, value;
        const char* label;
    } cases[] = {
        {0, 0, static_cast<float>(XpOfLevel(0)), static_cast<float>(XpOfLevel(1)), static_cast<float>(XpOfLevel(0)), "1"},
        {3, 10, static_cast<float>(XpOfLevel(3)), static_cast<float>(XpOfLevel(4)), static_cast<float>(XpOfLevel(3) + 10), "4"},
        {9, 500, 0.0f, 1.0f, 1.0f, "10"},  // no row 10: a full bar
    };
    for (const auto& c : cases) {
        player.Xp().SetValue(XpOfLevel(c.level) + c.extra);
        // Stops the test if the extra XP has carried the profile into another level, for then the
        // expected limits would come from the wrong rows of the table.
        ASSERT_EQ(player.Level().Value(), c.level);
        // The bar takes time to reach a new value, so it is read only after it has come to rest.
        Seconds(0.4f);
        EXPECT_FLOAT_EQ(panel.slider->minValue(), c.min) << c.level;
        EXPECT_FLOAT_EQ(panel.slider->maxValue(), c.max) << c.level;
        EXPECT_FLOAT_EQ(panel.slider->value(), c.value) << c.level;
        EXPECT_FLOAT_EQ(panel.slider->normalizedValue(), c.level == 9 ? 1.0f : (c.value - c.min) / (c.max - c.min)) << c.level;
        EXPECT_EQ(panel.levelText->text(), c.label) << c.level;
    }
}

// The texts follow the profile the way the counters do: written on enabling, updated by events
// while on, left stale while off.
TEST_F(LevelPanelTest, NameAndRatingAreShownAsTheyAreAndCatchUpAfterAnOffOnCycle) {
    PlayerData& player = Profile();
    UILevelPanel& panel = MakePanel();
    EXPECT_EQ(panel._ratingText->text(), "1000");
    EXPECT_EQ(panel._playerNameText->text(), PlayerData::DefaultPlayerName);
    // The tags are there to be kept: with rich text on, displayedText could drop them, and the
    // player would see something other than the name that was entered.
    player.PlayerName().SetValue("<b>Bo</b>ssa");
    EXPECT_FALSE(panel._playerNameText->richText()) << "a name is text, not markup";
    EXPECT_EQ(panel._playerNameText->displayedText(), "<b>Bo</b>ssa");

    panel.gameObject().SetActive(false);
    player.Elo().SetValue(1234);
    player.PlayerName().SetValue("Marlin");
    player.Xp().SetValue(XpOfLevel(2));
    // The profile already holds 1234, and the old text shows that the panel did not listen while
    // off.
    EXPECT_EQ(panel._ratingText->text(), "1000");
    panel.gameObject().SetActive(true);
    Seconds(0.4f);
    EXPECT_EQ(panel._ratingText->text(), "1234");
    EXPECT_EQ(panel._playerNameText->text(), "Marlin");
    EXPECT_EQ(panel.levelText->text(), "3");
    EXPECT_FLOAT_EQ(panel.slider->value(), static_cast<float>(XpOfLevel(2)));
    EXPECT_EQ(player.Elo().OnValueUpdate.Count(), 1u);
}

// The track's component is added here while its object is still off, so nothing on it wakes until
// the tap opens it.
TEST_F(LevelPanelTest, ATapClosesTheCampaignAndOpensTheTrack) {
    Profile();
    UILevelPanel& panel = MakePanel();
    engine::GameObject& trackObject = *track;
    panel._progressVisualizer = &trackObject.AddComponent<ProgressVisualizer>();
    trackObject.SetActive(false);
    Frames();
    // The middle of the panel, which is 500 by 200 from the lower-left corner.
    Tap({250.0f, 100.0f});
    EXPECT_FALSE(campaign->activeSelf());
    EXPECT_TRUE(trackObject.activeSelf());
}

}  // namespace
}  // namespace atoll_test
