/*
 * Takes a side's material from the registered data asset and puts it on a renderer through
 * SetSlot0. A missing renderer, asset or material leaves the model as it was.
 */
#include "battle/units/SidedMaterials.h"

#include "battle/units/BQInterfaces.h"
#include "battle/units/SidedData.h"
#include "engine/scene/GameObject.h"
#include "foundation/assets/Scriptables.h"

namespace {
void SetSlot0(engine::MeshRenderer* renderer, Side side) {
    if (!renderer) return;
    const auto data = Scriptables::GetScriptable<SidedData>();
    if (data && data->unitMaterial[side]) renderer->SetMaterial(data->unitMaterial[side]);
}
}  // namespace

void SidedMaterialSetter::Start() {
    const auto* unit = GetComponent<BQInterfaces::IUnit>();
    // A missing unit gives an empty handle, which then reads like a unit without a squad.
    const auto squad = unit ? unit->Squad() : BQInterfaces::Handle<BQInterfaces::ISquad>();
    SetSlot0(_meshRenderer.Get(), squad ? squad->GetSide() : Side::Friend);
}

// IsEnemy counts for buildings only. A unit starts as Friend until SetEnemyStatus is called, and
// other entity types keep their materials.
void FriendMeshSet::Awake() {
    if (entityType == EntityType::Building) {
        for (const auto& renderer : _meshRenderers) SetSlot0(renderer.Get(), IsEnemy ? Side::Enemy : Side::Friend);
    } else if (entityType == EntityType::Unit) {
        SetSlot0(_skinnedMeshRenderer.Get(), Side::Friend);
    }
}

void FriendMeshSet::SetEnemyStatus(Side side) { SetSlot0(_skinnedMeshRenderer.Get(), side); }
