/*
 * Drives the campaign through the game's own buttons as a chain of coroutines: it closes level-up
 * panels, opens the map, picks the next mission, starts its battle from the briefing, waits for
 * the result and returns home. A step taps a UI path, waits for a condition or a deadline, and
 * then asks the condition again, because the wait does not tell which of the two ended it. A
 * failed step logs a FAILED line and ends its routine without returning anything, so a caller
 * looks at the screen to decide whether to go on. Later steps rely on the scene and panels the
 * earlier ones left.
 */
#include "content/campaign/CampaignAutoplay.h"

#include <functional>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "battle/flow/BattleManager.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignMap.h"
#include "campaign/CampaignMapButton.h"
#include "campaign/CampaignScreen.h"
#include "campaign/ChapterProgression.h"
#include "campaign/LevelRewardPanel.h"
#include "campaign/MissionBriefing.h"
#include "content/AutoplayChain.h"
#include "content/army/ArmyContent.h"
#include "content/campaign/CampaignScreenContent.h"
#include "content/raid/RaidAutoplay.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIScript.h"
#include "foundation/profile/PlayerData.h"

namespace content::campaign {
namespace {

constexpr const char* Tag = "[Campaign]";
constexpr const char* HomeScene = "StartScene";
constexpr const char* MainScreenButton = "StartCanvas/BottomBar/Buttons/Main";
constexpr const char* PlayCampaign = "StartCanvas/Screens/Main/PlayCampaign";
const std::string Confirm = std::string(LevelUpPath) + "/Box/Confirm";
const std::string ChestOverlay = std::string(army::PopupsPath) + "/SafeArea/AnimatedChest";
const std::string ChestDrop = std::string(army::PopupsPath) + "/CardPopups/ChestDrop";
// Upper bounds for WaitFor in unscaled seconds: a panel coming or going, a scene change, and a
// whole battle up to its result panel.
constexpr float PopupTimeout = 5.0f;
constexpr float SceneTimeout = 30.0f;
constexpr float ResultTimeout = 240.0f;
// A button's press animation, and the strip's slide.
constexpr float PressSeconds = 0.4f;
constexpr float SlideSeconds = 0.8f;

void Line(const std::string& text) { engine::Debug::Log("{0} {1}", Tag, text); }
void Failed(const std::string& step, const std::string& why) { engine::Debug::Log("{0} FAILED {1}: {2}", Tag, step, why); }
bool Shown(const std::string& path) { return engine::UIScript::Find(path) != nullptr; }
std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

// Walks up the parents and puts each name in front, so Face under MissionButton ends in
// "MissionButton/Face". Only names go in, so siblings sharing a name get the same path.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

template <class T>
T* FindInScene() {
    // Roots are searched in order and the first hit is returned; null means that no root holds a
    // T.
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
    return nullptr;
}

// Ends when done() holds or the deadline passes, without saying which. Started at unscaled time 10
// with 5 seconds, it gives up at 15, even if game time is paused. The arguments are taken by value
// because the coroutine keeps using them after it suspends.
engine::Routine WaitFor(std::function<bool()> done, float seconds) {
    const float until = engine::Time::unscaledTime() + seconds;
    std::function<bool()> over = [done, until] { return done() || engine::Time::unscaledTime() >= until; };
    co_await engine::Until(over);
}

// Gives, for example, "level index 4 paid: Coins +100 Boards +0 Gems +5", followed by the cards
// and the chest when the payment has them.
std::string PaidLine(const LevelRewardPanel::Payment& paid) {
    std::string line = fmt::format("level index {0} paid: Coins +{1} Boards +{2} Gems +{3}", paid.level, paid.amounts.coins,
                                   paid.amounts.boards, paid.amounts.gems);
    if (!paid.paid) line += " (shown again, paid before)";
    if (paid.cards) line += fmt::format(" cards {0} x{1}", EnumName(paid.cards->unit), paid.cards->count);
    if (paid.chest) {
        std::string cards;
        // The separator depends on the text so far: it is empty for the first entry and a comma
        // from the second on.
        for (const auto& [type, count] : paid.chestCards) cards += fmt::format("{0}{1} x{2}", cards.empty() ? "" : ", ", EnumName(type), count);
        line += fmt::format(" chest {0}: {1}", EnumName(*paid.chest), cards);
    }
    return line;
}

// A chest opening the panel's close started: tapped through, then its list closed.
engine::Routine DismissOpening() {
    std::function<bool()> overlay = [] { return Shown(ChestOverlay); };
    // No overlay within this short wait means that no chest was opened, which is not a failure.
    // Once the overlay has been tapped, a missing card list is one.
    co_await WaitFor(overlay, PressSeconds);
    if (!overlay()) co_return;
    engine::UIScript::Tap(ChestOverlay);
    std::function<bool()> drop = [] { return Shown(ChestDrop); };
    co_await WaitFor(drop, PopupTimeout);
    if (!drop()) {
        Failed("chest opening", "its card list did not show");
        co_return;
    }
    engine::UIScript::Tap(ChestDrop + "/Box/Close");
    std::function<bool()> closed = [] { return !Shown(ChestDrop); };
    co_await WaitFor(closed, PopupTimeout);
}

struct MapState {
    int chapter = 0;
    std::string progress;
    int next = -1;
};

// "map frame F: chapter C, D/N done, next mission M "name" power P"
bool PrintMap(const std::string& step) {
    // A screen that exists but is inactive counts as not open. InstanceExists comes first, so
    // Instance() is reached only when there is one.
    if (!CampaignScreen::InstanceExists() || !CampaignScreen::Instance().gameObject().activeInHierarchy()) {
        Failed(step, "the campaign map is not open");
        return false;
    }
    CampaignScreen& screen = CampaignScreen::Instance();
    const CampaignMap* map = screen._campaignMap.Get();
    const ChapterProgression* bar = screen._chapterProgression.Get();
    // A missing label prints as "?" and a missing map as chapter -1, so the line still comes out
    // when parts are absent.
    const std::string done = bar && bar->sliderText ? bar->sliderText->text() : "?";
    // The next mission is the one after the last completed: with 4 completed last, index 5 is
    // looked up, and an empty result reads as no mission left.
    const auto next = Campaign::GetMap(Campaign::LastCompletedCampaignIndex() + 1);
    const std::string mission = next ? fmt::format("next mission {0} \"{1}\" power {2}", next->index, next->name, next->rating)
                                     : std::string("no mission left");
    Line(fmt::format("map frame {0}: chapter {1}, {2} done, {3}", engine::Time::frameCount(), map ? map->chapterIndex : -1, done,
                     mission));
    return true;
}

engine::Routine OpenMap(const std::string& step) {
    if (Shown(MainScreenButton)) {
        engine::UIScript::Tap(MainScreenButton);
        co_await engine::Seconds(SlideSeconds);
    }
    if (!engine::UIScript::Tap(PlayCampaign)) {
        Failed(step, "no campaign Play button");
        co_return;
    }
    std::function<bool()> open = [] { return Shown(ScreenPath); };
    // A timeout is not tested here: PrintMap logs the failure when the screen is still not active.
    co_await WaitFor(open, PopupTimeout);
    // The map builds as it starts and scrolls two frames later.
    co_await engine::Seconds(SlideSeconds);
    PrintMap(step);
}

engine::Routine Script(std::string text) {
    auto script = engine::UIScript::Parse(text);
    if (!script) co_return;
    engine::UIScriptPlayer& player = engine::UIScriptPlayer::Play(std::move(*script));
    player.tag = "Campaign";
    // The player may be destroyed while this routine is suspended, so it is held through a Ref. A
    // lost player counts as finished, and its object is destroyed only if it is still there.
    engine::Ref<engine::UIScriptPlayer> ref(player);
    std::function<bool()> done = [ref] { return !ref || ref->finished(); };
    co_await engine::Until(done);
    if (ref) engine::Destroy(ref->gameObject());
}

}  // namespace

engine::Routine CloseLevelUpPanels() {
    // The panel pays in its own next frame.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    // One turn closes one level, and the guard limits a call to 40 of them.
    for (int guard = 0; guard < 40; ++guard) {
        LevelRewardPanel* panel = FindInScene<LevelRewardPanel>();
        if (!panel || !panel->IsShown() || !panel->Shown()) co_return;
        // Copied, because the panel may move on to the next level while this routine waits, and
        // the old level number is needed to notice that.
        const LevelRewardPanel::Payment shown = *panel->Shown();
        Line(PaidLine(shown));
        // A lesson may hold the panel's buttons for a while: tap again until it closes.
        const engine::Ref<LevelRewardPanel> ref(panel);
        // A new level on the same panel also counts as closed: with level 4 noted and 5 now
        // showing, the outer loop goes on to print 5.
        std::function<bool()> closed = [ref, shown] { return !ref || !ref->Shown() || ref->Shown()->level != shown.level; };
        // Up to 30 taps, 0.4 seconds apart, give about 12 seconds. closed() is asked before each
        // tap, or a tap could dismiss the next level before its payment is printed.
        for (int tries = 0; tries < 30 && !closed(); ++tries) {
            if (!engine::UIScript::Tap(Confirm)) {
                Failed("close level index " + std::to_string(shown.level), "no confirm button");
                co_return;
            }
            co_await WaitFor(closed, PressSeconds);
        }
        if (!closed()) {
            Failed("close level index " + std::to_string(shown.level), "the panel stays open");
            co_return;
        }
        co_await DismissOpening();
        co_await engine::NextFrame();
        co_await engine::NextFrame();
    }
}

engine::Routine LevelUpAutoplay(AutoplayChain&) {
    if (ActiveScene() == HomeScene) co_await CloseLevelUpPanels();
}

engine::Routine CampaignAutoplay(AutoplayChain&) {
    if (ActiveScene() != HomeScene) {
        Failed("map", "not at home but in " + ActiveScene());
        co_return;
    }
    co_await CloseLevelUpPanels();
    co_await OpenMap("map");
    // OpenMap has logged the reason already, so this ends quietly.
    if (!Shown(ScreenPath)) co_return;
    co_await Script("shot campaign-map");

    CampaignScreen& screen = CampaignScreen::Instance();
    // The mission follows the player's progress: with 2 completed last, the button for index 3 is
    // taken. A button may have no mission, hence the null test before its index is read.
    CampaignMapButton* next = nullptr;
    if (CampaignMap* map = screen._campaignMap.Get())
        for (CampaignMapButton* button : map->Buttons())
            if (!next && button->Mission() && button->Mission()->index == Campaign::LastCompletedCampaignIndex() + 1) next = button;
    if (!next || !next->button) {
        Failed("mission", "no button for the next mission on the map");
        co_return;
    }
    // Kept as a number because the result line needs it after the battle scene has replaced the
    // map.
    const int index = next->Mission()->index;
    const std::string missionStep = fmt::format("mission {0}", index);
    if (!engine::UIScript::Tap(PathOf(next->button->gameObject()))) {
        Failed(missionStep, "its button is not on the screen");
        co_return;
    }
    std::function<bool()> briefed = [] { return Shown(BriefingPath); };
    co_await WaitFor(briefed, PopupTimeout);
    MissionBriefing* briefing = screen._missionBriefing.Get();
    if (!briefed() || !briefing) {
        // A button showing its tip tells a mission locked by level from a briefing that did not
        // appear.
        Failed(missionStep, next->ShowsTip() ? "locked by level" : "no briefing");
        co_return;
    }
    const auto text = [](const engine::Ref<engine::Text>& label) { return label ? label->text() : std::string("?"); };
    Line(fmt::format("briefing mission {0} \"{1}\": power {2} coins {3} boards {4}", index, text(briefing->_title),
                     text(briefing->_recommendedPower), text(briefing->_rewardCoins), text(briefing->_rewardBoards)));

    // Read before the battle so the line at home shows the change, such as "3 -> 4" after a first
    // win.
    const int before = Campaign::LastCompletedCampaignIndex();
    if (!engine::UIScript::Tap(std::string(BriefingPath) + "/Box/Battle")) {
        Failed(missionStep, "no battle button");
        co_return;
    }
    // The scene alone is not enough: the steps below also need the battle manager to exist.
    std::function<bool()> battle = [] { return ActiveScene() == MissionBriefing::BattleScene && BattleManager::InstanceExists(); };
    co_await WaitFor(battle, SceneTimeout);
    if (!battle()) {
        Failed("battle", "the battle scene did not open, in " + ActiveScene());
        co_return;
    }
    // The listener holds its own share of the string, so a result arriving after this routine has
    // ended still writes to live memory. An empty string means that the event has not come, and
    // the line below then uses the stored winner.
    const auto winner = std::make_shared<std::string>();
    BattleManager::OnGameEndResult().Add([winner](Side side) { *winner = std::string(EnumName(side)); });
    co_await engine::Seconds(1.0f);  // the first gun comes forward
    co_await raid::FireSelectedGuns(Tag);
    std::function<bool()> result = [] {
        return engine::UIScript::Find("GameCanvas/WinPanel") || engine::UIScript::Find("GameCanvas/LosePanel");
    };
    co_await WaitFor(result, ResultTimeout);
    if (!result() || !BattleManager::InstanceExists() || !BattleManager::Instance().LastResult()) {
        Failed("battle", "no result panel");
        co_return;
    }
    // Refers to the result held by the battle manager, so it has to be read before the Home tap
    // leaves the scene.
    const ResourcePack& r = BattleManager::Instance().LastResult()->reward;
    Line(fmt::format("battle mission {0} result {1} stars {2} xp {3} coins {4} boards {5}", index,
                     winner->empty() ? std::string(EnumName(BattleManager::Instance().LastResult()->winner)) : *winner, r.stars, r.xp,
                     r.coins, r.boards));
    const std::string panel = engine::UIScript::Find("GameCanvas/WinPanel") ? "GameCanvas/WinPanel" : "GameCanvas/LosePanel";
    co_await engine::Seconds(0.5f);
    if (!engine::UIScript::Tap(panel + "/Home")) {
        Failed("home", "no home button on " + panel);
        co_return;
    }
    std::function<bool()> home = [] { return ActiveScene() == HomeScene; };
    co_await WaitFor(home, SceneTimeout);
    if (!home()) {
        Failed("home", "the home scene did not open");
        co_return;
    }
    Line(fmt::format("home: last completed {0} -> {1}", before, Campaign::LastCompletedCampaignIndex()));
    co_await CloseLevelUpPanels();
    // The map may have opened by itself as the home scene started; then it is only printed.
    if (!Shown(ScreenPath)) co_await OpenMap("map again");
    else PrintMap("map again");
    co_await CloseLevelUpPanels();
    // Home as the routine found it: the main screen.
    if (Shown(ScreenPath) && !engine::UIScript::Tap(std::string(ScreenPath) + "/Close")) Failed("close the map", "no close button");
    co_await engine::Seconds(PressSeconds);
}

}  // namespace content::campaign
