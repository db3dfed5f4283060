/*
 * Builds the village screen in code: the island, camera and light in the world, and under the
 * given UI parent a touch surface, world overlays, buttons and menus. BuildVillageScreen creates
 * the controller and the menu manager first; the window builders then make one window each, fill
 * in its component's fields and bind buttons to calls on the manager, the controller or the window
 * itself. The local Screen struct carries pointers from one builder to the next, so their order
 * matters. Later UseArmy finds the finished screen's objects by name and swaps two placeholder
 * windows for the army's lists.
 */
#include "content/tutorial/TutorialIds.h"
#include "content/village/VillageScreen.h"

#include <functional>
#include <string>

#include "army/CardCollectionController.h"
#include "army/ShipInfo.h"
#include "army/UIUnitPanel.h"
#include "army/SpriteBaker.h"
#include "army/UnitCollectionController.h"
#include "content/village/VillageModels.h"
#include "content/village/VillageTemplates.h"
#include "content/village/VillageUI.h"
#include "engine/platform/PlaceholderArt.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIMaterials.h"
#include "foundation/assets/Layers.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/camera/CameraController.h"
#include "foundation/config/TitanStorage.h"
#include "foundation/input/KostilReceiver.h"
#include "shop/UIExchangeResource.h"
#include "ui/UIConfirmMenu.h"
#include "village/BuilderController.h"
#include "village/CollectResourcesMarkerSpawn.h"
#include "village/ResourcesCollectionEffect.h"
#include "village/ResourcesMarker.h"
#include "village/SpawnProgressBar.h"
#include "village/StoreController.h"
#include "village/Temples.h"
#include "village/VillageController.h"
#include "village/ui/TempleMenu.h"
#include "village/ui/UIBuildingInfo.h"
#include "village/ui/UIBuildingParameters.h"
#include "village/ui/UIBuildingRequirements.h"
#include "village/ui/UIParameterSpawner.h"
#include "village/ui/UISelectedBuilding.h"
#include "village/ui/UIUnitInfo.h"
#include "village/ui/UIUnitParameters.h"
#include "village/ui/UIUpgradeBuilding.h"
#include "village/ui/UIVillageManager.h"

namespace content::village {
namespace {

using engine::Vector2;
using engine::Vector3;
using UI::UIVillage::UIVillageManager;

constexpr engine::Color SeaBlue{0.12f, 0.42f, 0.62f, 1.0f};
constexpr engine::Color SandColour{0.9f, 0.8f, 0.55f, 1.0f};
constexpr engine::Color SkyColour{0.55f, 0.75f, 0.9f, 1.0f};
constexpr engine::Color Dim{0.0f, 0.0f, 0.0f, 0.55f};
// The bottom of the screen belongs to the home screens' bar (and, until the card screens come,
// the row of chest buttons).
constexpr float BottomReserve = 190.0f;

// A listener tied to its owner, as an editor's persistent binding is.
template <class Owner>
void OnClick(engine::Button& button, Owner& owner, std::function<void(Owner&)> call) {
    // The listener captures a Ref and a copy of the call, not the owner itself. It asks the Ref
    // again at each click, so a click does nothing once the Ref gives null. Callers name Owner
    // explicitly, because it cannot be deduced from a lambda passed as a std::function.
    engine::Ref<Owner> ref(owner);
    button.onClick.AddPersistentListener([ref, call] {
        if (Owner* o = ref.Get()) call(*o);
    });
}

void World(engine::Transform& root) {
    // The sea's top lies at -0.5, exactly where the island's underside begins, and the island's
    // top lies at 0, just below the grid lines. The island spans -21.5 to 16.5, which is 4 beyond
    // the grid on each side.
    Mesh("Sea", root, engine::PrimitiveMesh::Box, Vector3(-2.5f, -0.6f, -2.5f), Vector3(400.0f, 0.2f, 400.0f), SeaBlue);
    // The island reaches a little past the grid (-17.5 .. 12.5) on every side.
    Mesh("Island", root, engine::PrimitiveMesh::Box, Vector3(-2.5f, -0.25f, -2.5f), Vector3(38.0f, 0.5f, 38.0f), SandColour);
}

// Makes three nested objects: the pivot, the rig with the controller, and Shake with the actual
// camera. An offset given to Shake therefore moves the picture without disturbing the rig's own
// position. The rig is what the caller gets back.
engine::GameObject& Camera() {
    engine::GameObject& pivot = engine::GameObject::Create("VillageCameraPivot");
    engine::GameObject& rig = engine::GameObject::Create("VillageCamera", pivot.transform());
    rig.transform().SetRotation(engine::Quaternion::Euler(50.0f, 0.0f, 0.0f));
    engine::GameObject& shake = engine::GameObject::Create("Shake", rig.transform());
    // The rig stays inactive until the controller, the starting position and the camera are all in
    // place, so that activating it at the end finds them complete.
    rig.SetActive(false);
    auto& controller = rig.AddComponent<Quenth::CameraController>();
    // Interpolates between the two zoom distances: a targetZoom of 0 gives the minimum, 1 the
    // maximum and 0.5 the middle. Backing off from the target along the view direction keeps the
    // target in the centre of the view, so the rotation has to be set first.
    const float distance = controller.minimalZoomTargetDistance +
                           controller.targetZoom * (controller.maximalZoomTargetDistance - controller.minimalZoomTargetDistance);
    rig.transform().SetPosition(controller.target - rig.transform().forward() * distance);
    shake.SetTag("MainCamera");
    auto& camera = shake.AddComponent<engine::Camera>();
    // The shelves and the portrait studio are seen only by their own cameras.
    camera.cullingMask = ~(Layers::ShelvesMask | Layers::PortraitsMask);
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = SkyColour;
    camera.fieldOfView = 60.0f;
    rig.SetActive(true);

    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.transform().SetRotation(engine::Quaternion::Euler(55.0f, -30.0f, 0.0f));
    sun.AddComponent<engine::Light>().intensity = 1.0f;
    return rig;
}

// A panel of the menus with a title line and, when asked, a close button at its top right.
engine::GameObject& Panel(const std::string& name, engine::Transform& parent, Vector2 anchor, Vector2 size, Vector2 offset,
                          const std::string& title, engine::Text** titleLabel = nullptr, Vector2 pivot = {0.5f, 0.5f}) {
    engine::GameObject& panel = ui::Rect(name, parent, anchor, size, offset, pivot);
    ui::Image(panel, ui::Wood);
    // The title is 200 narrower than the panel, which leaves 100 free at each end; the close
    // button, 90 wide and centred 55 in from the corner, fits in that space.
    engine::Text& label = ui::Text(ui::Rect("Title", panel.transform(), {0.5f, 1.0f}, {size.x - 200, 80}, {0, -50}), title, 52,
                                   ui::Parchment);
    if (titleLabel) *titleLabel = &label;
    return panel;
}

engine::Button& CloseButton(engine::GameObject& panel) {
    return ui::Button("Close", panel.transform(), {1.0f, 1.0f}, {90, 90}, {-55, -55}, ui::Rust, "X", 48);
}

// Two row containers, the second beside the first.
UI::UIVillage::UIParameterSpawner& Rows(engine::GameObject& panel, Vector2 anchor) {
    engine::GameObject& rows = ui::Rect("Parameters", panel.transform(), anchor, {900, 220});
    auto& spawner = rows.AddComponent<UI::UIVillage::UIParameterSpawner>();
    for (const char* name : {"First", "Second"}) {
        const bool first = name[0] == 'F';
        // The block is 900 wide: columns of 440 centred at a quarter and three quarters of it span
        // 5 to 445 and 455 to 895, so 10 is left between them.
        engine::GameObject& column = ui::Rect(name, rows.transform(), {first ? 0.25f : 0.75f, 1.0f}, {440, 220}, {0, 0}, {0.5f, 1.0f});
        auto& layout = column.AddComponent<engine::VerticalLayoutGroup>();
        // The group only places its children: with size control and forced expansion off, each row
        // keeps the size its template gave it.
        layout.childControlWidth = layout.childControlHeight = false;
        layout.childForceExpandWidth = layout.childForceExpandHeight = false;
        layout.SetSpacing(8.0f);
        (first ? spawner._firstParent : spawner._secondParent) = column;
    }
    spawner._template = ParameterRowTemplate();
    return spawner;
}

engine::GameObject& CardRow(engine::GameObject& panel, Vector2 cell) {
    engine::GameObject& cards = ui::Rect("Cards", panel.transform(), {0.5f, 0.0f}, {1040, cell.y + 20}, {0, 40}, {0.5f, 0.0f});
    auto& grid = cards.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = cell;
    grid.spacing = {14, 14};
    grid.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    return cards;
}

// Plain pointers to objects of the scene, used only while the screen is being built. A field is
// null until its step has run, so a builder may use only what earlier steps have set.
struct Screen {
    engine::GameObject* root = nullptr;
    engine::GameObject* menus = nullptr;
    VillageController* controller = nullptr;
    UIVillageManager* manager = nullptr;
    StoreController* store = nullptr;
    BuilderController* shop = nullptr;
};

// Needs s.store and both info windows to exist already, because it copies the pointers straight
// into the component. It then records the shop in s for the manager and the Build button.
void BuildShop(Screen& s, UI::UIVillage::UIBuildingInfo& info, UI::UIVillage::UIBuildingInfo& templeInfo) {
    engine::GameObject& panel =
        Panel("BuildingShop", s.menus->transform(), {0.5f, 0.0f}, {1080, 560}, {0, BottomReserve}, "Build", nullptr, {0.5f, 0.0f});
    auto& shop = panel.AddComponent<BuilderController>();
    shop._villageController = s.controller;
    shop._storeController = s.store;
    shop._buildingInfo = &info;
    shop._templeInfo = &templeInfo;
    shop._cardAnchor = &CardRow(panel, {300, 380}).transform();
    OnClick<UIVillageManager>(CloseButton(panel), *s.manager, [](UIVillageManager& m) { m.CloseMenu(); });
    s.shop = &shop;
}

void BuildStore(Screen& s) {
    engine::GameObject& panel =
        Panel("BuildingStore", s.menus->transform(), {0.5f, 0.0f}, {1080, 520}, {0, BottomReserve}, "Store", nullptr, {0.5f, 0.0f});
    auto& store = panel.AddComponent<StoreController>();
    store.villageController = s.controller;
    store._storeCardTemplate = StoreCardTemplate();
    store.cardAnchor = &CardRow(panel, {300, 340}).transform();
    OnClick<UIVillageManager>(CloseButton(panel), *s.manager, [](UIVillageManager& m) { m.CloseMenu(); });
    s.store = &store;
}

UI::UIVillage::UIBuildingInfo& BuildBuildingInfo(Screen& s, const std::string& name, bool temple) {
    engine::Text* title = nullptr;
    engine::GameObject& panel = Panel(name, s.menus->transform(), {0.5f, 0.5f}, {960, 1060}, {0, 60}, "", &title);
    auto& info = panel.AddComponent<UI::UIVillage::UIBuildingInfo>();
    info._memberNameText = title;
    info._memberImage = &ui::Image(ui::Rect("Picture", panel.transform(), {0.5f, 1.0f}, {260, 260}, {0, -250}), engine::Color::white(), false);
    engine::Text& description = ui::Text(ui::Rect("Description", panel.transform(), {0.5f, 1.0f}, {880, 150}, {0, -470}), "", 34, ui::Parchment);
    info._description = &description;
    auto& parameters = Rows(panel, {0.5f, 0.0f});
    engine::UI::Rect(parameters.gameObject()).SetAnchoredPosition({0, 360});
    auto& building = parameters.gameObject().AddComponent<UI::UIVillage::UIBuildingParameters>();
    building._parameterSpawner = &parameters;
    info._buildingParameters = &building;
    if (temple) {
        engine::GameObject& line = ui::Rect("Stamina", panel.transform(), {0.5f, 0.0f}, {880, 70}, {0, 150});
        auto& stamina = line.AddComponent<TempleMenu>();
        stamina.staminaText = &ui::Text(line, "", 40, ui::Parchment);
    }
    // Goes to the window's own method and not to the manager's CloseMenu, so what a close does is
    // up to CloseBuildingInfo. The shop and the manager both hold these windows.
    OnClick<UI::UIVillage::UIBuildingInfo>(CloseButton(panel), info, [](UI::UIVillage::UIBuildingInfo& i) { i.CloseBuildingInfo(); });
    return info;
}

UI::UIVillage::UIUnitInfo& BuildUnitInfo(Screen& s, const std::string& name) {
    engine::Text* title = nullptr;
    engine::GameObject& panel = Panel(name, s.menus->transform(), {0.5f, 0.5f}, {960, 1400}, {0, 60}, "", &title);
    auto& info = panel.AddComponent<UI::UIVillage::UIUnitInfo>();
    info._memberNameText = title;
    info._memberImage = &ui::Image(ui::Rect("Portrait", panel.transform(), {0.5f, 1.0f}, {240, 240}, {0, -230}), engine::Color::white(), false);
    info._description = &ui::Text(ui::Rect("Description", panel.transform(), {0.5f, 1.0f}, {880, 110}, {0, -420}), "", 32, ui::Parchment);
    info._grayscaleMat = engine::UIMaterials::Greyscale();

    engine::GameObject& stats = ui::Rect("Statistics", panel.transform(), {0.5f, 1.0f}, {880, 420}, {0, -700});
    auto& parameters = stats.AddComponent<UI::UIVillage::UIUnitParameters>();
    // Makes one row named after its caption, with the caption in the left 220 and the value in the
    // right 200 of its 420, and returns the value text. The row's name matters, because Distance
    // and Element are looked up by it below.
    const auto statistic = [&stats](const char* label, Vector2 anchor) -> engine::Text& {
        engine::GameObject& row = ui::Rect(label, stats.transform(), anchor, {420, 60});
        ui::Text(ui::Rect("Name", row.transform(), {0.0f, 0.5f}, {220, 60}, {0, 0}, {0, 0.5f}), label, 30, ui::Parchment).alignment =
            engine::TextAnchor::MiddleLeft;
        engine::Text& value = ui::Text(ui::Rect("Value", row.transform(), {1.0f, 0.5f}, {200, 60}, {0, 0}, {1, 0.5f}), "", 32, engine::Color::white());
        value.alignment = engine::TextAnchor::MiddleRight;
        return value;
    };
    parameters._damageText = &statistic("Damage", {0.25f, 0.92f});
    parameters._healthText = &statistic("Health", {0.75f, 0.92f});
    parameters._attackSpeedText = &statistic("Attack speed", {0.25f, 0.76f});
    parameters._speedText = &statistic("Speed", {0.75f, 0.76f});
    parameters._attackTypeText = &statistic("Attack", {0.25f, 0.6f});
    parameters._unitsCountText = &statistic("Units", {0.75f, 0.6f});
    parameters._attackDistanceText = &statistic("Distance", {0.25f, 0.44f});
    // Works only after the Distance row has been made above, and only while its caption stays
    // Distance. The holder is the whole row, so switching it off hides the caption together with
    // the value.
    parameters._attackDistanceHolder = stats.transform().Find("Distance")->gameObject();
    parameters._unitElementText = &statistic("Element", {0.75f, 0.44f});
    parameters._unitElementIcon = &ui::Image(ui::Rect("ElementIcon", stats.transform().Find("Element")->gameObject().transform(),
                                                      {0.5f, 0.5f}, {50, 50}),
                                             engine::Color::white(), false);
    parameters._skillNameText = &statistic("Skill", {0.25f, 0.28f});
    parameters._skillDescriptionText =
        &ui::Text(ui::Rect("SkillDescription", stats.transform(), {0.5f, 0.08f}, {880, 70}), "", 28, ui::Parchment);
    UI::UIVillage::UIUnitParameters::SkillRow* rows[] = {&parameters._firstParameter, &parameters._secondParameter,
                                                          &parameters._thirdParameter, &parameters._fourthParameter};
    for (int i = 0; i < 4; ++i) {
        // Even indices go to the left column and odd ones to the right, two per line: 0 and 1 at
        // height 330, 2 and 3 at 250. With rows 64 high, 16 stays free between the lines.
        engine::GameObject& row = ui::Rect("SkillRow" + std::to_string(i + 1), panel.transform(), {i % 2 ? 0.75f : 0.25f, 0.0f},
                                           {440, 64}, {0, i < 2 ? 330.0f : 250.0f});
        rows[i]->row = row;
        rows[i]->icon = &ui::Image(ui::Rect("Icon", row.transform(), {0.0f, 0.5f}, {56, 56}, {32, 0}), engine::Color::white(), false);
        // Name and value meet exactly: the name runs from 70 to 290 and the value fills the last
        // 150 of the 440, from 290 on. Widening one makes it overlap the other.
        rows[i]->name = &ui::Text(ui::Rect("Name", row.transform(), {0.0f, 0.5f}, {220, 60}, {70, 0}, {0, 0.5f}), "", 28, ui::Parchment);
        rows[i]->value = &ui::Text(ui::Rect("Value", row.transform(), {1.0f, 0.5f}, {150, 60}, {0, 0}, {1, 0.5f}), "", 30, engine::Color::white());
    }
    info._unitParameters = &parameters;
    engine::Button& previous = ui::Button("Previous", panel.transform(), {0.25f, 0.0f}, {300, 110}, {0, 100}, ui::Sky, "< Level");
    engine::Button& next = ui::Button("Next", panel.transform(), {0.75f, 0.0f}, {300, 110}, {0, 100}, ui::Sky, "Level >");
    info._previousButton = &previous;
    info._nextButton = &next;
    info._previousButtonText = &ui::LabelOf(previous);
    info._nextButtonText = &ui::LabelOf(next);
    OnClick<UI::UIVillage::UIUnitInfo>(previous, info, [](UI::UIVillage::UIUnitInfo& i) { i.PreviousLevel(); });
    OnClick<UI::UIVillage::UIUnitInfo>(next, info, [](UI::UIVillage::UIUnitInfo& i) { i.NextLevel(); });
    OnClick<UIVillageManager>(CloseButton(panel), *s.manager, [](UIVillageManager& m) { m.CloseMenu(); });
    return info;
}

// The picture and the parameter rows are placed down from the panel's top edge, while description,
// requirements, price and button are placed up from the bottom. Changing the height of 1160
// therefore changes the gap between the two groups.
UI::UIVillage::UIUpgradeBuilding& BuildUpgrade(Screen& s) {
    engine::Text* title = nullptr;
    engine::GameObject& panel = Panel("UpgradeBuilding", s.menus->transform(), {0.5f, 0.5f}, {960, 1160}, {0, 60}, "", &title);
    auto& upgrade = panel.AddComponent<UI::UIVillage::UIUpgradeBuilding>();
    upgrade._buildingName = title;
    upgrade._buildingImage = &ui::Image(ui::Rect("Picture", panel.transform(), {0.5f, 1.0f}, {260, 260}, {0, -250}), engine::Color::white(), false);
    auto& parameters = Rows(panel, {0.5f, 1.0f});
    engine::UI::Rect(parameters.gameObject()).SetAnchoredPosition({0, -520});
    auto& rows = parameters.gameObject().AddComponent<UI::UIVillage::UIBuildingParameters>();
    rows._parameterSpawner = &parameters;
    upgrade._buildingParameters = &rows;
    upgrade._buildingDescription = &ui::Text(ui::Rect("Description", panel.transform(), {0.5f, 0.0f}, {880, 160}, {0, 400}), "", 34, ui::Parchment);
    engine::GameObject& requirements = ui::Rect("Requirements", panel.transform(), {0.5f, 0.0f}, {880, 220}, {0, 400});
    auto& layout = requirements.AddComponent<engine::HorizontalLayoutGroup>();
    layout.childControlWidth = layout.childControlHeight = false;
    layout.childForceExpandWidth = layout.childForceExpandHeight = false;
    layout.SetSpacing(20.0f);
    layout.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    auto& list = requirements.AddComponent<UI::UIVillage::UIBuildingRequirements>();
    list._requirementTemplate = RequirementTemplate();
    // The level requirement uses the Timer parameter's sprite. Without a registered SpriteList the
    // lookup is skipped and _levelSprite keeps its default.
    if (Scriptables::Has<SpriteList>()) list._levelSprite = Scriptables::GetScriptable<SpriteList>()->FindParameterSprite(Enums::ParameterType::Timer);
    upgrade._requirementsBuilding = &list;
    engine::Button& button = ui::Button("Upgrade", panel.transform(), {0.5f, 0.0f}, {440, 130}, {0, 140}, ui::Leaf, "Upgrade", 46);
    upgrade._upgradeButton = &button;
    upgrade._upgradePriceText = &ui::Text(ui::Rect("Price", panel.transform(), {0.5f, 0.0f}, {440, 60}, {0, 250}), "", 40, ui::Parchment);
    upgrade._grayscaleMat = engine::UIMaterials::Greyscale();
    OnClick<UI::UIVillage::UIUpgradeBuilding>(button, upgrade, [](UI::UIVillage::UIUpgradeBuilding& u) { u.OnUpgradeButtonClick(); });
    OnClick<UIVillageManager>(CloseButton(panel), *s.manager, [](UIVillageManager& m) { m.CloseMenu(); });
    return upgrade;
}

UISelectedBuilding& BuildSelected(Screen& s) {
    engine::Text* title = nullptr;
    // The panel starts 380 above the bottom edge, so it clears the lower buttons, which are 140
    // high and centred at 290 and thus end at 360.
    engine::GameObject& panel =
        Panel("SelectedBuilding", s.menus->transform(), {0.5f, 0.0f}, {1080, 420}, {0, BottomReserve + 190}, "", &title, {0.5f, 0.0f});
    auto& menu = panel.AddComponent<UISelectedBuilding>();
    menu._buildingName = title;
    menu._grayscaleMat = engine::UIMaterials::Greyscale();
    engine::GameObject& buttons = ui::Rect("Buttons", panel.transform(), {0.5f, 0.0f}, {1040, 290}, {0, 20}, {0.5f, 0.0f});
    auto& grid = buttons.AddComponent<engine::GridLayoutGroup>();
    // Five cells of 196 with 10 between them take 1020 of the 1040, and two lines of 130 with 12
    // between them take 272 of the 290. Lines are packed from the bottom.
    grid.cellSize = {196, 130};
    grid.spacing = {10, 12};
    grid.SetChildAlignment(engine::TextAnchor::LowerCenter);
    UIVillageManager& m = *s.manager;
    const auto add = [&buttons](const char* name, const engine::Color& colour, const std::string& label) -> engine::Button& {
        return ui::Button(name, buttons.transform(), {0.5f, 0.5f}, {196, 130}, {}, colour, label, 32);
    };
    menu._upgradeButton = &add("Upgrade", ui::Leaf, "Upgrade");
    OnClick<UIVillageManager>(*menu._upgradeButton, m, [](UIVillageManager& v) { v.SetActiveBuildingUpgrade(); });
    menu._cancelButton = &add("Cancel", ui::Rust, "Cancel");
    OnClick<UIVillageManager>(*menu._cancelButton, m, [](UIVillageManager& v) { v.CancelUpgrade(); });
    menu._upgradeUnit = &add("UpgradeUnit", ui::Leaf, "");
    menu._upgradeButtonText = &ui::LabelOf(*menu._upgradeUnit);
    menu._cutUnit = &add("CutUnit", ui::Rust, "");
    menu._cutButtonText = &ui::LabelOf(*menu._cutUnit);
    menu._infoBuildingButton = &add("Info", ui::Sky, "Info");
    OnClick<UIVillageManager>(*menu._infoBuildingButton, m, [](UIVillageManager& v) { v.SetActiveBuildingInfo(); });
    menu._templeInfoButton = &add("TempleInfo", ui::Sky, "Temple");
    // Calls the same method as Info. The manager holds both windows, so the choice between them is
    // not made by the button.
    OnClick<UIVillageManager>(*menu._templeInfoButton, m, [](UIVillageManager& v) { v.SetActiveBuildingInfo(); });
    menu._infoUnitButton = &add("UnitInfo", ui::Sky, "Unit");
    OnClick<UIVillageManager>(*menu._infoUnitButton, m, [](UIVillageManager& v) { v.SetActiveUnitInfo(); });
    menu._giantButton = &add("Giant", ui::Sky, "Titan");
    OnClick<UIVillageManager>(*menu._giantButton, m, [](UIVillageManager& v) { v.ShowGiantInfo(); });
    menu._collectButton = &add("Collect", ui::Leaf, "Collect");
    OnClick<UIVillageManager>(*menu._collectButton, m, [](UIVillageManager& v) { v.CollectResourceButton(); });
    menu._toStorageButton = &add("ToStorage", ui::Wood, "");
    menu._toStorageButtonText = &ui::LabelOf(*menu._toStorageButton);
    OnClick<VillageController>(*menu._toStorageButton, *s.controller, [](VillageController& c) { c.MoveToStore(); });
    menu._completeNowButton = &add("CompleteNow", engine::Color(0.6f, 0.3f, 0.8f), "Finish");
    menu._completeNow = menu._completeNowButton;
    menu._completeNowCost = &ui::Text(ui::Rect("Cost", menu._completeNowButton->transform(), {0.5f, 0.0f}, {190, 40}, {0, 22}), "", 28,
                                      engine::Color::white());
    OnClick<UIVillageManager>(CloseButton(panel), m, [](UIVillageManager& v) { v.CloseMenu(); });
    return menu;
}

// The dialog covers the whole screen with a dimmed backdrop that is itself a button, and the box
// with the choices is its child. No actions are attached here: UIConfirmMenu receives the
// backdrop, both buttons and their labels.
UIConfirmMenu& BuildConfirm(Screen& s) {
    engine::GameObject& dialog = ui::Stretch("ConfirmMenu", s.menus->transform());
    engine::Button& backdrop = dialog.AddComponent<engine::Button>();
    backdrop.targetGraphic = &ui::Image(dialog, Dim);
    engine::Text* title = nullptr;
    engine::GameObject& box = Panel("Box", dialog.transform(), {0.5f, 0.5f}, {900, 560}, {0, 0}, "", &title);
    auto& confirm = dialog.AddComponent<UIConfirmMenu>();
    confirm._invisibleButton = &backdrop;
    confirm._menuName = title;
    confirm._description = &ui::Text(ui::Rect("Description", box.transform(), {0.5f, 0.6f}, {820, 220}), "", 40, ui::Parchment);
    engine::Button& no = ui::Button("Cancel", box.transform(), {0.28f, 0.0f}, {320, 120}, {0, 90}, ui::Rust, "no", 46);
    engine::Button& yes = ui::Button("Confirm", box.transform(), {0.72f, 0.0f}, {320, 120}, {0, 90}, ui::Leaf, "yes", 46);
    tutorial::MarkId(yes.gameObject(), "confirm.yes");
    confirm._cancelButton = &no;
    confirm._confirmButton = &yes;
    confirm._cancel = &ui::LabelOf(no);
    confirm._confirm = &ui::LabelOf(yes);
    return confirm;
}

// Needs s.manager, both for the close button and for the component. Unlike the confirm dialog's,
// this backdrop is a plain image with no button on it, so a tap beside the box triggers nothing
// from here.
UIExchangeResource& BuildExchange(Screen& s) {
    engine::GameObject& dialog = ui::Stretch("ExchangeResource", s.menus->transform());
    ui::Image(dialog, Dim);
    engine::GameObject& box = Panel("Box", dialog.transform(), {0.5f, 0.5f}, {900, 600}, {0, 0}, "Not enough resources");
    auto& exchange = dialog.AddComponent<UIExchangeResource>();
    exchange._description = &ui::Text(ui::Rect("Description", box.transform(), {0.5f, 0.62f}, {820, 200}), "", 40, ui::Parchment);
    // White leaves a sprite's own colours unchanged, which suits the green and red tiles given to
    // the component below.
    engine::Button& buy = ui::Button("Buy", box.transform(), {0.5f, 0.0f}, {420, 140}, {0, 110}, engine::Color::white(), "Buy", 46);
    exchange._buyButton = &buy;
    exchange._priceText = &ui::Text(ui::Rect("Price", buy.transform(), {1.0f, 0.5f}, {120, 80}, {-70, 0}), "", 44, ui::Ink);
    exchange._greenSprite = engine::PlaceholderArt::Tile("ExchangeGreen", ui::Leaf, "");
    exchange._redSprite = engine::PlaceholderArt::Tile("ExchangeRed", ui::Rust, "");
    exchange._villageManager = s.manager;
    OnClick<UIVillageManager>(CloseButton(box), *s.manager, [](UIVillageManager& m) { m.CloseMenu(); });
    return exchange;
}

// A menu another screen fills in later: its panel with a label saying what it will be.
engine::GameObject& Placeholder(Screen& s, const std::string& name, const std::string& title) {
    // The panel's name outlives the panel: UseArmy reads it and gives it to the list that takes
    // this place.
    engine::GameObject& panel = Panel(name, s.menus->transform(), {0.5f, 0.5f}, {900, 700}, {0, 60}, title);
    ui::Text(ui::Rect("Soon", panel.transform(), {0.5f, 0.5f}, {800, 200}), "Coming with its own screen", 38, ui::Parchment);
    OnClick<UIVillageManager>(CloseButton(panel), *s.manager, [](UIVillageManager& m) { m.CloseMenu(); });
    return panel;
}

// The holders have zero size and serve only as origins; an offset on one of them would shift
// everything placed under it by the same amount.
void BuildOverlays(Screen& s, engine::GameObject& screen) {
    // At the screen's bottom-left corner: bars and markers place themselves at screen points
    // counted from their parent, so they slide with the screen.
    engine::GameObject& overlay = ui::Rect("WorldOverlay", screen.transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0});
    engine::GameObject& bars = ui::Rect("ProgressBars", overlay.transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0});
    auto& spawner = bars.AddComponent<SpawnProgressBar>();
    spawner._progressBarTemplate = ProgressBarTemplate();
    spawner._progressBarParent = &bars.transform();
    engine::GameObject& markers = ui::Rect("Markers", overlay.transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0});
    markers.AddComponent<CanvasForResourceMarkers>();
    markers.AddComponent<CollectResourcesMarkerSpawn>()._template = MarkerTemplate();
    (void)s;
}

// The targets are small rects without a picture, 60 below the top edge at 30% and 70% of the
// width, one for coins and one for boards. The flying sprites get a separate full-screen parent.
void BuildEffect(engine::GameObject& screen) {
    engine::GameObject& targets = ui::Stretch("MoneyTargets", screen.transform());
    engine::GameObject& coins = ui::Rect("CoinsTarget", targets.transform(), {0.3f, 1.0f}, {10, 10}, {0, -60});
    engine::GameObject& boards = ui::Rect("BoardsTarget", targets.transform(), {0.7f, 1.0f}, {10, 10}, {0, -60});
    engine::GameObject& flying = ui::Stretch("FlyingMoney", screen.transform());
    auto& effect = flying.AddComponent<ResourcesCollectionEffect>();
    effect._resourceData = {{ResourceType::Coins, &coins.transform(), MoneySprite(ResourceType::Coins)},
                            {ResourceType::Boards, &boards.transform(), MoneySprite(ResourceType::Boards)}};
    effect.spritesParent = &flying.transform();
    // Searches up from the screen, so the screen must already be parented under a Canvas when this
    // runs.
    effect.canvas = screen.GetComponentInParent<engine::Canvas>();
}

}  // namespace

// Builds the world objects at the scene's top level and the interface under parent, so removing
// the returned screen leaves the island, camera, light, grid and TitanStorage in place. cameraRig
// may be null; otherwise it receives the rig.
engine::GameObject& BuildVillageScreen(engine::Transform& parent, engine::GameObject** cameraRig) {
    engine::GameObject& worldRoot = engine::GameObject::Create("Village");
    World(worldRoot.transform());
    engine::GameObject& rig = Camera();
    if (cameraRig) *cameraRig = &rig;
    engine::GameObject::Create("TitanStorage").AddComponent<TitanStorage>();
    engine::GameObject& grid = BuildingGrid();

    Screen s;
    engine::GameObject& screen = ui::Stretch(VillageScreenName, parent);
    s.root = &screen;
    engine::GameObject& surface = ui::Stretch("TouchSurface", screen.transform());
    ui::Image(surface, engine::Color(0, 0, 0, 0));
    auto& receiver = surface.AddComponent<Quenth::KostilReceiver>();
    receiver.onTouchWhenInactive.AddPersistentListener([] {
        // Without a camera controller the touch is ignored, and Instance is not asked for one.
        // Otherwise rotation and zoom are applied before the target is moved.
        if (!Quenth::CameraController::InstanceExists()) return;
        Quenth::CameraController& camera = Quenth::CameraController::Instance();
        camera.Rotate();
        camera.Zoom();
        camera.MoveTarget();
    });
    // Made before the overlays and menus, since the manager, store, shop, temples and touch
    // receiver all take a pointer to this controller.
    engine::GameObject& area = ui::Stretch("VillageArea", screen.transform());
    s.controller = &area.AddComponent<VillageController>();
    area.AddComponent<Temples>()._villageController = s.controller;
    BuildOverlays(s, screen);

    // The name LowerButtons must stay, as UseArmy finds this object by it to add a third button in
    // the middle. The manager holds the same object, so one switch covers all three.
    engine::GameObject& lower = ui::Stretch("LowerButtons", screen.transform());
    engine::Button& build = ui::Button("Build", lower.transform(), {0.0f, 0.0f}, {300, 140}, {180, BottomReserve + 100}, ui::Leaf, "Build", 50);
    tutorial::MarkId(build.gameObject(), "village.build");
    engine::Button& storeButton =
        ui::Button("Store", lower.transform(), {1.0f, 0.0f}, {300, 140}, {-180, BottomReserve + 100}, ui::Wood, "Store", 50);

    // ExchangeDialogOf and UseArmy look this object up by the name Menus. The manager is added
    // before any window is built, because the windows' close buttons bind to it.
    engine::GameObject& menus = ui::Stretch("Menus", screen.transform());
    s.menus = &menus;
    s.manager = &menus.AddComponent<UIVillageManager>();
    UIVillageManager& m = *s.manager;
    m._villageController = s.controller;
    m._buildingGrid = grid;
    m._lowerButtons = lower;
    m._buildingArrowsTemplate = BuildingArrows();
    m._wallArrowsTemplate = WallArrows();

    // Order matters: the shop takes pointers to the store and to both info windows, so these come
    // first.
    BuildStore(s);
    auto& buildingInfo = BuildBuildingInfo(s, "BuildingInfo", false);
    auto& templeInfo = BuildBuildingInfo(s, "TempleInfo", true);
    BuildShop(s, buildingInfo, templeInfo);
    m._uiUpgradeBuilding = &BuildUpgrade(s);
    m._builderController = s.shop;
    m._storeController = s.store;
    m._casernController = Placeholder(s, "Barracks", "Barracks");
    m._uiSelectedBuilding = &BuildSelected(s);
    m._buildingInfo = &buildingInfo;
    m._unitInfo = &BuildUnitInfo(s, "UnitInfo");
    m._unitTypeCollection = Placeholder(s, "UnitTypeCollection", "Units");
    // The level track and the name dialog are the home screens' (_progressVisualizer, _changePlayerName).
    m._giantInfo = &BuildUnitInfo(s, "TitanInfo");
    m._templeInfo = &templeInfo;
    m._uiConfirmMenu = &BuildConfirm(s);
    m._exchangeResourceMenu = &BuildExchange(s);
    // The windows are hidden only after all of them are built and connected. The confirm menu is
    // in neither loop, so this function leaves it active.
    for (const auto& menu : {m._casernController, m._unitTypeCollection}) menu->SetActive(false);
    for (engine::GameObject* menu : {&s.shop->gameObject(), &s.store->gameObject(), &m._uiUpgradeBuilding->gameObject(),
                                     &m._uiSelectedBuilding->gameObject(), &buildingInfo.gameObject(), &templeInfo.gameObject(),
                                     &m._unitInfo->gameObject(), &m._giantInfo->gameObject(), &m._exchangeResourceMenu->gameObject()})
        menu->SetActive(false);

    OnClick<BuilderController>(build, *s.shop, [](BuilderController& shop) { shop.Activate(); });
    OnClick<StoreController>(storeButton, *s.store, [](StoreController& store) { store.Activate(); });
    // Closes the loop between controller and store: the store got its controller when it was
    // built, and the controller can get its store only now that one exists.
    s.controller->store = s.store;
    receiver.villageController = s.controller;
    receiver._uIVillageManager = s.manager;

    BuildEffect(screen);
    return screen;
}

// Expects a screen made by BuildVillageScreen: the Menus child, its manager and the dialog are
// used without a null check.
UIExchangeResource& ExchangeDialogOf(engine::GameObject& screen) {
    auto* menus = screen.transform().Find("Menus")->gameObject().GetComponent<UIVillageManager>();
    return *dynamic_cast<UIExchangeResource*>(menus->_exchangeResourceMenu.Get());
}

// Joins the army's parts to a finished village screen. Run it once per screen, since each call
// adds another Squads button, and after BuildVillageScreen, whose object names and slots it relies
// on.
void UseArmy(engine::GameObject& screen, const army::CardScreenParts& army) {
    auto* menus = screen.transform().Find("Menus")->gameObject().GetComponent<UIVillageManager>();
    if (VillageController* controller = menus->_villageController.Get()) controller->casern = army.barracks;
    // The shipyard window is built only when the selection menu, its button row, the shelves and
    // the ship storage all exist; otherwise this step is skipped and the rest still runs. The
    // window goes under the menus, and the button row is passed along.
    if (UISelectedBuilding* selected = menus->_uiSelectedBuilding.Get())
        if (engine::Transform* buttons = selected->transform().Find("Buttons"))
            if (army.shelves && army.shelves->_shipStorage)
                army::BuildShipyardWindow(menus->transform(), *buttons, *army.shelves->_shipStorage.Get(), *menus);
    // The barracks opens from its own button beside Build and Store.
    if (engine::Transform* lower = screen.transform().Find("LowerButtons")) {
        engine::Button& open = ui::Button("Barracks", *lower, {0.5f, 0.0f}, {300, 140}, {0, BottomReserve + 100}, ui::Sky, "Squads", 50);
        // Reads the slot at each click instead of keeping the list's address, because the slot
        // still holds the placeholder at this point and is refilled by the loop below. An empty
        // slot makes the click do nothing.
        open.onClick.AddPersistentListener(*menus, [menus] {
            if (engine::GameObject* barracks = menus->_casernController.Get()) barracks->GetComponent<UnitCollectionController>()->Activate();
        });
    }
    if (UISelectedBuilding* selected = menus->_uiSelectedBuilding.Get()) selected->_cardCollection = army.cards;
    menus->_shipInfo = army.shelves;
    // The switchboard's barracks list and unit-type collection are the army's lists in Village mode.
    for (auto* slot : {&menus->_casernController, &menus->_unitTypeCollection}) {
        engine::GameObject* placeholder = slot->Get();
        // The placeholder's name is copied before the object is destroyed and given to the new
        // list, so a lookup by name works as before. An empty slot falls back to Barracks.
        const std::string name = placeholder ? placeholder->name() : "Barracks";
        const bool casern = slot == &menus->_casernController;
        UnitCollectionController& list =
            army::BuildVillageBarracks(menus->transform(), name, casern ? "Barracks" : "Units", army, *menus);
        // Destroyed at once rather than at the end of the frame, so two children of the same name
        // do not linger. The slot is then pointed at the new list, which the Squads button picks
        // up.
        if (placeholder) engine::DestroyImmediate(*placeholder);
        *slot = &list.gameObject();
        if (casern) list._uiUnitPanel = army.barracksPopup;
    }
    // Both windows come from BuildUnitInfo, so the titan's gets the same portraits as the units'.
    // An empty slot is skipped.
    for (UI::UIVillage::UIUnitInfo* info : {menus->_unitInfo.Get(), menus->_giantInfo.Get()})
        if (info) info->_portraits = army.portraits;
}

}  // namespace content::village
