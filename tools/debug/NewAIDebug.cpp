/*
 * Turns mouse clicks into squads and kills for trying out battles. Update maps the buttons to
 * Spawn and Kill, and both find their target through PointUnderMouse, which casts a ray from the
 * main camera. Spawn then needs a formation and the unit's info, and it collects both before it
 * creates the first object, so an early return leaves no stray units in the scene.
 */
#include "tools/debug/NewAIDebug.h"

#include <stdexcept>

#include "battle/units/IHealth.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/pathfinding/AIPath.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "foundation/assets/EntitiesInfo.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/geometry/SKVPhysics.h"
#include "foundation/helpers/UnitsSquadFormation.h"

void NewAIDebug::Update() {
    if (!engine::Input::GetKey(engine::KeyCode::LeftControl)) return;
    if (engine::Input::GetMouseButtonDown(0)) Spawn(Side::Friend);
    if (engine::Input::GetMouseButtonDown(1)) Spawn(Side::Enemy);
    if (engine::Input::GetMouseButtonDown(2)) Kill();
}

std::optional<engine::Vector3> NewAIDebug::PointUnderMouse(engine::RaycastHit* out) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    engine::RaycastHit hit;
    if (!SKVPhysics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit, SKVPhysics::Infinity, ~0))
        return std::nullopt;
    // The caller's hit is written only on success; after a miss it keeps what it held.
    if (out) *out = hit;
    return hit.point;
}

std::shared_ptr<Kelmora::SquadCommander> NewAIDebug::Spawn(Side side) {
    // A ray into nothing drops nothing, rather than a squad at the world's origin.
    const auto point = PointUnderMouse();
    if (!point) return nullptr;
    std::vector<engine::Vector3> formation;
    try {
        formation = UnitsSquadFormation::GetFormation(count);
    } catch (const std::out_of_range&) {
        // Logged once per component, since the flag is never cleared; later failures return null
        // silently.
        if (!formationWarned_) engine::Debug::LogError("[NewAIDebug] No formation for {0} units", count);
        formationWarned_ = true;
        return nullptr;
    }
    const auto catalogue = Scriptables::GetScriptable<EntitiesInfo>();
    const auto info = catalogue ? catalogue->GetUnitInfo(unitType) : std::nullopt;
    if (!info) return nullptr;
    auto objects = std::make_shared<std::vector<engine::Ref<engine::GameObject>>>();
    for (const engine::Vector3& offset : formation) {
        // Formation offsets are relative to the point under the mouse, so the squad forms up
        // around the click.
        engine::GameObject& object = engine::Instantiate(info->Template(), *point + offset, engine::Quaternion::identity());
        if (auto* unit = object.GetComponent<BQInterfaces::IUnit>()) unit->SetUnitType(unitType);
        if (auto* agent = object.GetComponent<engine::AIPath>()) agent->constrainInsideGraph = true;
        objects->emplace_back(&object);
    }
    auto squad = Kelmora::SquadCommander::Create(objects, side, unitType, true, true);
    // The list shares ownership, so the squad object lives on although Update drops the returned
    // pointer.
    spawned_.push_back(squad);
    return squad;
}

bool NewAIDebug::Kill() {
    engine::RaycastHit hit;
    if (!PointUnderMouse(&hit) || !hit.collider()) return false;
    // Health is asked of the object that carries the hit collider; without it the click does
    // nothing.
    auto* health = hit.collider()->gameObject().GetComponent<BQInterfaces::IHealth>();
    if (!health) return false;
    health->SetPoints(0);
    return true;
}
