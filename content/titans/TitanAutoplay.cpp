/*
 * Plays the titan's and the transport's part in an automated raid and logs each outcome under one
 * tag. SetUpTitan fills an empty roster by way of a temple. PlaceShipCard notes the titan's
 * stamina, hooks the gun and card events, drags one card to the sea and leaves a WatchLanding
 * routine on the crews. ReportTitan compares the noted stamina with the present one, so it prints
 * only after PlaceShipCard has found a titan.
 */
#include "content/titans/TitanAutoplay.h"

#include <memory>
#include <string>

#include <fmt/format.h>

#include "battle/flow/Decks.h"
#include "battle/flow/ShipCardPanel.h"
#include "battle/flow/TransportCrew.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIScript.h"
#include "foundation/config/TitanStorage.h"
#include "foundation/config/UnitTypeExtensions.h"
#include "foundation/profile/PlayerData.h"
#include "village/Village.h"

namespace content::titans {
namespace {

constexpr const char* Tag = "[Raid]";
// Sea before the island, in the battle camera's view above the card row (any screen shape).
const engine::Vector3 SeaPoint{0.0f, 0.0f, -20.0f};
// Seconds of unscaled time, so a changed game speed does not shorten or stretch the wait.
constexpr float LandingTimeout = 40.0f;

void Line(const std::string& text) { engine::Debug::Log("{0} {1}", Tag, text); }
void Failed(const std::string& step, const std::string& why) { engine::Debug::Log("{0} FAILED {1}: {2}", Tag, step, why); }

// Climbs from the object to its root and puts each parent's name in front, giving
// "Root/Child/Object", the form handed to DragToWorld.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

ShipCardPanel* FindPanel() {
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (auto* panel = root->GetComponentInChildren<ShipCardPanel>()) return panel;
    return nullptr;
}

std::string StaminaText(float stamina) { return fmt::format("{0:.1f}", stamina); }

// The titan's stamina when the battle began; none without a titan.
std::shared_ptr<float>& StaminaAtStart() {
    static std::shared_ptr<float> stamina;
    return stamina;
}

// The wait ends when the crew is gone, has stopped deploying or has used up the timeout. The
// reference is tested first because the ship can vanish between two checks.
engine::Routine WatchLanding(engine::Ref<TransportCrew> crew) {
    const float until = engine::Time::unscaledTime() + LandingTimeout;
    auto landed = [crew, until] { return !crew || !crew->Deploying() || engine::Time::unscaledTime() >= until; };
    co_await engine::Until(landed);
    if (!crew) co_return;
    if (crew->Deploying()) Failed("transport", "its squads did not land");
    else Line(fmt::format("transport landed {0} squads", crew->Landed()));
}

}  // namespace

bool SetUpTitan(PlayerData& profile) {
    TitanStorage& storage = TitanStorage::Instance();
    if (!storage.Titans().empty()) return true;
    auto village = profile.Village();
    if (!village || !village->AddBuilding(0, BuildingType::Temple)) {
        Failed("set-up", "no place for a temple");
        return false;
    }
    Line(fmt::format("set-up: a level-0 temple, {0} titans stored", storage.Titans().size()));
    return !storage.Titans().empty();
}

engine::Routine PlaceShipCard() {
    TitanStorage& storage = TitanStorage::Instance();
    // Reset to null without a titan, so ReportTitan never prints a value left from an earlier
    // battle.
    StaminaAtStart() = storage.Titans().empty() ? nullptr : std::make_shared<float>(storage.GetTitan(0)->Stamina());
    if (Decks::InstanceExists()) {
        Decks& decks = Decks::Instance();
        const engine::Ref<Decks> decksRef(&decks);
        auto titanGuns = std::make_shared<int>(decks.giantDeck ? decks.giantDeck->GunsCount() : 0);
        // The event does not say which deck fired, so a drop in the titan deck's gun count tells:
        // 1 to 0 is logged, while 1 to 1 was another deck's shot. The count is stored after each
        // shot, rises included.
        Decks::OnAnyGunShot().Add([decksRef, titanGuns] {
            if (!decksRef || !decksRef->giantDeck) return;
            const int now = decksRef->giantDeck->GunsCount();
            if (now < *titanGuns) Line("shot titan");
            *titanGuns = now;
        });
    }

    ShipCardPanel* panel = FindPanel();
    if (!panel) co_return;
    // The last card of a ship: the titan stays on its deck.
    Quenth::ShipCard* card = nullptr;
    for (Quenth::ShipCard* each : panel->Cards())
        if (each->Ship() && !(each->Ship()->GetUnit(0) && UnitTypeExtensions::IsTitan(each->Ship()->GetUnit(0)->unitType))) card = each;
    if (!card) co_return;
    const std::string number = card->textLevelCard ? card->textLevelCard->text() : "?";
    // Shared between the listener and the wait, since the listener can outlive this routine.
    auto placed = std::make_shared<bool>(false);
    // Added before the drag so that a placement during the drag is not missed.
    ShipCardPanel::OnAnyCardPlaced().Add([placed, number] {
        *placed = true;
        Line("card placed " + number);
    });
    if (!engine::UIScript::DragToWorld(PathOf(card->gameObject()), SeaPoint)) {
        Failed("place a ship card", "the sea is not on the screen");
        co_return;
    }
    const float until = engine::Time::unscaledTime() + 5.0f;
    auto done = [placed, until] { return *placed || engine::Time::unscaledTime() >= until; };
    co_await engine::Until(done);
    if (!*placed) {
        Failed("place a ship card", "the card was not placed");
        co_return;
    }
    // Looks at root objects only and watches each crew found there, not just the new one.
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (auto* crew = root->GetComponent<TransportCrew>()) crew->StartRoutine(WatchLanding(engine::Ref<TransportCrew>(crew)));
}

void ReportTitan() {
    const auto start = StaminaAtStart();
    TitanStorage& storage = TitanStorage::Instance();
    if (!start || storage.Titans().empty()) return;
    Line(fmt::format("titan stamina {0} -> {1}", StaminaText(*start), StaminaText(storage.GetTitan(0)->Stamina())));
}

}  // namespace content::titans
