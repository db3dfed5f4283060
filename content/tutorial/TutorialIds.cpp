/*
 * Gives objects the ids by which lessons find them, each time by adding a filler, which supplies
 * the text, and an IdMarker, which carries it. The functions differ in where the text comes from:
 * a string fixed at the call, a filler the caller already has, or a rule formatted anew on each
 * query. A building model also gets an arrow to go with its fixed id.
 */
#include "content/tutorial/TutorialIds.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "foundation/tutorial/AbstractIdFiller.h"
#include "foundation/tutorial/RuleIdFiller.h"
#include "tutorial/highlights/AnimatedTH.h"
#include "tutorial/highlights/IdMarker.h"
#include "village/ResourcesMarker.h"

namespace content::tutorial {
namespace {

engine::Template ArrowTemplate() {
    return engine::Template{"TutorialArrow", [](engine::GameObject& root) {
                                auto& renderer = root.AddComponent<engine::MeshRenderer>();
                                renderer.mesh = engine::PrimitiveMesh::Capsule;
                                renderer.SetMaterial(std::make_shared<engine::Material>("TutorialArrow", engine::Color(1.0f, 0.84f, 0.2f, 1.0f)));
                                root.transform().SetLocalScale(engine::Vector3(1.5f, 3.0f, 1.5f));
                            }};
}

// The marker's resource changes with what it collects, so the id is read from it each time.
class CollectIdFiller : public UI::Highlights::RuleIdFiller {
public:
    engine::Ref<ResourcesMarker> marker;
    std::optional<std::string> GetId() const override {
        // The marker may be destroyed before the filler is asked; there is then no id, not a stale
        // one.
        if (!marker) return std::nullopt;
        // With CollectRule and a type named Boards this gives "village.collect.Boards". The rule
        // is a runtime string, so fmt checks it only here and throws if it is malformed.
        return fmt::format(fmt::runtime(_rule), EnumName(marker->Type()));
    }
};

}  // namespace

void MarkCollect(ResourcesMarker& marker) {
    auto& filler = marker.gameObject().AddComponent<CollectIdFiller>();
    filler._rule = CollectRule;
    filler.marker = &marker;
    marker.gameObject().AddComponent<UI::Highlights::IdMarker>()._idFiller = &filler;
}

void MarkId(engine::GameObject& object, const std::string& id) {
    object.AddComponent<UI::Highlights::StaticIdFiller>()._id = id;
    object.AddComponent<UI::Highlights::IdMarker>();
}

void MarkRule(engine::Component& filler) {
    auto& marker = filler.gameObject().AddComponent<UI::Highlights::IdMarker>();
    // The filler arrives as a plain component, so the cast finds its id interface. If it has none,
    // the marker is still added, but its filler field is left alone.
    if (auto* own = dynamic_cast<UI::Highlights::AbstractIdFiller*>(&filler)) marker._idFiller = own;
}

void MarkBuilding(engine::GameObject& model, const std::string& scene, BuildingType type) {
    // The scene "village" and the type Barracks give "village.building.Barracks". The enum's name
    // is part of the id, so renaming a value breaks the lessons that use it.
    MarkId(model, scene + ".building." + std::string(EnumName(type)));
    auto& arrow = model.AddComponent<Tutorial::AnimatedTH>();
    arrow._arrowTemplate = ArrowTemplate();
}

}  // namespace content::tutorial
