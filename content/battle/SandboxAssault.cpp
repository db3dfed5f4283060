/*
 * Stages an attack on a small walled base and reports when its buildings are gone. Start places
 * four buildings in a two by two block, rings them with walls, and spawns defenders inside and
 * attackers outside. Update then watches the attackers' targets and the registered buildings, and
 * logs one line with frame, seed and state hash when none of the four is left. Walls and surviving
 * units do not affect that end. PlaceRock is shared with the duel, which closes its pocket with
 * it.
 */
#include "content/battle/SandboxAssault.h"

#include "battle/units/BattleBuilding.h"
#include "battle/units/BattleStateHash.h"
#include "battle/units/Entities.h"
#include "battle/units/SKVGraphUpdater.h"
#include "battle/units/SKVTags.h"
#include "content/battle/BattlePlacement.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/assets/Layers.h"

namespace content::battle {
namespace {

using engine::Vector3;

// The block: cells of 5 units, x in [-20, -10] and z in [-25, -15], away from the duel.
constexpr float kWest = -20.0f;
constexpr float kSouth = -25.0f;
constexpr float kCell = 5.0f;

// Cell (0, 0) has its centre at x = -17.5, z = -22.5, and cell (1, 1) at x = -12.5, z = -17.5.
Vector3 CellCentre(int i, int j) { return {kWest + kCell * (i + 0.5f), 0.0f, kSouth + kCell * (j + 0.5f)}; }

}  // namespace

// Only x and z of `size` are used; the height is fixed at 1.5, and the centre at 0.75 rests the
// rock on the ground.
engine::GameObject& PlaceRock(const Vector3& centre, const Vector3& size) {
    // A template, so its collider joins the physics world with its size set.
    const engine::Template rock{"Rock", [size](engine::GameObject& root) {
                                    // This layer is in the movement grid's collision mask, so the
                                    // rock blocks walking there. The tag grid does no collision
                                    // check and learns of the rock through the updater added
                                    // below.
                                    root.SetLayer(Layers::ObstacleNumber);
                                    auto& box = root.AddComponent<engine::BoxCollider>();
                                    box.size = {size.x, 1.5f, size.z};
                                    box.center = {0.0f, 0.75f, 0.0f};
                                    auto& model = engine::GameObject::Create("Model", root.transform());
                                    model.transform().SetLocalPosition(box.center);
                                    model.transform().SetLocalScale(box.size);
                                    auto& renderer = model.AddComponent<engine::MeshRenderer>();
                                    renderer.mesh = engine::PrimitiveMesh::Box;
                                    renderer.sharedMaterial = std::make_shared<engine::Material>("Rock", engine::Color(0.45f, 0.45f, 0.48f));
                                    root.AddComponent<SKVGraphUpdater>().appliedTag = static_cast<unsigned>(SKVTags::Obstacles);
                                }};
    return engine::Instantiate(rock, centre, engine::Quaternion::identity());
}

void SandboxAssault::Start() {
    const BuildingType block[4] = {BuildingType::TownHall, BuildingType::Treasury, BuildingType::Workshop, BuildingType::Barracks};
    // k % 2 is the column and k / 2 the row: the town hall gets (0, 0), the treasury (1, 0), the
    // workshop (0, 1) and the barracks (1, 1).
    for (int k = 0; k < 4; ++k)
        if (engine::GameObject* b = PlaceBuilding(block[k], 0, CellCentre(k % 2, k / 2))) buildings_.emplace_back(b);
    // The ring: two walls on each side of the block, on the cell edges.
    for (int k = 0; k < 2; ++k) {
        // Gives 2.5 and then 7.5, the middles of the two cell edges on a side. The first south
        // wall is thus centred at x = -17.5, z = -25.
        const float along = kCell * (k + 0.5f);
        const Vector3 places[4] = {{kWest + along, 0.0f, kSouth},
                                   {kWest + along, 0.0f, kSouth + 2.0f * kCell},
                                   {kWest, 0.0f, kSouth + along},
                                   {kWest + 2.0f * kCell, 0.0f, kSouth + along}};
        // A wall is long in x, so the south and north sides (0 and 1) need no turn and the west
        // and east sides (2 and 3) are turned 90 degrees. The order of `places` must keep to this
        // split.
        for (int side = 0; side < 4; ++side)
            if (engine::GameObject* w = PlaceBuilding(BuildingType::Wall, 0, places[side], side < 2 ? 0.0f : 90.0f)) walls_.emplace_back(w);
    }
    const Vector3 east = Vector3::right(), west = Vector3::left(), south = Vector3::back();
    // Both defending squads stand on z = -20, the line between the two rows of buildings.
    for (const auto& s : {SpawnSquad(UnitType::Pirate, 0, 3, Side::Enemy, {-17.0f, 0.0f, -20.0f}, south, 1.0f),
                          SpawnSquad(UnitType::FrostyShooter, 0, 3, Side::Enemy, {-13.0f, 0.0f, -20.0f}, south, 1.0f)})
        if (s) enemies_.push_back(s);
    // All four start outside the ring: two west of it, one 6 units north of its edge and one 5
    // units east.
    for (const auto& s : {SpawnSquad(UnitType::Legionary, 0, 3, Side::Friend, {-26.0f, 0.0f, -20.0f}, east),
                          SpawnSquad(UnitType::FrostyShooter, 0, 3, Side::Friend, {-26.0f, 0.0f, -12.0f}, east),
                          SpawnSquad(UnitType::Thrower, 0, 3, Side::Friend, {-15.0f, 0.0f, -9.0f}, south),
                          SpawnSquad(UnitType::DoomGolem, 0, 1, Side::Friend, {-5.0f, 0.0f, -20.0f}, west)})
        if (s) friends_.push_back(s);
}

// A building whose object is gone, or which has left the registry, adds nothing. The null test has
// to come first in the chain.
int SandboxAssault::BuildingsLeft() const {
    int left = 0;
    for (const auto& b : buildings_) left += b && b->GetComponent<BattleBuilding>() && Quenth::Entities::Instance().IsRegistered(*b->GetComponent<BattleBuilding>());
    return left;
}

void SandboxAssault::Update() {
    if (destroyedFrame_ || !Quenth::Entities::InstanceExists()) return;
    // Runs before the building count, so a wall targeted in the final frame is still noted. The
    // flag is never cleared here: one squad aiming at a wall once is enough.
    for (const auto& squad : friends_) {
        const auto target = squad->CurrentTarget();
        // The cast gives null for a missing target as well as for one that is not a building.
        const auto* building = dynamic_cast<const BattleBuilding*>(target.Get());
        if (building && building->GetBuildingType() == BuildingType::Wall) wallCommitted_ = true;
    }
    if (BuildingsLeft() > 0) return;
    // Setting the frame also ends later updates through the test at the top, so the line is logged
    // once.
    destroyedFrame_ = engine::Time::frameCount();
    const auto seed = engine::Runtime::Current().options().seed;
    // A run without a seed prints 0, the same as a run seeded with 0. The hash is padded to 16 hex
    // digits.
    engine::Debug::Log("[Sandbox] assault destroyed frame {0} seed {1} hash {2:016x}", *destroyedFrame_, seed ? *seed : 0,
                       BattleStateHash::Of(&Quenth::Entities::Instance()));
}

}  // namespace content::battle
