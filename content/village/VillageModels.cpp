/*
 * Builds the village's placeholder looks as engine templates, each a name plus a function that
 * fills a given root object. The template functions hand their work to Mesh and Label, which
 * create one child object each, and Mesh takes its materials from a cache shared by the whole
 * program. WithVillageParts wraps each shared building template so that AddVillageParts runs after
 * the original build. Levels passed in count from zero, while the labels that show a level print
 * it plus one.
 */
#include "content/tutorial/TutorialIds.h"
#include "content/village/VillageModels.h"

#include <map>
#include <string>

#include "engine/math/Color32.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "foundation/assets/Layers.h"
#include "village/BuildingProcessing.h"

namespace content::village {
namespace {

// Turns a label to the camera after the camera has moved.
class FaceCamera : public engine::Component {
protected:
    void LateUpdate() override {
        // Copying the camera's rotation, rather than aiming at its position, keeps every label
        // parallel to the screen. Without a main camera the label keeps the rotation it has.
        if (const engine::Camera* camera = engine::Camera::main()) transform().SetRotation(camera->transform().rotation());
    }
};

std::shared_ptr<engine::Material> SharedMaterial(const std::string& name, const engine::Color& colour) {
    // Keyed by name and colour, so every model of a kind draws with one material.
    static std::map<std::pair<std::string, unsigned>, std::shared_ptr<engine::Material>> materials;
    const engine::Color32 c(colour);
    // One byte per channel, red highest: opaque white becomes 0xFFFFFFFF. Colours that round to
    // the same four bytes share an entry, and the material keeps the colour of the first request.
    const unsigned key = static_cast<unsigned>(c.r) << 24 | static_cast<unsigned>(c.g) << 16 | static_cast<unsigned>(c.b) << 8 | c.a;
    auto& slot = materials[{name, key}];
    if (!slot) slot = std::make_shared<engine::Material>(name, colour);
    return slot;
}

engine::Color UnitColour(UnitType type) {
    if (type == UnitType::FireTitan) return {0.95f, 0.35f, 0.1f};
    // A type whose value is 0 gives {0.3, 0.75, 0.85}. As the fraction grows, red rises while
    // green and blue fall: at 0.5 the colour is {0.6, 0.55, 0.6}.
    const float t = static_cast<float>(static_cast<int>(type)) / static_cast<float>(EnumCount<UnitType>());
    return {0.3f + 0.6f * t, 0.75f - 0.4f * t, 0.85f - 0.5f * t};
}

// Stones grey, barricades and logs brown, ruins and towers sandstone, the rest green.
engine::Color PropColour(PropType type) {
    const std::string name(EnumName(type));
    // rfind with position 0 can match only at the start, so it tests a prefix. The first match
    // wins: a name that starts with Stone stays grey even if it contains Broken.
    if (name.rfind("Stone", 0) == 0) return {0.55f, 0.55f, 0.58f};
    if (name.rfind("Barricade", 0) == 0 || name == "Log" || name == "Stump" || name.rfind("Ship", 0) == 0) return {0.5f, 0.33f, 0.18f};
    if (name.rfind("Tower", 0) == 0 || name.find("Broken") != std::string::npos || name == "Hovel") return {0.8f, 0.7f, 0.5f};
    return {0.3f, 0.55f, 0.3f};
}

// An arrow of four boxes pointing at the centre from each side, `reach` units out.
void Arrows(engine::GameObject& root, float reachX, float reachZ) {
    const engine::Color yellow(1.0f, 0.85f, 0.1f);
    const struct {
        float x, z;
    } sides[] = {{reachX, 0}, {-reachX, 0}, {0, reachZ}, {0, -reachZ}};
    // Each box is longer along the axis it lies on: with a reach of 3 the box on +x is 1.2 long in
    // x and 0.5 wide in z, spanning 2.4 to 3.6.
    for (const auto& s : sides)
        Mesh("Arrow", root.transform(), engine::PrimitiveMesh::Box, engine::Vector3(s.x, 0.3f, s.z),
             engine::Vector3(s.x != 0 ? 1.2f : 0.5f, 0.25f, s.z != 0 ? 1.2f : 0.5f), yellow);
}

}  // namespace

engine::GameObject& Mesh(const char* name, engine::Transform& parent, engine::PrimitiveMesh mesh, const engine::Vector3& localPosition,
                         const engine::Vector3& localScale, const engine::Color& colour) {
    engine::GameObject& go = engine::GameObject::Create(name, parent);
    go.transform().SetLocalPosition(localPosition);
    go.transform().SetLocalScale(localScale);
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.sharedMaterial = SharedMaterial(name, colour);
    return go;
}

engine::GameObject& Label(engine::Transform& parent, const std::string& text, float height, const engine::Color& colour) {
    engine::GameObject& go = engine::GameObject::Create("Label", parent);
    go.transform().SetLocalPosition(engine::Vector3(0.0f, height, 0.0f));
    auto& label = go.AddComponent<engine::TextMesh>();
    label.text = text;
    label.color = colour;
    label.characterSize = 0.6f;
    // Anchored at its lower centre, the text grows upwards, so callers pass the height of its
    // bottom edge, such as 3.3 above a box 3 high.
    label.anchor = engine::TextAnchor::LowerCenter;
    go.AddComponent<FaceCamera>();
    return go;
}

// Call it after the building's own parts are on root, since the size of the pick box comes from
// the BoxCollider found there. Without one it uses a box of 4 by 3 by 4 that stands on y = 0.
void AddVillageParts(engine::GameObject& root, BuildingType type, int level) {
    tutorial::MarkBuilding(root, "village", type);
    // The pick collider matches the battle's box; the tap pick reads the hit object's position,
    // so it sits at the root's origin.
    engine::Vector3 size(4.0f, 3.0f, 4.0f), centre(0.0f, 1.5f, 0.0f);
    if (const auto* box = root.GetComponent<engine::BoxCollider>()) {
        size = box->size;
        centre = box->center;
    }
    // The pick box gets a child of its own because a layer belongs to a whole object: the root
    // keeps its own layer and collider.
    engine::GameObject& pick = engine::GameObject::Create("VillagePick", root.transform());
    pick.SetLayer(Layers::VillageBuildingsNumber);
    auto& collider = pick.AddComponent<engine::BoxCollider>();
    collider.size = size;
    collider.center = centre;
    if (type != BuildingType::Wall)
        Label(root.transform(), std::string(EnumName(type)) + " " + std::to_string(level + 1), size.y + 0.3f, engine::Color::white());
    if (type == BuildingType::Treasury || type == BuildingType::Workshop) {
        auto& processing = root.AddComponent<BuildingProcessing>();
        processing.typeProcessing = type == BuildingType::Treasury ? TypeProcessing::ToCoins : TypeProcessing::ToBoards;
        processing.resourcesCountForMarker = 10;
    }
}

std::shared_ptr<BuildingsInfo> WithVillageParts(const BuildingsInfo& shared) {
    std::vector<BuildingInfo> list;
    for (BuildingType type : EnumValues<BuildingType>()) {
        BuildingInfo info{type, {}};
        for (int level = 0; level < shared.GetLevelsCount(type); ++level) {
            // The copy is captured by value, so the wrapper does not need shared to stay alive. If
            // the inner template is empty, its build is skipped and the root still gets the
            // village's parts.
            engine::Template inner = shared.GetTemplate(type, level);
            info.templates.push_back(engine::Template{inner.name, [inner, type, level](engine::GameObject& root) {
                                                          if (inner) inner.build(root);
                                                          AddVillageParts(root, type, level);
                                                      }});
        }
        list.push_back(std::move(info));
    }
    return std::make_shared<BuildingsInfo>(std::move(list));
}

engine::Template UnitModel(UnitType type) {
    return engine::Template{"Village" + std::string(EnumName(type)), [type](engine::GameObject& root) {
                                const bool titan = type == UnitType::FireTitan;
                                const float height = titan ? 2.4f : 1.0f;
                                Mesh("Body", root.transform(), engine::PrimitiveMesh::Capsule,
                                     engine::Vector3(0.0f, height * 0.5f, 0.0f), engine::Vector3(height * 0.4f, height * 0.5f, height * 0.4f),
                                     UnitColour(type));
                                if (titan) Label(root.transform(), "FireTitan", height + 0.2f, engine::Color(1.0f, 0.6f, 0.2f));
                            }};
}

engine::Template PropModel(PropType type) {
    return engine::Template{"Prop" + std::string(EnumName(type)), [type](engine::GameObject& root) {
                                const std::string name(EnumName(type));
                                // The shape is chosen by name: a tall prop is centred at 1.5 with
                                // its label at 3.3, a low one at 0.5 with its label at 1.3.
                                const bool tall = name.rfind("Tower", 0) == 0 || name == "Troll" || name == "Altar";
                                const engine::Vector3 scale = tall ? engine::Vector3(1.5f, 3.0f, 1.5f) : engine::Vector3(2.5f, 1.0f, 1.5f);
                                Mesh("Body", root.transform(), tall ? engine::PrimitiveMesh::Cylinder : engine::PrimitiveMesh::Box,
                                     engine::Vector3(0.0f, scale.y * 0.5f, 0.0f), scale, PropColour(type));
                                Label(root.transform(), name, scale.y + 0.3f, engine::Color(0.9f, 0.9f, 0.8f));
                            }};
}

engine::Template ShipModel(int level) {
    return engine::Template{"Ship" + std::to_string(level), [level](engine::GameObject& root) {
                                const float length = 4.0f + static_cast<float>(level);
                                Mesh("Hull", root.transform(), engine::PrimitiveMesh::Box, engine::Vector3(0.0f, 0.4f, 0.0f),
                                     engine::Vector3(1.6f, 0.8f, length), engine::Color(0.45f, 0.3f, 0.15f));
                                Label(root.transform(), "Ship " + std::to_string(level + 1), 1.2f, engine::Color::white());
                            }};
}

engine::Template BuildingArrows() {
    return engine::Template{"BuildingArrows", [](engine::GameObject& root) { Arrows(root, 3.0f, 3.0f); }};
}

engine::Template WallArrows() {
    // Along the wall's length (its local x) and across it.
    return engine::Template{"WallArrows", [](engine::GameObject& root) { Arrows(root, 3.4f, 1.2f); }};
}

engine::GameObject& BuildingGrid(engine::Transform* parent) {
    engine::GameObject& grid = parent ? engine::GameObject::Create("BuildingGrid", *parent) : engine::GameObject::Create("BuildingGrid");
    const engine::Color line(1.0f, 1.0f, 1.0f, 0.6f);
    // Cells -3..2 are centred on multiples of 5, so their edges lie at -17.5 .. 12.5.
    for (int i = 0; i <= 6; ++i) {
        // The same coordinate serves as x for a line along z and as z for a line along x. Each
        // line is 30 long and centred on -2.5, so it spans -17.5 to 12.5 and ends at the outermost
        // lines.
        const float at = -17.5f + 5.0f * static_cast<float>(i);
        Mesh("GridLine", grid.transform(), engine::PrimitiveMesh::Box, engine::Vector3(at, 0.02f, -2.5f),
             engine::Vector3(0.08f, 0.02f, 30.0f), line);
        Mesh("GridLine", grid.transform(), engine::PrimitiveMesh::Box, engine::Vector3(-2.5f, 0.02f, at),
             engine::Vector3(30.0f, 0.02f, 0.08f), line);
    }
    return grid;
}

}  // namespace content::village
