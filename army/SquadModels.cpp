/*
 * Assembles a squad from its config: the level gives the unit count, the count gives the formation
 * offsets, and a copy of the village model is placed at each offset under one root. For ordinary
 * units the root is a dressed pedestal copy, for titans an empty object. Missing configs, models,
 * children or assets are skipped, so a squad may come out partly dressed or without models. The
 * pedestal is addressed by child index, which ties this code to the order of children in its
 * template.
 */
#include "army/SquadModels.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "foundation/assets/RarityToColor.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/config/Configs.h"
#include "foundation/config/UnitTypeExtensions.h"
#include "foundation/helpers/UnitsSquadFormation.h"
#include "village/VillageUnits.h"

namespace SquadModels {
namespace {

// Gives null past the last child, so a pedestal with fewer children is dressed as far as it goes.
// The index must not be negative.
engine::GameObject* Child(engine::GameObject& parent, int index) {
    engine::Transform& t = parent.transform();
    return index < t.childCount() ? &t.GetChild(index)->gameObject() : nullptr;
}

}  // namespace

// A unit without a config is looked up as size 0, so it follows the same path as a size that has
// no formation.
std::vector<engine::Vector3> Formation(const UnitAndLevel& squad) {
    const auto config = Configs::Instance().GetUnitOrTitan(squad.unitType, squad.level);
    return UnitsSquadFormation::GetFormation(config ? config->GetCount(squad.level) : 0);
}

engine::GameObject& Build(const UnitAndLevel& squad, const engine::Template& pedestal, const engine::Vector3& position,
                          engine::Transform* parent) {
    // Must stay ahead of the creation below: if it threw later, a half-built root would be left in
    // the scene.
    const std::vector<engine::Vector3> formation = Formation(squad);
    const bool titan = UnitTypeExtensions::IsTitan(squad.unitType);
    engine::GameObject* root = nullptr;
    if (titan) {
        root = parent ? &engine::GameObject::Create("Titan", *parent) : &engine::GameObject::Create("Titan");
        root->transform().SetPositionAndRotation(position, engine::Quaternion::identity());
    } else {
        root = &engine::Instantiate(pedestal, position, engine::Quaternion::identity(), parent);
        // Dressed before the units are added, while the root holds just the template's own
        // children and the indices 0, 2 and 3 mean what DressPedestal expects.
        DressPedestal(*root, squad);
    }
    const auto units = Scriptables::GetScriptable<VillageUnits>();
    const auto model = units ? units->GetUnitInfo(squad.unitType) : std::nullopt;
    // Without a village model the caller still gets a valid root, with no units on it.
    if (!model) return *root;
    for (const engine::Vector3& offset : formation) {
        engine::GameObject& unit = engine::Instantiate(model->Template(), &root->transform());
        // The offsets are local to the root, so the formation moves, turns and scales with it.
        unit.transform().SetLocalPosition(offset);
    }
    return *root;
}

// Can also be called again on an existing pedestal to show another squad, since it overwrites
// values and adds no objects. Without a config nothing is touched, and each part is otherwise
// handled on its own, so one missing component does not stop the others.
void DressPedestal(engine::GameObject& pedestal, const UnitAndLevel& squad) {
    const auto config = Configs::Instance().GetUnitOrTitan(squad.unitType, squad.level);
    if (!config) return;
    if (engine::GameObject* mesh = Child(pedestal, 0))
        if (auto* renderer = mesh->GetComponent<engine::MeshRenderer>())
            if (const auto colours = Scriptables::GetScriptable<RarityToColor>())
                renderer->material()->SetColor(PedestalColorProperty, colours->GetColorForRarity(config->GetRarity()));
    // The label counts levels from one, as the cards do: level 0 reads "1". Child 1 is left as the
    // template has it.
    if (engine::GameObject* label = Child(pedestal, 2))
        if (auto* text = label->GetComponent<engine::TextMesh>()) text->text = std::to_string(squad.level + 1);
    if (engine::GameObject* sign = Child(pedestal, 3))
        if (auto* sprite = sign->GetComponent<engine::SpriteRenderer>())
            if (const auto sprites = Scriptables::GetScriptable<SpriteList>())
                sprite->sprite = Drawable(sprites->FindUnitElementSprite(config->GetDamageType()));
}

// A layer belongs to a single object and is not inherited, hence the walk through the whole tree.
// Children added afterwards need another call.
void SetLayerRecursively(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    engine::Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) SetLayerRecursively(t.GetChild(i)->gameObject(), layer);
}

}  // namespace SquadModels
