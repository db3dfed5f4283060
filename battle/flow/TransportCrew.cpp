/*
 * Boarding fills two parallel lists, the units' objects and their commanders, and puts every squad
 * to sleep. Landing reorders both lists alike and starts one routine per squad, which waits its
 * turn, sends the units ashore one after another and then wakes the squad. The count of landed
 * squads, reset at boarding and raised at each waking, is what tells the battle whether forces are
 * still on their way.
 */
#include "battle/flow/TransportCrew.h"

#include <algorithm>
#include <numeric>

#include "battle/units/BattleHooks.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/pathfinding/AIPath.h"
#include "engine/pathfinding/RVOController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "foundation/assets/EntitiesInfo.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "foundation/config/TitanStorage.h"
#include "foundation/config/UnitTypeExtensions.h"
#include "foundation/enums/EnumText.h"
#include "foundation/geometry/VectorExtensions.h"
#include "foundation/helpers/UnitsSquadFormation.h"

namespace tw = engine::tween;

namespace {

using Objects = Kelmora::SquadCommander::UnitObjects;

// The squad's sleep stops its agents; the deck carries the bodies.
void HoldAboard(engine::GameObject& unit) {
    if (auto* body = unit.GetComponent<engine::Rigidbody>()) body->useGravity = false;
}

// Gives back the gravity taken aboard and switches movement on. It runs only when the jump has
// completed, so the path agent does not pull at a body the tween is still moving.
void SetAshore(engine::GameObject& unit) {
    if (auto* body = unit.GetComponent<engine::Rigidbody>()) body->useGravity = true;
    if (auto* agent = unit.GetComponent<engine::AIPath>()) {
        agent->SetEnabled(true);
        agent->constrainInsideGraph = true;
        agent->canMove = true;
    }
    if (auto* rvo = unit.GetComponent<engine::RVOController>()) rvo->SetEnabled(true);
}

std::optional<UnitInfo> InfoOf(UnitType type) {
    const auto catalogue = Scriptables::GetScriptable<EntitiesInfo>();
    return catalogue ? catalogue->GetUnitInfo(type) : std::nullopt;
}

}  // namespace

void TransportCrew::Awake() {
    // The cast picks the deployment-source base out of the several this class inherits.
    DeploymentSources::Add(BQInterfaces::Handle<IDeploymentSource>(static_cast<IDeploymentSource*>(this)));
}

void TransportCrew::SetTypeAndLevel(engine::GameObject& unit, const UnitAndLevel& squad) {
    if (auto* u = unit.GetComponent<BQInterfaces::IUnit>()) {
        u->SetUnitType(squad.unitType);
        u->SetLevel(squad.level);
    }
}

// Returns indices into the boarded list, sorted by their remainder by half the places. For 6
// squads on 6 places half is 3, the keys are 0 1 2 0 1 2 and the order is 0 3 1 4 2 5.
std::vector<int> TransportCrew::LandingOrder(int count, int places) {
    const int half = places / 2;
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    // With fewer than 2 places half is 0 and the remainder would divide by zero, so the boarding
    // order is kept.
    auto key = [half](int position) { return half == 0 ? position : position % half; };
    // The sort must be stable: equal keys keep their boarding order, so 0 comes before 3.
    std::stable_sort(order.begin(), order.end(), [&key](int a, int b) { return key(a) < key(b); });
    return order;
}

// A titan boards as a squad of one at the transport's own origin, not at a place. Both checks come
// before the object is made, so a refusal leaves nothing behind.
bool TransportCrew::BoardTitan(const UnitAndLevel& titan) {
    const auto info = InfoOf(titan.unitType);
    if (!info) return false;
    auto& storage = TitanStorage::Instance();
    if (storage.Titans().empty()) {
        engine::Debug::LogError("[Transport] There is no stored titan to board");
        return false;
    }
    engine::GameObject& object = engine::Instantiate(info->Template(), &transform());
    object.transform().SetLocalPosition(engine::Vector3::zero());
    if (auto* component = object.GetComponent<ITitanComponent>()) component->SetTitanData(storage.GetTitan(0));
    SetTypeAndLevel(object, titan);
    HoldAboard(object);
    // The commander shares this list, while the passenger list takes its own copy.
    auto objects = std::make_shared<UnitList>(UnitList{engine::Ref<engine::GameObject>(&object)});
    passangers.push_back(*objects);
    squads.push_back(Kelmora::SquadCommander::Create(objects, Side::Friend, titan.unitType, false, false));
    squads.back()->Sleep();
    return true;
}

// Starts from empty lists, and they stay empty when it returns false. The first pass only gathers
// and checks the seats, the second creates the units.
bool TransportCrew::Board(Transport& transport, const Transport::Units& units) {
    passangers.clear();
    squads.clear();
    landed_ = 0;
    // A titan at place 0 takes the whole ship: the other entries are not looked at.
    if (auto first = units.find(0); first != units.end() && UnitTypeExtensions::IsTitan(first->second.unitType))
        return BoardTitan(first->second);

    // Every squad must have a template and a formation before any unit is made.
    struct Seat {
        int place;
        UnitAndLevel squad;
        UnitInfo info;
        std::vector<engine::Vector3> formation;
    };
    std::vector<Seat> seats;
    for (int k = 0; k < transport.PlacesCount(); ++k) {
        const auto slot = units.find(k);
        // Empty places are skipped, so a squad's index in the lists can differ from its place
        // number.
        if (slot == units.end()) continue;
        const auto info = InfoOf(slot->second.unitType);
        const auto config = Configs::Instance().GetUnitOrTitan(slot->second.unitType, slot->second.level);
        if (!info || !config || !transport.places[static_cast<std::size_t>(k)]) {
            engine::Debug::LogError("[Transport] Seat {0} cannot take a squad of {1}", k, EnumName(slot->second.unitType));
            return false;
        }
        const int count = config->GetCount(slot->second.level);
        try {
            // A formation holds one local offset per unit; a count without one throws and refuses
            // the whole boarding.
            seats.push_back({k, slot->second, *info, UnitsSquadFormation::GetFormation(count)});
        } catch (const std::out_of_range&) {
            engine::Debug::LogError("[Transport] A squad of {0} units of {1} has no formation to board in", count,
                                    EnumName(slot->second.unitType));
            return false;
        }
    }
    for (const Seat& seat : seats) {
        engine::Transform& place = transport.places[static_cast<std::size_t>(seat.place)]->transform();
        auto objects = std::make_shared<UnitList>();
        for (const engine::Vector3& offset : seat.formation) {
            engine::GameObject& object = engine::Instantiate(seat.info.Template(), &place);
            object.transform().SetLocalPosition(offset);
            SetTypeAndLevel(object, seat.squad);
            HoldAboard(object);
            objects->emplace_back(&object);
        }
        passangers.push_back(*objects);
        squads.push_back(Kelmora::SquadCommander::Create(objects, Side::Friend, seat.squad.unitType, false, false));
        // Asleep aboard: no path, no push in local avoidance.
        squads.back()->Sleep();
    }
    return true;
}

// Both lists go through the same order, so one index still names a squad's units and its
// commander.
void TransportCrew::Land(Transport& transport, const engine::Vector3& axis) {
    const std::vector<int> order = LandingOrder(static_cast<int>(squads.size()), transport.PlacesCount());
    std::vector<UnitList> units;
    std::vector<std::shared_ptr<Kelmora::SquadCommander>> commanders;
    for (int position : order) {
        units.push_back(passangers[static_cast<std::size_t>(position)]);
        commanders.push_back(squads[static_cast<std::size_t>(position)]);
    }
    passangers = units;
    squads = commanders;
    for (int i = 0; i < static_cast<int>(squads.size()); ++i)
        StartRoutine(LandSquad(i, passangers[static_cast<std::size_t>(i)], squads[static_cast<std::size_t>(i)], axis));
}

// The parameters are taken by value because the routine outlives the call that started it; a
// reference could dangle after the first wait.
engine::Routine TransportCrew::LandSquad(int order, UnitList units, std::shared_ptr<Kelmora::SquadCommander> squad,
                                         engine::Vector3 axis) {
    // Orders 0 and 1 form pair 0 and leave at once, 2 and 3 form pair 1 and wait one second, and
    // so on.
    const int pair = order / 2;
    if (pair > 0) co_await engine::Seconds(static_cast<float>(pair));
    // The battle may have ended during the wait; the squad then stays aboard, asleep.
    if (BattleHooks::GameOver()) co_return;
    // Shuffles the routine's own copy, so units leave in random order while the stored list keeps
    // its own.
    VectorExtensions::Shuffle(units);
    // Each later pair jumps one step farther: pair 0 goes 5 units against the axis, pair 1 goes
    // 10.
    const float distance = static_cast<float>(pair) * landingStep + landingStep;
    const engine::Quaternion facing = engine::Quaternion::LookRotation(-axis);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const engine::Ref<engine::GameObject> unit = units[i];
        if (unit) {
            engine::Transform& body = unit->transform();
            // Detached before its position is read, so the ship no longer carries the unit during
            // the turn and jump.
            body.SetParent(nullptr, true);
            engine::Vector3 ashore = body.position() - axis * distance;
            ashore.y = 0.0f;
            // The turn and the jump are chained, and a unit can be destroyed during either, so
            // each callback checks its reference again.
            tw::Rotate(body, facing.eulerAngles(), turnTime).SetEase(tw::Ease::Linear).OnComplete([unit, ashore] {
                if (!unit) return;
                tw::Jump(unit->transform(), ashore, jumpHeight, 1, jumpTime).OnComplete([unit] {
                    if (unit) SetAshore(*unit);
                });
            });
        }
        // There is no gap after the last unit: 4 units take 3 gaps, 0.45 seconds, before the final
        // wait of 0.4.
        if (i + 1 < units.size()) co_await engine::Seconds(unitGap);
    }
    // The squad joins the fight when its last unit is ashore.
    co_await engine::Seconds(turnTime + jumpTime);
    if (BattleHooks::GameOver() || !squad) co_return;
    squad->WakeUp();
    ++landed_;
}
