/*
 * Plays one raid by itself through the real buttons and prints what happens. RaidAutoplay starts
 * on the home screen, runs SetUpRaid if the profile is not ready, taps Play and waits for the
 * battle scene; RaidBattle then listens to the battle's events, fires the guns, waits for a result
 * panel and goes home. The steps are coroutines that wait for a condition with a time limit, then
 * test the condition again and print a FAILED line if it did not come true. RaidWatch prints the
 * state digest meanwhile, until RaidBattle stops it.
 */
#include "content/raid/RaidAutoplay.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "army/ShipStorage.h"
#include "army/UnitCollectionController.h"
#include "battle/flow/BattleFlowHash.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/Decks.h"
#include "battle/flow/SquadsFlightAnimator.h"
#include "battle/units/SquadCommander.h"
#include "content/campaign/CampaignAutoplay.h"
#include "content/titans/TitanAutoplay.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UIScript.h"
#include "foundation/config/TitanStorage.h"
#include "foundation/profile/PlayerData.h"

namespace content::raid {
namespace {

constexpr const char* Tag = "[Raid]";
constexpr const char* BattleScene = "Game";
constexpr const char* HomeScene = "StartScene";
// The home bar's button of the screen with the Play button.
constexpr const char* MainScreenButton = "StartCanvas/BottomBar/Buttons/Main";
// An index counted from zero, compared with Level().Value(), so 4 is the player's fifth level.
constexpr int RaidLevel = 4;
// Guards against a step that never comes; the battle itself ends within its countdowns.
constexpr float SceneTimeout = 30.0f;
// Measured in unscaled seconds by Wait, so the battle's speed button does not stretch or shorten
// it.
constexpr float ResultTimeout = 240.0f;
// Squads the set-up step puts aboard, per ship: what a player of level 5 has unlocked.
const std::vector<std::vector<UnitAndLevel>> SetUpShips{
    {UnitAndLevel(UnitType::Legionary, 3), UnitAndLevel(UnitType::Militia, 3)},
    {UnitAndLevel(UnitType::Buccaneer, 3), UnitAndLevel(UnitType::Skeleton, 3), UnitAndLevel(UnitType::BoneHound, 3)},
};
// Where the island's beach takes a tap directly.
const engine::Vector3 BeachPoint{3.0f, 0.0f, -16.5f};

void Line(const std::string& text) { engine::Debug::Log("{0} {1}", Tag, text); }
void Failed(const std::string& step, const std::string& why) { engine::Debug::Log("{0} FAILED {1}: {2}", Tag, step, why); }

std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

// The path of names from a root, as the script finds objects.
std::string PathOf(const engine::GameObject& object) {
    // Names are put in front while walking up the parents, so the root ends up first, as in
    // "GameCanvas/WinPanel/Home".
    std::string path = object.name();
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

// Depth first, the object itself before its children, and the first match wins. An object that is
// inactive, or sits under an inactive parent, is passed over even if the name fits, so a hidden
// button counts as not there.
engine::GameObject* FindNamed(engine::Transform& under, const std::string& name) {
    if (under.gameObject().name() == name && under.gameObject().activeInHierarchy()) return &under.gameObject();
    for (engine::Transform* child : under.children())
        if (engine::GameObject* found = FindNamed(*child, name)) return found;
    return nullptr;
}

engine::GameObject* FindInScene(const std::string& name) {
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (engine::GameObject* found = FindNamed(root->transform(), name)) return found;
    return nullptr;
}

// Each comparison adds 0 or 1. An empty entry in the list counts as a ship without squads.
int ShipsWithSquads() {
    int ships = 0;
    for (const auto& ship : ShipStorage::Ships().Value()) ships += ship && ship->SquadsCount() > 0;
    return ships;
}

std::string ProfileText(PlayerData& profile) {
    return fmt::format("Xp {0} Elo {1}", profile.Xp().Value(), profile.Elo().Value());
}

}  // namespace

// Set-up step: the army screens and the village replace it with drags and upgrades.
bool SetUpRaid(PlayerData& profile) {
    // The army's stores sit on a root object named "Army"; a home screen may share the name.
    engine::GameObject* army = nullptr;
    // The name alone is not enough, so the root must also carry the ShipStorage component.
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (root->name() == "Army" && root->GetComponent<ShipStorage>()) army = root;
    ShipStorage* ships = army ? army->GetComponent<ShipStorage>() : nullptr;
    // The barracks that boards ships is the card screen's (the village's own lists only stock).
    UnitCollectionController* barracks = nullptr;
    // The first list in Ships mode is kept; the check on barracks stops later ones from replacing
    // it.
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        for (UnitCollectionController* list : root->GetComponentsInChildren<UnitCollectionController>(true))
            if (!barracks && list->mode == UnitCollectionController::Mode::Ships) barracks = list;
    // Both stores are checked before the profile is touched, so this failure leaves it as it was.
    if (!ships || !barracks) {
        Failed("set-up", "no army stores in this scene");
        return false;
    }
    // The level is raised through Xp, using the amount the level property gives for index 4. A
    // profile already at that level or above keeps its Xp.
    if (profile.Level().Value() < RaidLevel) profile.Xp().SetValue(profile.Level().GetIndexedValue(RaidLevel));
    // Passes the index of the last ship in the table, 1 for its two rows, so that the loop below
    // can find ships 0 and 1.
    ships->UpdateShipsCount(static_cast<int>(SetUpShips.size()) - 1);
    std::string placed;
    for (std::size_t s = 0; s < SetUpShips.size(); ++s) {
        for (const UnitAndLevel& squad : SetUpShips[s]) {
            // Ship and slot are looked up again for each squad, because the squad placed just
            // before has taken a slot.
            const auto ship = ships->FindShip(static_cast<int>(s));
            const auto slot = ship ? ship->FirstEmptySlot() : std::nullopt;
            // A missing or full ship is not a failure: the rest of its squads are skipped and the
            // loop goes on with the next ship.
            if (!slot) break;
            // The squad goes into the barracks first and is then moved aboard from there. If
            // boarding is refused the whole step fails, but squads placed earlier stay where they
            // are.
            barracks->AddUnit(squad);
            if (!barracks->TrySetToShip(squad, static_cast<int>(s), *slot)) {
                Failed("set-up", fmt::format("{0} did not go aboard ship {1}", EnumName(squad.unitType), s));
                return false;
            }
            placed += fmt::format("{0}{1} on ship {2}", placed.empty() ? "" : ", ", EnumName(squad.unitType), s);
        }
    }
    Line(fmt::format("set-up: level index {0} ({1}), {2}", profile.Level().Value(), ProfileText(profile), placed));
    // The titan comes last and its outcome is the result of the whole set-up.
    return titans::SetUpTitan(profile);
}

namespace {

// Prints the battle's digest once each second of battle time, until the result.
class RaidWatch : public engine::Component {
public:
    // Set by RaidBattle once a result panel shows, so that the final hash is the last one printed.
    bool stopped = false;

protected:
    void Update() override {
        if (stopped) return;
        elapsed_ += engine::Time::deltaTime();
        // A loop rather than a single test, because one slow frame can cover several seconds. With
        // 2.5 seconds gathered it prints twice and keeps 0.5 for the next frame, so the count does
        // not drift.
        while (elapsed_ >= 1.0f) {
            elapsed_ -= 1.0f;
            Line(fmt::format("hash {0} {1}", engine::Time::frameCount(), BattleFlowHash::Hex(BattleFlowHash::Of())));
        }
    }

private:
    float elapsed_ = 0.0f;
};

// The live gun indexes of a deck, to tell which one a shot fired.
std::vector<int> GunIndexes(const Deck* deck) {
    // A missing deck gives an empty list, which callers treat like a deck without guns.
    std::vector<int> indexes;
    if (deck)
        for (const DeckGun* gun : deck->Guns()) indexes.push_back(gun->_index);
    return indexes;
}

// Ends when the condition holds or the time is up, and does not say which, so callers test the
// condition again. The deadline is fixed once at the start. The condition is taken by value
// because the coroutine outlives the call that made it.
engine::Routine Wait(std::function<bool()> done, float seconds) {
    const float until = engine::Time::unscaledTime() + seconds;
    std::function<bool()> over = [done, until] { return done() || engine::Time::unscaledTime() >= until; };
    co_await engine::Until(over);
}

engine::Routine Pause(float seconds) { co_await engine::Seconds(seconds); }

// Prints the failure itself; the caller only decides whether to go on without the tap.
bool Tap(const std::string& step, const std::string& path) {
    if (engine::UIScript::Tap(path)) return true;
    Failed(step, "nothing to tap at " + path);
    return false;
}

}  // namespace

engine::Routine FireSelectedGuns(std::string tag) {
    if (!Decks::InstanceExists()) co_return;
    // The battle may end and take Decks with it during a pause. The Ref turns false then and the
    // loop stops, where a plain reference would dangle.
    const engine::Ref<Decks> decks(&Decks::Instance());
    // At most 16 rounds, and a round spent waiting on an empty deck counts as one of them.
    for (int guard = 0; guard < 16 && decks && decks->GunsCount() > 0; ++guard) {
        const Deck* deck = decks->SelectedDeck();
        const auto guns = deck ? deck->Guns() : std::vector<DeckGun*>{};
        if (guns.empty()) {
            co_await Pause(0.5f);
            continue;
        }
        // The index is pulled into the list's range: with three guns, -1 becomes 0 and 5 becomes
        // 2. The empty list was dealt with above, since clamp needs an upper bound that is not
        // below the lower.
        const DeckGun* selected = guns[static_cast<std::size_t>(std::clamp(deck->SelectedGunIndex(), 0, static_cast<int>(guns.size()) - 1))];
        const std::string path = PathOf(selected->gameObject());
        if (!engine::UIScript::Tap(path)) {
            engine::Debug::Log("{0} FAILED tap the selected gun: nothing to tap at {1}", tag, path);
            break;
        }
        co_await Pause(1.2f);  // past a deck swap
    }
}

// Subscribes to the battle's events first and only then taps, so that no shot, landing or payment
// goes unprinted. It assumes the battle scene is already active and ends early if a result or the
// home scene fails to appear.
engine::Routine RaidBattle() {
    auto profile = PlayerData::Registered();
    if (!Decks::InstanceExists() || !BattleManager::InstanceExists() || !profile) {
        Failed("battle", "the battle scene has no decks or no battle manager");
        co_return;
    }
    Decks& decks = Decks::Instance();
    auto& watch = engine::GameObject::Create("RaidWatch").AddComponent<RaidWatch>();
    const engine::Ref<RaidWatch> watchRef(&watch);

    // The snapshot is taken before the handler is added, so the first shot already has something
    // to compare with. It is shared because the handler outlives this scope.
    auto known = std::make_shared<std::vector<int>>(GunIndexes(decks.unitsDeck.Get()));
    const engine::Ref<Decks> decksRef(&decks);
    Decks::OnAnyGunShot().Add([known, decksRef] {
        if (!decksRef) return;
        // The event does not say which gun fired, so the lists are compared: with 0, 1, 2 known
        // and 0, 2 left, gun 1 is printed. The snapshot is then replaced, or the same gun would be
        // printed again at the next shot.
        const auto now = GunIndexes(decksRef->unitsDeck.Get());
        for (int index : *known)
            if (std::find(now.begin(), now.end(), index) == now.end()) Line(fmt::format("shot gun {0}", index));
        *known = now;
    });
    SquadsFlightAnimator::Instance().OnSquadLanded.Add(decks, [](const std::shared_ptr<BQInterfaces::ISquad>& squad) {
        // Squads of another class than SquadCommander land without a line.
        if (const auto* commander = dynamic_cast<const Kelmora::SquadCommander*>(squad.get()))
            Line(fmt::format("landed {0}", EnumName(commander->GetUnitType())));
    });
    BattleManager::OnGameEndResult().Add([](Side winner) {
        // The event brings only the winner; the reward is read from the manager's last result, and
        // without one nothing is printed.
        if (!BattleManager::InstanceExists() || !BattleManager::Instance().LastResult()) return;
        const ResourcePack& r = BattleManager::Instance().LastResult()->reward;
        Line(fmt::format("result {0} stars {1} xp {2} elo {3} coins {4} boards {5} logs {6} treasures {7}", EnumName(winner), r.stars,
                         r.xp, r.elo, r.coins, r.boards, r.logs, r.treasures));
    });
    // The last of the seven writes of the payment.
    auto paidToken = std::make_shared<engine::EventToken>(0);
    *paidToken = profile->Elo().OnValueUpdate.Add([profile, paidToken](int) {
        Line("paid");
        // The handler removes itself, so later rating changes print nothing. The token sits behind
        // a shared pointer because its value is known only after Add returns, when the handler has
        // already been made.
        profile->Elo().OnValueUpdate.Remove(*paidToken);
    });

    // Let the first gun come forward, then: a ship card onto the sea, another gun, the island,
    // the selected gun.
    co_await Pause(1.0f);
    co_await titans::PlaceShipCard();
    const Deck* units = decks.unitsDeck.Get();
    // Guns()[1] needs at least two guns. With fewer, this part is skipped and the loop below does
    // the firing.
    if (units && units->GunsCount() >= 2) {
        if (Tap("tap another gun", PathOf(units->Guns()[1]->gameObject()))) co_await Pause(0.5f);
        if (engine::UIScript::TapWorld(BeachPoint)) co_await Pause(0.5f);
        else Failed("tap the island", "the beach is not on the screen");
    }
    // The rest, each the selected gun of its deck.
    co_await FireSelectedGuns(Tag);

    std::function<bool()> result = [] {
        // Both panels are built hidden along with the battle scene, so finding either one means
        // that it has been opened.
        return engine::UIScript::Find("GameCanvas/WinPanel") || engine::UIScript::Find("GameCanvas/LosePanel");
    };
    co_await Wait(result, ResultTimeout);
    if (!result()) {
        Failed("result", "no result panel");
        co_return;
    }
    // Stopped before the final hash is printed. The watch may already be gone, hence the Ref.
    if (watchRef) watchRef->stopped = true;
    titans::ReportTitan();
    Line("final hash " + BattleFlowHash::Hex(BattleFlowHash::Of()));
    // The Home button has the same name in both panels, so only the panel's part of the path
    // depends on who won.
    const std::string panel = engine::UIScript::Find("GameCanvas/WinPanel") ? "GameCanvas/WinPanel" : "GameCanvas/LosePanel";
    co_await Pause(0.5f);
    if (!Tap("tap home", panel + "/Home")) co_return;
    std::function<bool()> home = [] { return ActiveScene() == HomeScene; };
    co_await Wait(home, SceneTimeout);
    if (!home()) {
        Failed("home", "the home scene did not open");
        co_return;
    }
    Line("home " + ProfileText(*profile));
    co_await campaign::CloseLevelUpPanels();
}

// The order counts: set-up may open level-up panels, these have to be closed before anything under
// them is tapped, and the main screen has to be in front before Play is.
engine::Routine RaidAutoplay(AutoplayChain&) {
    auto profile = PlayerData::Registered();
    if (!profile) {
        Failed("profile", "no player profile");
        co_return;
    }
    Line("profile " + ProfileText(*profile));
    // No Play button is reported as skipped rather than FAILED, since the run may simply have
    // started in another scene.
    if (!FindInScene("PlayRaid")) {
        Line("skipped: no Play button in " + ActiveScene());
        co_return;
    }
    // One missing condition is enough to run the whole set-up. A profile at level index 4 with a
    // titan but only one crewed ship goes through it too, with its Xp left alone.
    if (profile->Level().Value() < RaidLevel || ShipsWithSquads() < 2 || TitanStorage::Instance().Titans().empty())
        if (!SetUpRaid(*profile)) co_return;
    co_await campaign::CloseLevelUpPanels();  // the set-up's Xp may have raised the level
    co_await Pause(0.5f);  // the Play button follows the new level and ships
    // A home scene without this button is accepted, and the routine goes straight on to Play.
    if (engine::UIScript::Find(MainScreenButton)) {
        if (!Tap("tap the main screen", MainScreenButton)) co_return;
        co_await Pause(0.8f);  // the strip's slide and the press
    }
    // Looked up again because the scene has changed since the first check, then tapped by its full
    // path.
    engine::GameObject* play = FindInScene("PlayRaid");
    if (!play || !Tap("tap Play", PathOf(*play))) co_return;
    std::function<bool()> battle = [] { return ActiveScene() == BattleScene; };
    // The opponent search lies between the tap and the battle, so the limit covers both scene
    // loads and the search time.
    co_await Wait(battle, SceneTimeout);
    if (!battle()) {
        Failed("search", "no battle scene after the search, in " + ActiveScene());
        co_return;
    }
    co_await RaidBattle();
}

}  // namespace content::raid
