/*
 * Directs taps to one of two decks, changes decks when the selected one is empty and clears the
 * view when both are. Each deck's shot is passed on to the static OnAnyGunShot, to which this
 * component also listens, so every shot ends in OnDeckShoot. That method decides between carrying
 * on, SwitchDecks and LeaveAfterLastShot.
 */
#include "battle/flow/Decks.h"

#include "army/ShipStorage.h"
#include "battle/flow/BattleManager.h"
#include "battle/units/BattleHooks.h"
#include "campaign/Campaign.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "foundation/camera/CameraController.h"
#include "foundation/config/TitanStorage.h"
#include "foundation/input/TouchReceiver.h"
#include "foundation/loading/GameStartType.h"
#include "foundation/loading/SceneLoader.h"
#include "foundation/sound/AudioManager.h"
#include "foundation/sound/EventNames.h"
#include "foundation/tutorial/TutorialExecutor.h"

namespace tw = engine::tween;

namespace {

// The saved ships in stored order; each ship with a squad gives one shelf.
std::vector<Deck::Shelf> GetNonEmptyGuns() {
    // Shelves are numbered without the empty ships: ships with 2, 0 and 1 squads give shelf 0 for
    // the first and shelf 1 for the third.
    std::vector<Deck::Shelf> shelves;
    for (const auto& ship : ShipStorage::Ships().Value())
        if (ship && ship->SquadsCount() > 0) shelves.push_back(ship->Units());
    return shelves;
}

void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

}  // namespace

SmartValues::CleanAction<>& Decks::OnAnyGunShot() {
    static SmartValues::CleanAction<> event;
    return event;
}

int Decks::GunsCount() const {
    return (unitsDeck ? unitsDeck->GunsCount() : 0) + (giantDeck ? giantDeck->GunsCount() : 0);
}

// Pending throws count as well, since a fired gun leaves GunsCount before its squads are on their
// way.
bool Decks::Deploying() const {
    if (GunsCount() > 0) return true;
    return (unitsDeck && unitsDeck->AnyThrowPending()) || (giantDeck && giantDeck->AnyThrowPending());
}

void Decks::Awake() {
    Singleton::Awake();
    // A duplicate must not register, or it would be a second deployment source.
    if (IsDuplicate()) return;
    DeploymentSources::Add(BQInterfaces::Handle<IDeploymentSource>(static_cast<IDeploymentSource*>(this)));
}

void Decks::Start() {
    if (TutorialExecutor::InstanceExists()) TutorialExecutor::Instance().Decks = this;
    if (Quenth::TouchReceiver::InstanceExists())
        Quenth::TouchReceiver::Instance().onClick.AddListener(*this, [this](engine::PointerEventData& data) { HandleTap(data.position); });
    for (Deck* deck : {unitsDeck.Get(), giantDeck.Get()})
        if (deck) {
            // Passes the shot on to listeners outside the deck, such as BattleTimer. A removed gun
            // calls OnDeckShoot directly instead, so it does not start the battle countdown.
            deck->OnAnyGunShot.Add(*this, [] { OnAnyGunShot().InvokeGuarded(); });
            // A gun whose ship went ashore by transport leaves the deck as a shot one would.
            deck->OnGunRemoved.Add(*this, [this] { OnDeckShoot(); });
        }
    const engine::Ref<Decks> self(this);
    OnAnyGunShot().Add([self] {
        if (self) self->OnDeckShoot();
    });

    if (unitsDeck) unitsDeck->AssignUnits(GetNonEmptyGuns());
    const bool bigTitanMission = GameStartType::SavedGameType() == GameType::Campaign && Campaign::CurrentCampaignHasBigTitan();
    // Without titans, or in a mission with a big titan, the giant deck is given no guns, so
    // OnDeckShoot never finds it worth switching to.
    if (TitanStorage::Instance().Titans().empty() || bigTitanMission) {
        ShowButton(switchDecksButton, false);
    } else if (giantDeck) {
        giantDeck->AssignUnits({Deck::Shelf{{0, UnitAndLevel{UnitType::FireTitan, 0}}}});
    }
    // These are the two places on screen, not properties of a deck; SwapAfter moves whichever deck
    // is leaving or arriving between them.
    if (unitsDeck) selectedDeckPosition = unitsDeck->transform().localPosition();
    if (giantDeck) otherDeckPosition = giantDeck->transform().localPosition();

    // With nothing to fire there would be no shot to move the battle on, so the scene is left at
    // once.
    if (GunsCount() == 0) {
        if (BattleManager::InstanceExists()) BattleManager::Instance().LeaveUnfought();
        else Quenth::SceneLoader::Instance().LoadScene("StartScene");
    }
}

void Decks::HandleTap(const engine::Vector2& position) {
    // Nothing more goes ashore once the battle is decided.
    if (BattleHooks::GameOver()) return;
    Deck* deck = SelectedDeck();
    if (!deck) return;
    // Guns come first: only a tap that hits none of them is taken as a landing point.
    if (!deck->TrySelectGun(position)) deck->TrySpawnSquad(position);
}

// Suppose the last unit gun fires while the titan gun is loaded: the selected deck has 0 guns and
// the other 1, so the decks switch after a second. When the titan gun fires too, both have 0 and
// the decks leave.
void Decks::OnDeckShoot() {
    Deck* selected = SelectedDeck();
    if (selected && selected->GunsCount() > 0) return;
    Deck* other = unitsDeckSelected ? giantDeck.Get() : unitsDeck.Get();
    if (other && other->GunsCount() > 0) {
        SwitchDecks(1.0f);
    } else {
        StartRoutine(LeaveAfterLastShot());
    }
    // Reached only when the selected deck is empty, so there is nothing left to switch back to.
    ShowButton(switchDecksButton, false);
}

void Decks::SwitchDecks(float delay) {
    // Taken before the flag flips; the second SelectedDeck call below then gives the arriving
    // deck. The flag changes at once, while the decks move only after the delay.
    Deck* leaving = SelectedDeck();
    unitsDeckSelected = !unitsDeckSelected;
    StartRoutine(SwapAfter(delay, leaving, SelectedDeck()));
}

engine::Routine Decks::SwapAfter(float delay, Deck* leavingDeck, Deck* arrivingDeck) {
    // Either deck may be destroyed during the wait, so the raw pointers are turned into references
    // that can be tested afterwards.
    const engine::Ref<Deck> leaving(leavingDeck);
    const engine::Ref<Deck> arriving(arrivingDeck);
    co_await engine::RealSeconds(delay);
    const engine::Vector3 from = selectedDeckPosition;
    const engine::Vector3 to = otherDeckPosition;
    if (leaving)
        tw::LocalPath(leaving->transform(), {engine::Vector3(to.x, to.y, from.z - 13.0f), to}, 1.0f, tw::PathType::CatmullRom, 10)
            .SetEase(tw::Ease::Linear);
    if (arriving)
        tw::LocalPath(arriving->transform(), {engine::Vector3(from.x, from.y, to.z - 13.0f), from}, 1.0f, tw::PathType::CatmullRom, 10)
            .SetEase(tw::Ease::Linear);
    AudioManager::Play(EventNames::Cannon_Change);
}

engine::Routine Decks::LeaveAfterLastShot() {
    // Longer than the 0.3 s a gun waits before its throw, so the last squads are off before the
    // decks move away.
    co_await engine::Seconds(1.0f);
    if (Quenth::CameraController::InstanceExists()) {
        auto& camera = Quenth::CameraController::Instance();
        // A view the player has chosen is left alone.
        if (!camera.PlayerChangedZoomOrPosition()) camera.CenterIsland();
    }
    const engine::Ref<engine::GameObject> object(&gameObject());
    tw::LocalMove(transform(), noGunsLeftLocalPosition, noGunsLeftMoveTime)
        .SetEase(noGunsLeftMoveEase)
        .SetUpdate(true)
        .OnComplete([object] {
            if (object) object->SetActive(false);
        });
}
