/*
 * Builds a row of guns with their sleeping squads and fires or removes them one at a time.
 * AssignUnits sets everything up; taps then reach TrySelectGun or TrySpawnSquad, and both fire
 * through ShootGun. Two kinds of index must be kept apart. A gun's _index is fixed at creation and
 * finds its squads and rest position, while selectedGunIndex is a position in the live list, which
 * shrinks as guns leave.
 */
#include "battle/flow/Deck.h"

#include <algorithm>

#include "analytics/Analytic.h"
#include "analytics/NonParametricEvent.h"
#include "battle/flow/LandingZone.h"
#include "battle/units/Entities.h"
#include "battle/units/SquadCommander.h"
#include "battle/units/UnitParametersSetter.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "foundation/assets/EntitiesInfo.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/camera/CameraController.h"
#include "foundation/config/Configs.h"
#include "foundation/config/UnitTypeExtensions.h"
#include "foundation/geometry/SKVPhysics.h"
#include "foundation/sound/AudioManager.h"
#include "foundation/sound/EventNames.h"
#include "foundation/sound/MainMusicPlayer.h"
#include "village/ArmyElementCalculator.h"

namespace {

float Sign(float value) { return value < 0.0f ? -1.0f : 1.0f; }

engine::Vector3 CameraRigPosition() {
    if (Quenth::CameraController::InstanceExists()) return Quenth::CameraController::Instance().transform().position();
    if (const engine::Camera* camera = engine::Camera::main()) return camera->transform().position();
    return engine::Vector3::zero();
}

}  // namespace

// Builds a fresh list on each call and skips references whose gun is gone, so positions in it hold
// only until the next shot or removal.
std::vector<DeckGun*> Deck::Guns() const {
    std::vector<DeckGun*> live;
    for (const auto& gun : guns)
        if (DeckGun* g = gun.Get()) live.push_back(g);
    return live;
}

// Searches allGuns_, because a fired gun leaves guns at once while its throw is still waiting.
bool Deck::AnyThrowPending() const {
    return std::any_of(allGuns_.begin(), allGuns_.end(), [](const engine::Ref<DeckGun>& g) { return g && g->ThrowPending(); });
}

int Deck::PositionOf(const DeckGun& gun) const {
    const auto live = Guns();
    const auto it = std::find(live.begin(), live.end(), &gun);
    return it == live.end() ? -1 : static_cast<int>(it - live.begin());
}

// Centres the row on the initial count, so the remaining guns keep their places as others leave.
// With four guns and a spacing of 2.3, x is -3.45, -1.15, 1.15 and 3.45, and the curve is read at
// -1, -1/3, 1/3 and 1. A longer row reads the curve beyond that range.
engine::Vector3 Deck::RestPosition(int index) const {
    const float x = _gunXSpacing * static_cast<float>(index) - _gunXSpacing * static_cast<float>(initialGunsCount - 1) / 2.0f;
    const float b = gunZPositionCurve.Evaluate(x / (1.5f * _gunXSpacing));
    return engine::Vector3(x, 0.0f, b);
}

// The order matters: RestPosition needs initialGunsCount while the guns are being placed, and
// CreateSquad copies cachedElementalBonus into the units, so the bonus of the whole army must be
// known before the first squad is made.
void Deck::AssignUnits(const std::vector<Shelf>& shelves) {
    initialGunsCount = static_cast<int>(shelves.size());
    CreateGuns(initialGunsCount);
    if (const auto live = Guns(); !live.empty()) ShowSelected(*live[static_cast<std::size_t>(selectedGunIndex)]);
    std::vector<UnitAndLevel> army;
    for (const auto& shelf : shelves)
        for (const auto& [slot, squad] : shelf) army.push_back(squad);
    cachedElementalBonus = ArmyElementCalculator::GetElementAndBonus(army).second;
    CreateSquads(shelves);
}

void Deck::CreateGuns(int count) {
    if (!_gunTemplate) return;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = engine::Instantiate(_gunTemplate, _gunAnchor.Get());
        DeckGun* gun = object.GetComponent<DeckGun>();
        if (!gun) {
            engine::Debug::LogError("[Deck] The gun template has no DeckGun.");
            engine::Destroy(object);
            continue;
        }
        // One name per gun ("DeckGun0", "DeckGun1", ...), so each can be found by its path.
        object.SetName(object.name() + std::to_string(i));
        gun->shelve = i;
        guns.emplace_back(gun);
        allGuns_.emplace_back(gun);
        gun->_index = i;
        if (gun->IdFiller) gun->IdFiller->SetId(i);
        const engine::Vector3 rest = RestPosition(i);
        object.transform().SetLocalPosition(rest);
        // The same -1 to 1 scale as in RestPosition. Sign mirrors the turn about the centre: where
        // the curve gives 1, a gun on the left turns by +10 degrees and one on the right by -10.
        const float u = rest.x / (1.5f * _gunXSpacing);
        object.transform().SetLocalEulerAngles(engine::Vector3(0.0f, -10.0f * gunsRotationCurve.Evaluate(u) * Sign(u), 0.0f));
    }
}

void Deck::ShowSelected(DeckGun& gun) {
    engine::Transform& t = gun.transform();
    const engine::Vector3 forward = t.localRotation() * engine::Vector3::forward();
    // Starts from the rest position, not the current one, so selecting a gun again cannot push it
    // further forward than 0.5.
    engine::tween::LocalMove(t, RestPosition(gun._index) + forward * 0.5f, 0.2f);
}

void Deck::ShowDeselected(DeckGun& gun) { engine::tween::LocalMove(gun.transform(), RestPosition(gun._index), 0.2f); }

void Deck::CreateSquads(const std::vector<Shelf>& shelves) {
    // Every shelf gets an entry, even if none of its squads can be made, so that a gun's _index
    // always finds its own shelf.
    cachedSquads.assign(shelves.size(), {});
    for (std::size_t i = 0; i < shelves.size(); ++i)
        for (const auto& [slot, squad] : shelves[i])
            if (auto created = CreateSquad(squad)) cachedSquads[i].push_back(std::move(created));
}

// Returns null when the catalogue or the configuration does not know the unit; CreateSquads then
// leaves that squad out. Type, level and bonus are set on the units before the commander is
// created from them.
std::shared_ptr<BQInterfaces::ISquad> Deck::CreateSquad(const UnitAndLevel& squad) {
    const auto catalogue = Scriptables::GetScriptable<EntitiesInfo>();
    const auto info = catalogue ? catalogue->GetUnitInfo(squad.unitType) : std::nullopt;
    const auto config = Configs::Instance().GetUnitOrTitan(squad.unitType, squad.level);
    if (!info || !config) return nullptr;
    const int count = config->GetCount(squad.level);
    auto objects = std::make_shared<std::vector<engine::Ref<engine::GameObject>>>();
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = engine::Instantiate(info->Template(), tempPosition, engine::Quaternion::identity());
        if (auto* unit = object.GetComponent<BQInterfaces::IUnit>()) {
            unit->SetUnitType(squad.unitType);
            unit->SetLevel(squad.level);
        }
        if (auto* parameters = object.GetComponent<UnitParametersSetter>()) parameters->SetElementalBonus(cachedElementalBonus);
        objects->emplace_back(&object);
    }
    auto commander = Kelmora::SquadCommander::Create(objects, Side::Friend, squad.unitType, false, false);
    // Puts the squad to sleep at once, since it has to wait at tempPosition until its gun fires.
    commander->Sleep();
    return commander;
}

// The result tells whether the tap was used up, not whether the selection changed. True is also
// returned for a hit that leads to nothing, so that the caller does not turn it into a shot at the
// landing zone.
bool Deck::TrySelectGun(const engine::Vector2& position) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    engine::RaycastHit hit;
    if (!SKVPhysics::Raycast(camera->ScreenPointToRay(engine::Vector3(position.x, position.y, 0.0f)), hit, SKVPhysics::Infinity,
                             gunLayerMask))
        return false;
    DeckGun* hitGun = nullptr;
    if (const engine::Collider* collider = hit.collider())
        if (engine::Transform* parent = collider->transform().parent()) hitGun = parent->GetComponent<DeckGun>();
    const auto live = Guns();
    if (live.empty()) return true;
    const int position_ = hitGun ? PositionOf(*hitGun) : -1;
    if (position_ < 0) return true;  // a fired gun, or one of the other deck
    // A second tap on the selected gun fires it. Such a tap names no place on the shore, so the
    // landing point nearest the camera is used.
    if (position_ == selectedGunIndex) {
        const engine::Vector3 target = _landingZone ? _landingZone->GetClosestPoint(CameraRigPosition()) : engine::Vector3::zero();
        ShootGun(selectedGunIndex, target);
        return true;
    }
    // Must run before selectedGunIndex changes, as it needs the old selection to move that gun
    // back.
    ShowDeselected(*live[static_cast<std::size_t>(selectedGunIndex)]);
    selectedGunIndex = position_;
    ShowSelected(*hitGun);
    AudioManager::Play(EventNames::Cannon_Change);
    return true;
}

void Deck::TrySpawnSquad(const engine::Vector2& position) {
    if (Guns().empty()) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !_landingZone) return;
    const engine::Vector3 target = _landingZone->Cast(camera->ScreenPointToRay(engine::Vector3(position.x, position.y, 0.0f)));
    ShootGun(selectedGunIndex, target);
}

bool Deck::RemoveGun(int shelve) {
    auto live = Guns();
    const auto it = std::find_if(live.begin(), live.end(), [shelve](const DeckGun* g) { return g->shelve == shelve; });
    if (it == live.end()) return false;
    DeckGun& gun = **it;
    // The gun leaves the list before its object is destroyed, so the list read again below cannot
    // contain it.
    guns.erase(std::remove_if(guns.begin(), guns.end(), [&](const engine::Ref<DeckGun>& g) { return g.Get() == &gun; }), guns.end());
    if (gun._index < static_cast<int>(cachedSquads.size())) {
        for (const auto& squad : cachedSquads[static_cast<std::size_t>(gun._index)]) {
            if (!squad) continue;
            for (const auto& unit : squad->Units())
                if (unit) engine::Destroy(unit->sceneObject());
            if (Quenth::Entities::InstanceExists()) Quenth::Entities::Instance().RemoveEntity(*squad);
        }
        // Empties the entry but keeps it; erasing it would shift the squads of every later gun.
        cachedSquads[static_cast<std::size_t>(gun._index)].clear();
    }
    engine::Destroy(gun.gameObject());
    live = Guns();
    if (!live.empty()) {
        // With three guns and the last selected, a removal leaves two, and index 2 is pulled back
        // to 1.
        selectedGunIndex = std::clamp(selectedGunIndex, 0, static_cast<int>(live.size()) - 1);
        ShowSelected(*live[static_cast<std::size_t>(selectedGunIndex)]);
    }
    // Raised last, so a listener that asks for GunsCount gets the count without this gun.
    OnGunRemoved.InvokeGuarded();
    return true;
}

void Deck::ShootGun(int /*gunIndex: the selected gun fires, as every caller passes it*/, const engine::Vector3& landingTarget) {
    auto live = Guns();
    if (live.empty()) return;
    selectedGunIndex = std::clamp(selectedGunIndex, 0, static_cast<int>(live.size()) - 1);
    DeckGun& gun = *live[static_cast<std::size_t>(selectedGunIndex)];
    // A gun beyond the cached squads fires with an empty list instead of reading out of range.
    const DeckGun::Squads squads = gun._index < static_cast<int>(cachedSquads.size()) ? cachedSquads[static_cast<std::size_t>(gun._index)]
                                                                                    : DeckGun::Squads{};
    gun.Shoot(squads, landingTarget);
    // Taken off before OnAnyGunShot is raised, because Decks counts the remaining guns in
    // response. The object itself is not destroyed here: it still has its recoil to play and its
    // squads to throw.
    guns.erase(std::remove_if(guns.begin(), guns.end(), [&](const engine::Ref<DeckGun>& g) { return g.Get() == &gun; }), guns.end());
    OnAnyGunShot.InvokeGuarded();

    // The first unit of the first squad decides the music for the whole shot; an empty gun counts
    // as an ordinary one.
    bool titan = false;
    if (!squads.empty())
        if (const auto units = squads.front()->Units(); !units.empty() && units.front())
            titan = units.front()->GetUnitType() == UnitType::FireTitan;
    if (MainMusicPlayer::InstanceExists()) {
        if (titan) MainMusicPlayer::Instance().SetMusicAfterGiant();
        else MainMusicPlayer::Instance().SetMusicAfterShoot();
    }
    // Read again because the fired gun is gone from the list. After the last shot it is empty and
    // nothing is selected.
    live = Guns();
    if (!live.empty()) {
        selectedGunIndex = std::clamp(selectedGunIndex, 0, static_cast<int>(live.size()) - 1);
        ShowSelected(*live[static_cast<std::size_t>(selectedGunIndex)]);
    }
    Analytics::Analytic::FireEvent(Analytics::Events::NonParametricEvent("Cannon shoot", Analytics::Events::EventType::Battle));
}
