/*
 * Builds two developer scenes by creating objects, adding components and writing their public
 * fields. The sandbox sets test tools on the battle's own ground, while the viewer gets its own
 * camera, light and canvas around one SelectTemplate component. The canvas controls are built
 * after that component, because their listeners hold an engine::Ref to it and test the Ref before
 * each call. An event that arrives once the component is gone therefore does nothing.
 */
#include "content/tools/DebugScenes.h"

#include <functional>
#include <string>

#include "content/UIBuild.h"
#include "content/battle/BattleArt.h"
#include "content/battle/BattleSandbox.h"
#include "content/village/VillageModels.h"
#include "content/village/VillageUI.h"
#include "engine/pathfinding/AIPath.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"
#include "foundation/assets/BuildingsInfo.h"
#include "foundation/assets/EntitiesInfo.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/Tags.h"
#include "tools/debug/DebugAids.h"
#include "tools/debug/LoadTestEnemyBase.h"
#include "tools/debug/NewAIDebug.h"
#include "tools/debug/SelectTemplate.h"

namespace content::tools {
namespace {

namespace vui = content::village::ui;
using engine::Vector3;

// Callers write the Owner type out, as in OnClick<SelectTemplate>, because a lambda cannot be
// matched against std::function<void(Owner&)> during template deduction.
template <class Owner>
void OnClick(engine::Button& button, Owner& owner, std::function<void(Owner&)> call) {
    engine::Ref<Owner> ref(owner);
    button.onClick.AddPersistentListener([ref, call] {
        if (Owner* o = ref.Get()) call(*o);
    });
}

// The Toggle sits on the 300 by 80 row while its target graphic is the 64 unit box inside it. The
// returned reference lets the caller store the toggle and add its own listener.
engine::Toggle& Switch(const std::string& name, engine::Transform& parent, engine::Vector2 anchor, const std::string& text) {
    engine::GameObject& row = vui::Rect(name, parent, anchor, {300, 80});
    engine::GameObject& box = vui::Rect("Box", row.transform(), {0.0f, 0.5f}, {64, 64}, {40, 0});
    vui::Image(box, vui::Wood);
    auto& toggle = row.AddComponent<engine::Toggle>();
    toggle.targetGraphic = box.GetComponent<engine::Image>();
    toggle.graphic = &vui::Image(vui::Rect("On", box.transform(), {0.5f, 0.5f}, {44, 44}), vui::Leaf, false);
    vui::Text(vui::Rect("Label", row.transform(), {1.0f, 0.5f}, {210, 70}, {0, 0}, {1.0f, 0.5f}), text, 34, vui::Parchment);
    return toggle;
}

}  // namespace

void BuildDebugSandbox() {
    content::ui::EventSystem();
    // The battle's graphs, ground, camera, light, registry and effect pool.
    battle::BuildSandboxGround();
    engine::GameObject& base = engine::GameObject::Create("TestEnemyBase");
    auto& loader = base.AddComponent<GameCore::LoadTestEnemyBase>();
    loader.gridSize = 5;
    loader.cellSize = 5.0f;
    // Without the buildings asset the loader is still created, but its two templates keep their
    // defaults. Both are asked for with index 0.
    if (auto buildings = Scriptables::GetScriptable<BuildingsInfo>()) {
        loader.townHallTemplate = buildings->GetTemplate(BuildingType::TownHall, 0);
        loader.wallTemplate = buildings->GetTemplate(BuildingType::Wall, 0);
    }
    engine::GameObject::Create("TestScanner").AddComponent<TestScanner>();
    auto& dropper = engine::GameObject::Create("NewAIDebug").AddComponent<NewAIDebug>();
    dropper.count = 3;
    dropper.unitType = UnitType::Pirate;
    engine::GameObject& agent = engine::GameObject::Create("PathGuider");
    // The agent's own position stays at ground height, y = 0; only the child capsule is raised by
    // one unit, so path finding works with a point on the ground.
    agent.transform().SetPosition(Vector3(-12.0f, 0.0f, -12.0f));
    village::Mesh("Body", agent.transform(), engine::PrimitiveMesh::Capsule, Vector3(0, 1, 0), Vector3(1, 1, 1), vui::Sky);
    agent.AddComponent<engine::AIPath>();
    agent.AddComponent<PathGuider>();
    engine::GameObject::Create("TimeController").AddComponent<TimeController>();
    engine::GameObject::Create("ObstacleDebugStuff").AddComponent<ObstacleDebugStuff>();
}

void BuildUnitViewer() {
    content::ui::EventSystem();
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag(Tags::MainCamera);
    camera.transform().SetPosition(Vector3(0.0f, 3.0f, -7.0f));
    // Comes after SetPosition because the direction is worked out from where the camera stands:
    // from height 3 to height 1 over 7 units, about 16 degrees downwards.
    camera.transform().LookAt(Vector3(0.0f, 1.0f, 0.0f));
    camera.AddComponent<engine::Camera>().backgroundColor = engine::Color(0.3f, 0.3f, 0.35f);
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.transform().SetEulerAngles(Vector3(50.0f, 30.0f, 0.0f));
    sun.AddComponent<engine::Light>();

    engine::GameObject& stage = engine::GameObject::Create("Stage");
    auto& viewer = stage.AddComponent<SelectTemplate>();
    // Each template is stored with its dictionary key as its name. Without the units asset the
    // list stays empty and the rest of the viewer is still built.
    if (auto units = Scriptables::GetScriptable<EntitiesInfo>())
        for (const UnitInfo& info : units->GetUnitsInfo()) viewer.templates.push_back({info.DictionaryKey(), info.Template()});
    for (auto kind : {battle::UnitKind::Melee, battle::UnitKind::Area, battle::UnitKind::Ranged, battle::UnitKind::DoubleRanged})
        viewer.animators.push_back(battle::UnitController(kind));

    engine::GameObject& canvasObject = content::ui::Canvas("ViewerCanvas");
    engine::Transform& canvas = canvasObject.transform();
    engine::GameObject& list = vui::Rect("Units", canvas, {0.5f, 1.0f}, {600, 100}, {0, -80});
    vui::Image(list, vui::Parchment);
    auto& dropdown = list.AddComponent<engine::Dropdown>();
    dropdown.captionText = &vui::Text(vui::Stretch("Label", list.transform()), "", 44);
    viewer.dropdown = &dropdown;
    // The chosen index is dropped because SetTemplate takes no argument; the viewer was given the
    // dropdown just above and can read the choice from it.
    dropdown.onValueChanged.AddPersistentListener([ref = engine::Ref<SelectTemplate>(viewer)](int) {
        if (ref) ref->SetTemplate();
    });
    viewer.enemyToggle = &Switch("Enemy", canvas, {0.25f, 0.22f}, "Enemy");
    viewer.walkToggle = &Switch("Walk", canvas, {0.75f, 0.22f}, "Walk");
    // The new state is dropped here as well: the viewer holds both toggles, so they stay the one
    // place where the state is kept.
    viewer.enemyToggle->onValueChanged.AddPersistentListener([ref = engine::Ref<SelectTemplate>(viewer)](bool) {
        if (ref) ref->SwitchEnemy();
    });
    viewer.walkToggle->onValueChanged.AddPersistentListener([ref = engine::Ref<SelectTemplate>(viewer)](bool) {
        if (ref) ref->SelectAnim();
    });
    viewer.label = &vui::Text(vui::Rect("Animator", canvas, {0.5f, 0.3f}, {900, 70}), "", 36, engine::Color::white());
    // One row per button: object name, horizontal anchor as a fraction of the canvas width,
    // caption and the method to call. The anchors are 0.24 apart, so buttons 230 wide stay clear
    // of each other while the canvas is wider than 230 / 0.24, about 958 units.
    const struct {
        const char* name;
        float x;
        const char* text;
        void (SelectTemplate::*call)();
    } buttons[] = {{"Previous", 0.14f, "<", &SelectTemplate::PreviousTemplate},
                   {"Attack", 0.38f, "Attack", &SelectTemplate::AttackAnim},
                   {"NextAnimator", 0.62f, "Animator", &SelectTemplate::NextAnimator},
                   {"Next", 0.86f, ">", &SelectTemplate::NextTemplate}};
    for (const auto& b : buttons) {
        engine::Button& button = vui::Button(b.name, canvas, {b.x, 0.1f}, {230, 110}, {}, vui::Wood, b.text, 40);
        // The method pointer is copied into the lambda, since b refers to a local table that is
        // gone by the time a click comes.
        OnClick<SelectTemplate>(button, viewer, [call = b.call](SelectTemplate& v) { (v.*call)(); });
    }
}

}  // namespace content::tools
