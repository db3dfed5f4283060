// The decorations of battle islands: a coloured block per prop type, on the obstacle layer with
// its footprint, sized after what it stands for.
#include <string>
#include <vector>

#include "battle/units/SKVGraphUpdater.h"
#include "battle/units/SKVTags.h"
#include "content/campaign/CampaignContent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "foundation/assets/Layers.h"

namespace content {
namespace {

// One size serves both the collider and the visible block, so what is seen and what blocks cannot
// drift apart.
struct Look {
    engine::Vector3 size;
    engine::Color colour;
};

constexpr engine::Color Stone{0.5f, 0.5f, 0.52f};
constexpr engine::Color Wood{0.55f, 0.38f, 0.2f};
constexpr engine::Color Ruin{0.4f, 0.33f, 0.28f};

// Types that share a case look alike but for their material's name. A prop type added without a
// case of its own falls to the default and becomes a barricade.
Look LookOf(PropType type) {
    switch (type) {
        case PropType::StoneBig: return {{3.0f, 2.0f, 3.0f}, Stone};
        case PropType::StoneMid: return {{2.2f, 1.4f, 2.2f}, Stone};
        case PropType::StoneSmall: return {{1.4f, 0.8f, 1.4f}, Stone};
        case PropType::TowerBig: return {{2.4f, 5.0f, 2.4f}, Stone};
        case PropType::TowerSmall: return {{1.8f, 3.5f, 1.8f}, Stone};
        case PropType::Troll: return {{2.0f, 3.0f, 2.0f}, {0.35f, 0.5f, 0.3f}};
        case PropType::Altar: return {{2.0f, 1.2f, 2.0f}, {0.75f, 0.7f, 0.6f}};
        case PropType::ShipFront:
        case PropType::ShipSide: return {{4.0f, 1.6f, 2.0f}, Wood};
        case PropType::Hovel: return {{3.0f, 2.2f, 3.0f}, Wood};
        case PropType::THBroken:
        case PropType::TreasureBroken: return {{3.2f, 1.0f, 3.2f}, Ruin};
        case PropType::Log:
        case PropType::Stump: return {{1.6f, 0.7f, 1.0f}, Wood};
        default: return {{3.0f, 1.2f, 0.8f}, Wood};  // the barricades
    }
}

void BuildProp(engine::GameObject& root, PropType type) {
    const Look look = LookOf(type);
    root.SetLayer(Layers::ObstacleNumber);
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.size = look.size;
    // Raised by half the height so the block rests on the root's origin: a big tower, 5 high, has
    // its centre at 2.5.
    box.center = {0.0f, look.size.y * 0.5f, 0.0f};
    auto& model = engine::GameObject::Create("Model", root.transform());
    // The child is created after the root got its layer, so it is given the same one explicitly.
    model.SetLayer(root.layer());
    model.transform().SetLocalPosition(box.center);
    // The collider's size is used directly as scale, which fits a box mesh with sides of 1.
    model.transform().SetLocalScale(look.size);
    auto& renderer = model.AddComponent<engine::MeshRenderer>();
    renderer.mesh = engine::PrimitiveMesh::Box;
    renderer.sharedMaterial = std::make_shared<engine::Material>(std::string(EnumName(type)), look.colour);
    root.AddComponent<SKVGraphUpdater>().appliedTag = static_cast<unsigned>(SKVTags::Obstacles);
}

}  // namespace

// Templates stand in enum order and carry their type just in their name and place, so leaving one
// out would shift those after it.
std::shared_ptr<BattleProps> MakeBattleProps() {
    std::vector<engine::Template> props;
    for (PropType type : EnumValues<PropType>())
        props.push_back(engine::Template{"Prop" + std::string(EnumName(type)),
                                         [type](engine::GameObject& root) { BuildProp(root, type); }});
    return std::make_shared<BattleProps>(std::move(props));
}

}  // namespace content
