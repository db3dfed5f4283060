/*
 * Builds the village editor scene: the island and its light, a main camera, a second camera for
 * the mission picture, and a canvas with a form, card palettes and panels. BuildVillageEditor
 * creates the world and the cameras first, then the executor, and passes the executor to the form,
 * palette and panel builders, which store pointers to their controls in its fields. The sizes of
 * the form and palettes also steer the main camera, since EditorViewport fits the view into the
 * space they leave free.
 */
#include "content/tools/EditorScene.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "content/UIBuild.h"
#include "content/army/CardScreen.h"
#include "content/village/VillageModels.h"
#include "content/village/VillageTemplates.h"
#include "content/village/VillageUI.h"
#include "engine/input/Screen.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"
#include "foundation/assets/Layers.h"
#include "foundation/assets/Tags.h"
#include "foundation/camera/CameraController.h"
#include "tools/editor/VillageEditorExecutor.h"
#include "village/ui/UIBuildingInfo.h"
#include "village/ui/UIUnitInfo.h"

namespace content::tools {
namespace {

using engine::Vector2;
using engine::Vector3;
namespace vui = content::village::ui;
using namespace VillageEditor;

constexpr engine::Color SeaBlue{0.12f, 0.42f, 0.62f, 1.0f};
constexpr engine::Color SandColour{0.9f, 0.8f, 0.55f, 1.0f};
constexpr engine::Color SkyColour{0.55f, 0.75f, 0.9f, 1.0f};
constexpr engine::Color Shade{0.2f, 0.14f, 0.08f, 0.85f};
constexpr float FormWidth = 520.0f;
// The form hangs from the top of the canvas and the palettes stand on its bottom. Together they
// take 1290 + 610 = 1900 of its 1920 units, so extra height for one has to come from the other.
constexpr float FormHeight = 1290.0f;
constexpr float PaletteHeight = 610.0f;
// Also the threshold in Field: an input taller than this is treated as a long text.
constexpr float RowHeight = 64.0f;
constexpr float RowGap = 6.0f;

// Keeps the main camera's view out from under the form and the palettes, whatever the screen's
// shape, so the island is seen whole beside them.
class EditorViewport : public engine::Component {
public:
    // The three Refs are filled in after the component is added, and LateUpdate leaves the camera
    // alone until all of them are set.
    engine::Ref<engine::Camera> view;
    engine::Ref<engine::RectTransform> form;
    engine::Ref<engine::RectTransform> palettes;

protected:
    // Runs each frame, so a resized or turned screen is followed at once. At 1080 by 1920 the form
    // ends at 520 / 1080 = 0.48 and the palettes reach the right edge, so the view starts at 0.48
    // across and 610 / 1920 = 0.32 up. At 1920 by 1080 the canvas shrinks to 0.5625: the form ends
    // at 0.15, the palettes stop well short of the edge, and the view keeps the full height.
    void LateUpdate() override {
        if (!view || !form || !palettes) return;
        auto corners = form->GetWorldCorners();
        const float screenWidth = static_cast<float>(engine::Screen::width());
        const float screenHeight = static_cast<float>(engine::Screen::height());
        // The sizes are divisors below, so a screen without an area is skipped.
        if (screenWidth <= 0 || screenHeight <= 0) return;
        // Corner 2 is the top right one. The upper bound of 0.9 leaves the view at least a tenth
        // of the screen, as a view of zero width could not be drawn.
        const float left = std::clamp(corners[2].x / screenWidth, 0.0f, 0.9f);
        corners = palettes->GetWorldCorners();
        // Beside the form the palettes reach the right edge only on a narrow screen.
        const bool narrow = corners[2].x >= screenWidth * 0.98f;
        const float bottom = narrow ? std::clamp(corners[1].y / screenHeight, 0.0f, 0.9f) : 0.0f;
        // The view rectangle is in fractions of the screen measured from the bottom left, so width
        // and height are what remains after the left and bottom parts.
        view->rect = engine::Rect(left, bottom, 1.0f - left, 1.0f - bottom);
    }
};

void World() {
    engine::GameObject& root = engine::GameObject::Create("Island");
    // Sea, sand and the screenshot camera share the centre (-2.5, -2.5); moving one means moving
    // all three. The sand is 0.5 thick around y = -0.25, which puts its top at 0, the ground
    // height, and the sea's top lies at -0.5.
    village::Mesh("Sea", root.transform(), engine::PrimitiveMesh::Box, Vector3(-2.5f, -0.6f, -2.5f), Vector3(400.0f, 0.2f, 400.0f), SeaBlue);
    village::Mesh("Sand", root.transform(), engine::PrimitiveMesh::Box, Vector3(-2.5f, -0.25f, -2.5f), Vector3(38.0f, 0.5f, 38.0f),
                  SandColour);
    village::BuildingGrid();
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.transform().SetRotation(engine::Quaternion::Euler(55.0f, -30.0f, 0.0f));
    sun.AddComponent<engine::Light>().intensity = 1.0f;
}

// Returns the rig's root, which the executor keeps as the camera container, and hands the camera
// itself back through viewOut for the viewport.
engine::GameObject& MainRig(engine::Camera** viewOut) {
    engine::GameObject& rig = engine::GameObject::Create("MainCameraRig");
    engine::GameObject& holder = engine::GameObject::Create("CameraHolder", rig.transform());
    holder.transform().SetRotation(engine::Quaternion::Euler(50.0f, 0.0f, 0.0f));
    // The holder stays inactive until the controller's fields, the start position and the camera
    // are all set, and is switched on as the last step.
    holder.SetActive(false);
    auto& controller = holder.AddComponent<Quenth::CameraController>();
    // Far enough out for the whole island at the narrowest view.
    controller.minimalZoomTargetDistance = 70.0f;
    // The names refer to zoom, not distance: minimal zoom is the far end at 70 units and maximal
    // zoom the near end at 15.
    controller.maximalZoomTargetDistance = 15.0f;
    controller.targetZoom = 0.2f;
    // Interpolates from far to near: 70 + 0.2 * (15 - 70) = 59 units. The holder thus starts where
    // a zoom of 0.2 belongs.
    const float distance = controller.minimalZoomTargetDistance +
                           controller.targetZoom * (controller.maximalZoomTargetDistance - controller.minimalZoomTargetDistance);
    // Steps back from the target along the view direction, so the target lies in the middle of the
    // view. The rotation has to be set before this: at a pitch of 50 degrees, 59 units back means
    // about 45 up and 38 behind.
    holder.transform().SetPosition(controller.target - holder.transform().forward() * distance);
    engine::GameObject& eye = engine::GameObject::Create("Camera", holder.transform());
    eye.SetTag(Tags::MainCamera);
    auto& view = eye.AddComponent<engine::Camera>();
    // The complement of the two masks: everything is drawn except the shelves and portraits
    // layers. The screenshot camera uses the same mask so that both show the same things.
    view.cullingMask = ~(Layers::ShelvesMask | Layers::PortraitsMask);
    view.clearFlags = engine::CameraClearFlags::SolidColor;
    view.backgroundColor = SkyColour;
    view.fieldOfView = 50.0f;
    holder.SetActive(true);
    *viewOut = &view;
    return rig;
}

// Straight down over the island into the mission picture; switched on only while Send shoots.
engine::GameObject& ScreenshotRig(const std::shared_ptr<engine::RenderTexture>& target) {
    engine::GameObject& rig = engine::GameObject::Create("ScreenshotCameraRig");
    engine::GameObject& eye = engine::GameObject::Create("Camera", rig.transform());
    // With an orthographic view the height of 60 does not change the scale; it only has to be
    // above everything in the picture.
    eye.transform().SetPosition(Vector3(-2.5f, 60.0f, -2.5f));
    eye.transform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    auto& view = eye.AddComponent<engine::Camera>();
    view.orthographic = true;
    // This is half the visible height, so the square picture covers 40 by 40 units. The sand is 38
    // wide, which leaves one unit of sea on each side.
    view.orthographicSize = 20.0f;
    view.targetTexture = target;
    view.clearFlags = engine::CameraClearFlags::SolidColor;
    view.backgroundColor = SeaBlue;
    view.cullingMask = ~(Layers::ShelvesMask | Layers::PortraitsMask);
    // Left inactive so that the second camera does not draw in every frame.
    rig.SetActive(false);
    return rig;
}

// Builds a label and an input side by side and returns the input. The row is called name + "Row"
// and the input name, which gives paths such as "NameFileRow/NameFile" that the autoplay scripts
// tap. The top is counted downwards from the form's upper edge, hence the minus sign in the
// position. Of the row's 500 units the label takes 170 and the input 320, leaving 10 between them.
engine::InputField& Field(engine::Transform& parent, const std::string& name, const std::string& label, float top, float height = RowHeight) {
    engine::GameObject& row = vui::Rect(name + "Row", parent, {0.0f, 1.0f}, {FormWidth - 20.0f, height}, {10.0f, -top}, {0.0f, 1.0f});
    vui::Text(vui::Rect("Label", row.transform(), {0.0f, 0.5f}, {170.0f, height}, {0, 0}, {0.0f, 0.5f}), label, 30, vui::Parchment)
        .alignment = engine::TextAnchor::MiddleLeft;
    engine::GameObject& box = vui::Rect(name, row.transform(), {1.0f, 0.5f}, {320.0f, height - 6.0f}, {0, 0}, {1.0f, 0.5f});
    vui::Image(box, vui::Parchment);
    auto& field = box.AddComponent<engine::InputField>();
    engine::Text& typed = vui::Text(vui::Stretch("Text", box.transform(), {0.04f, 0.0f}, {0.96f, 1.0f}), "", 32);
    typed.alignment = engine::TextAnchor::MiddleLeft;
    // Typed text is shown as it is, so angle brackets are not taken for markup.
    typed.SetRichText(false);
    field.textComponent = &typed;
    // A one-row input takes 64 characters; a taller one gets 0, meaning no limit. In this form
    // that is the description, at twice the row height.
    field.SetCharacterLimit(height > RowHeight ? 0 : 64);
    return field;
}

// Carries the form's rectangle back to the caller for the viewport; the controls themselves go
// straight into the executor's fields.
struct Form {
    engine::RectTransform* rect = nullptr;
};

Form BuildForm(VillageEditorExecutor& editor, engine::Transform& canvas) {
    // The names "Form" and "Buttons", and those of the controls in them, are part of the
    // autoplay's paths, so renaming one also means changing its scripts.
    engine::GameObject& form = vui::Rect("Form", canvas, {0.0f, 1.0f}, {FormWidth, FormHeight}, {0, 0}, {0.0f, 1.0f});
    vui::Image(form, Shade);
    engine::Transform& t = form.transform();
    float top = 12.0f;
    // Hands out the top of the next row and moves the cursor on by its height plus the gap. The
    // ten single rows start at 12, 82, 152 and so on, the description at 712, and the row after it
    // at 712 + 128 + 6 = 846. The order of the calls is the order on screen.
    const auto next = [&](float height = RowHeight) {
        const float at = top;
        top += height + RowGap;
        return at;
    };
    editor._nameFile = &Field(t, "NameFile", "File", next());
    editor._name = &Field(t, "Name", "Name", next());
    editor._index = &Field(t, "Index", "Index", next());
    editor._logs = &Field(t, "Logs", "Logs", next());
    editor._boards = &Field(t, "Boards", "Boards", next());
    editor._treasures = &Field(t, "Treasures", "Treasures", next());
    editor._coins = &Field(t, "Coins", "Coins", next());
    editor._rating = &Field(t, "Rating", "Rating", next());
    editor._requiredLevel = &Field(t, "RequiredLevel", "Level", next());
    editor._chapter = &Field(t, "Chapter", "Chapter", next());
    // The double height goes to both calls: next reserves the space and Field fills it. If they
    // differed, the rows below would overlap or leave a hole.
    editor._description = &Field(t, "Description", "About", next(RowHeight * 2), RowHeight * 2);

    engine::GameObject& pve = vui::Rect("PveRow", t, {0.0f, 1.0f}, {FormWidth - 20.0f, RowHeight}, {10.0f, -next()}, {0.0f, 1.0f});
    vui::Text(vui::Rect("Label", pve.transform(), {0.0f, 0.5f}, {300.0f, RowHeight}, {0, 0}, {0.0f, 0.5f}), "Campaign (PvE)", 30,
              vui::Parchment)
        .alignment = engine::TextAnchor::MiddleLeft;
    engine::GameObject& box = vui::Rect("Pve", pve.transform(), {1.0f, 0.5f}, {80.0f, 56.0f}, {-120.0f, 0}, {1.0f, 0.5f});
    vui::Image(box, vui::Wood);
    engine::GameObject& mark = vui::Rect("On", box.transform(), {0.5f, 0.5f}, {56.0f, 40.0f});
    auto& toggle = box.AddComponent<engine::Toggle>();
    toggle.graphic = &vui::Image(mark, vui::Leaf, false);
    // Sets the starting state without raising the change event, so new missions begin as campaign
    // ones and no listener runs while the form is being built.
    toggle.SetIsOnWithoutNotify(true);
    editor._isPve = &toggle;

    const float rangeTop = next();
    engine::GameObject& range = vui::Rect("RangeRow", t, {0.0f, 1.0f}, {FormWidth - 20.0f, RowHeight}, {10.0f, -rangeTop}, {0.0f, 1.0f});
    // Builds the two bounds from one body. The offset also tells them apart: 0 is the lower bound,
    // and 170 is the upper one, which is 160 of width plus a gap of 10.
    for (const auto& [name, x] : {std::pair<const char*, float>{"LowerRange", 0.0f}, {"UpperRange", 170.0f}}) {
        engine::GameObject& bound = vui::Rect(name, range.transform(), {0.0f, 0.5f}, {160.0f, RowHeight - 6.0f}, {x, 0}, {0.0f, 0.5f});
        vui::Image(bound, vui::Parchment);
        auto& field = bound.AddComponent<engine::InputField>();
        engine::Text& typed = vui::Text(vui::Stretch("Text", bound.transform(), {0.06f, 0.0f}, {0.94f, 1.0f}), "", 32);
        typed.SetRichText(false);
        field.textComponent = &typed;
        // Nine digits give at most 999,999,999, which still fits a 32-bit integer.
        field.SetCharacterLimit(9);
        (x == 0.0f ? editor._lowerRange : editor._upperRange) = &field;
    }
    editor._generateRange = &vui::Button("GenerateRange", range.transform(), {1.0f, 0.5f}, {150.0f, RowHeight - 6.0f}, {-75.0f, 0},
                                         vui::Sky, "Range", 30);

    // The width of 500 holds exactly two cells of 240 with 20 between them, so the seven buttons
    // fill four rows in the order they are created, with Send alone in the last one.
    engine::GameObject& buttons = vui::Rect("Buttons", t, {0.0f, 1.0f}, {FormWidth - 20.0f, 330.0f}, {10.0f, -next()}, {0.0f, 1.0f});
    auto& grid = buttons.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {240.0f, 72.0f};
    grid.spacing = {20.0f, 8.0f};
    // The anchor and size passed here matter little, since the grid places its children and gives
    // them its own cell size.
    const auto button = [&buttons](const char* name, const engine::Color& colour, const char* label) {
        return &vui::Button(name, buttons.transform(), {0.5f, 0.5f}, {240.0f, 72.0f}, {}, colour, label, 34);
    };
    editor._generate = button("Generate", vui::Leaf, "Generate");
    editor._create = button("Create", vui::Wood, "Create");
    editor._save = button("Save", vui::Sky, "Save");
    editor._load = button("Load", vui::Sky, "Load");
    editor._decrementMissionId = button("Decrement", vui::Wood, "< Previous");
    editor._incrementMissionId = button("Increment", vui::Wood, "Next >");
    editor._sendButton = button("Send", vui::Rust, "Send");
    return {&engine::UI::Rect(form)};
}

// A row of cards under its title, scaled down so a row fits the form's width.
engine::Transform& CardRow(engine::Transform& palettes, const std::string& name, const std::string& title, float top, Vector2 cell,
                           float scale, int columns) {
    engine::GameObject& row = vui::Rect(name, palettes, {0.0f, 1.0f}, {1060.0f, 40.0f}, {10.0f, -top}, {0.0f, 1.0f});
    vui::Text(row, title, 28, vui::Parchment).alignment = engine::TextAnchor::MiddleLeft;
    // Each column counts its gap too, so the given number of cards fits before the grid wraps: 7 *
    // (300 + 10) = 2170 units for the buildings, which is about 911 on screen at a scale of 0.42.
    const float width = columns * (cell.x + 10.0f);
    // Anchored to the lower left of the title with its pivot at its own upper left, so scaling
    // shrinks the cards towards the title and not away from it.
    engine::GameObject& cards = vui::Rect("Cards", row.transform(), {0.0f, 0.0f}, {width, 2.0f * (cell.y + 10.0f)}, {0, 0}, {0.0f, 1.0f});
    // Only the cards are scaled; the title is their parent and keeps its size. The grid still
    // works in unscaled units, so cell and spacing are given at full card size.
    cards.transform().SetLocalScale(Vector3(scale, scale, 1.0f));
    auto& grid = cards.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = cell;
    grid.spacing = {10.0f, 10.0f};
    return cards.transform();
}

engine::Template PropCardTemplate() {
    // The builder lambda captures nothing, so the template can be copied and used long after this
    // function has returned.
    return engine::Template{"PropCard", [](engine::GameObject& root) {
                                engine::UI::MakeRect(root).SetSizeDelta({180.0f, 180.0f});
                                vui::Image(root, vui::Parchment);
                                auto& card = root.AddComponent<PropCard>();
                                card._memberImage = &vui::Image(vui::Rect("Picture", root.transform(), {0.5f, 0.6f}, {130, 110}),
                                                                engine::Color::white(), false);
                                card._memberName = &vui::Text(vui::Rect("Name", root.transform(), {0.5f, 0.0f}, {176, 50}, {0, 26}), "", 24);
                            }};
}

// The storage, squad and prop components all sit on the one palettes object, each with its own row
// as the parent for its cards. The executor gets pointers to all three, and the returned rectangle
// goes to the viewport.
engine::RectTransform& BuildPalettes(VillageEditorExecutor& editor, engine::Transform& canvas) {
    engine::GameObject& palettes = vui::Rect("Palettes", canvas, {0.0f, 0.0f}, {1080.0f, PaletteHeight}, {0, 0}, {0.0f, 0.0f});
    vui::Image(palettes, Shade);
    engine::Transform& t = palettes.transform();

    auto& storage = palettes.AddComponent<VillageEditorStorage>();
    storage._storeCardTemplate = village::StoreCardTemplate();
    // The last numbers are top, cell size, scale and columns. A row of cards starts 40 below its
    // top and is 340 * 0.42 = 143 high, so it ends at 189, just above the squads at 200. A change
    // of scale or cell size means checking the next row's top.
    storage._cardAnchor = &CardRow(t, "Buildings", "Buildings", 6.0f, {300.0f, 340.0f}, 0.42f, 7);
    auto& units = palettes.AddComponent<VillageEditorUnits>();
    units._squadsAnchor = &CardRow(t, "Units", "Squads", 200.0f, {200.0f, 260.0f}, 0.46f, 10);
    units._addRandomizedUnit = &vui::Button("AddRandomSquad", t, {1.0f, 1.0f}, {200.0f, 56.0f}, {-110.0f, -200.0f}, vui::Sky, "Random", 28);
    auto& props = palettes.AddComponent<VillageEditorProps>();
    props._propCardTemplate = PropCardTemplate();
    // Props start at 375 and are 83 high when scaled, so even two rows, ending near 585, stay
    // inside the palettes' 610.
    props._cardAnchor = &CardRow(t, "Props", "Props", 375.0f, {180.0f, 180.0f}, 0.46f, 11);
    editor._storage = &storage;
    editor._units = &units;
    editor._props = &props;
    return engine::UI::Rect(palettes);
}

// Only builds the button; the caller decides what closing does.
engine::Button& CloseButton(engine::GameObject& panel) {
    return vui::Button("Close", panel.transform(), {1.0f, 1.0f}, {70, 70}, {-45, -45}, vui::Rust, "X", 40);
}

// The listener keeps a Ref and not the reference it was given, so a button may outlive the object
// it acts on.
template <class Owner>
void OnClick(engine::Button& button, Owner& owner, std::function<void(Owner&)> call) {
    engine::Ref<Owner> ref(owner);
    button.onClick.AddPersistentListener([ref, call] {
        if (Owner* o = ref.Get()) call(*o);
    });
}

// A panel with the title, picture and description an info component fills, and a close button.
template <class Info>
Info& InfoPanel(engine::Transform& canvas, const char* name) {
    // Info can be any component with the three fields set below; they are the only tie to the
    // type, so a new info panel needs no code here as long as it has them.
    engine::GameObject& panel = vui::Rect(name, canvas, {0.5f, 0.5f}, {760.0f, 520.0f}, {0, 200});
    vui::Image(panel, vui::Wood);
    auto& info = panel.AddComponent<Info>();
    info._memberNameText = &vui::Text(vui::Rect("Title", panel.transform(), {0.5f, 1.0f}, {600, 70}, {0, -45}), "", 40, vui::Parchment);
    info._memberImage = &vui::Image(vui::Rect("Picture", panel.transform(), {0.5f, 1.0f}, {200, 200}, {0, -200}), engine::Color::white(), false);
    info._description = &vui::Text(vui::Rect("Description", panel.transform(), {0.5f, 0.0f}, {700, 150}, {0, 90}), "", 28, vui::Parchment);
    // Closing hides the panel and does not destroy it, so the pointers kept to its component stay
    // good and it can be shown again.
    OnClick<engine::GameObject>(CloseButton(panel), panel, [](engine::GameObject& o) { o.SetActive(false); });
    return info;
}

void BuildPanels(VillageEditorExecutor& editor, engine::Transform& canvas) {
    // Along the right edge above the palettes, under the island's view rather than over its middle.
    // The power of the squads, the buildings and the two together.
    engine::GameObject& power = vui::Rect("Power", canvas, {1.0f, 0.0f}, {420.0f, 170.0f}, {-10.0f, PaletteHeight + 10.0f}, {1.0f, 0.0f});
    vui::Image(power, Shade);
    // The two flags say whether squads and buildings are counted. Island sets both, so its number
    // covers the whole village.
    const std::pair<const char*, std::pair<bool, bool>> labels[] = {
        {"Squads", {true, false}}, {"Buildings", {false, true}}, {"Island", {true, true}}};
    // The lines start at -10, -62 and -114. The last one ends at -164, within the panel's height
    // of 170, so a fourth line would need a taller panel.
    float y = -10.0f;
    for (const auto& [name, parts] : labels) {
        engine::GameObject& line = vui::Rect(name, power.transform(), {0.0f, 1.0f}, {400.0f, 50.0f}, {10.0f, y}, {0.0f, 1.0f});
        vui::Text(vui::Rect("Label", line.transform(), {0.0f, 0.5f}, {270.0f, 50.0f}, {0, 0}, {0.0f, 0.5f}), std::string(name) + " power",
                  26, vui::Parchment)
            .alignment = engine::TextAnchor::MiddleLeft;
        engine::Text& value = vui::Text(vui::Rect("Value", line.transform(), {1.0f, 0.5f}, {120.0f, 50.0f}, {0, 0}, {1.0f, 0.5f}), "0", 32,
                                        engine::Color::white());
        value.alignment = engine::TextAnchor::MiddleRight;
        auto& label = line.AddComponent<VillageEditorArmyPower>();
        label.textMesh = &value;
        label._includeSquads = parts.first;
        label._includeBuildings = parts.second;
        editor._armyPower.emplace_back(label);
        y -= 52.0f;
    }

    // The selection.
    engine::GameObject& selected = vui::Rect("SelectedMember", canvas, {1.0f, 0.0f}, {420.0f, 250.0f}, {-10.0f, PaletteHeight + 190.0f}, {1.0f, 0.0f});
    vui::Image(selected, Shade);
    auto& panel = selected.AddComponent<VillageEditorSelectedMember>();
    panel._buildingName = &vui::Text(vui::Rect("Title", selected.transform(), {0.5f, 1.0f}, {400.0f, 60.0f}, {0, -36}), "", 32, vui::Parchment);
    // Anchors are fractions of the selection panel, which puts the four buttons in two columns and
    // two rows below the title.
    const auto add = [&selected](const char* name, Vector2 anchor, const engine::Color& colour, const char* label) {
        return &vui::Button(name, selected.transform(), anchor, {190.0f, 70.0f}, {}, colour, label, 30);
    };
    panel._infoButton = add("Info", {0.26f, 0.52f}, vui::Sky, "Info");
    panel._removeButton = add("Remove", {0.74f, 0.52f}, vui::Rust, "Remove");
    panel._downgradeButton = add("Downgrade", {0.26f, 0.18f}, vui::Wood, "Level -");
    panel._upgradeButton = add("Upgrade", {0.74f, 0.18f}, vui::Leaf, "Level +");
    editor._selectedMember = &panel;

    // A random squad's unit types.
    engine::GameObject& random = vui::Rect("RandomSquad", canvas, {1.0f, 0.0f}, {420.0f, 440.0f}, {-10.0f, PaletteHeight + 450.0f}, {1.0f, 0.0f});
    vui::Image(random, Shade);
    vui::Text(vui::Rect("Title", random.transform(), {0.5f, 1.0f}, {300.0f, 50.0f}, {-30, -30}), "Random squad", 30, vui::Parchment);
    // Two cells of 195 and a gap of 10 fill the width of 400, and five rows take 5 * 64 + 4 * 8 =
    // 352 of the 360, so there is room for ten unit types.
    engine::GameObject& toggles = vui::Rect("Types", random.transform(), {0.5f, 1.0f}, {400.0f, 360.0f}, {0, -60}, {0.5f, 1.0f});
    auto& grid = toggles.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {195.0f, 64.0f};
    grid.spacing = {10.0f, 8.0f};
    auto& info = random.AddComponent<InfoRandomSquad>();
    info._anchor = &toggles.transform();
    // The label is left blank, since one template serves every unit type. The info component gets
    // the template and the parent for its copies.
    info._toggleTemplate = engine::Template{"TypeToggle", [](engine::GameObject& root) {
                                                engine::UI::MakeRect(root).SetSizeDelta({195.0f, 64.0f});
                                                // The whole row takes the tap, not only the box.
                                                vui::Image(root, engine::Color(0, 0, 0, 0));
                                                engine::GameObject& box = vui::Rect("Box", root.transform(), {0.0f, 0.5f}, {50, 50}, {30, 0});
                                                vui::Image(box, vui::Wood);
                                                auto& toggle = root.AddComponent<engine::Toggle>();
                                                // The toggle is on the root but its target graphic
                                                // is the box, because the root's own image is fully
                                                // transparent and could show no change of colour.
                                                toggle.targetGraphic = box.GetComponent<engine::Image>();
                                                toggle.graphic = &vui::Image(vui::Rect("On", box.transform(), {0.5f, 0.5f}, {34, 34}), vui::Leaf, false);
                                                vui::Text(vui::Rect("Label", root.transform(), {1.0f, 0.5f}, {135, 60}, {0, 0}, {1.0f, 0.5f}), "",
                                                          24, vui::Parchment)
                                                    .alignment = engine::TextAnchor::MiddleLeft;
                                            }};
    OnClick<engine::GameObject>(CloseButton(random), random, [](engine::GameObject& o) { o.SetActive(false); });
    panel._uiRandomInfo = &info;

    // The village screen's info panels, cut down to what the editor shows.
    auto& buildingInfo = InfoPanel<UI::UIVillage::UIBuildingInfo>(canvas, "BuildingInfo");
    auto& unitInfo = InfoPanel<UI::UIVillage::UIUnitInfo>(canvas, "UnitInfo");
    panel._uiBuildingInfo = &buildingInfo;
    panel._uiUnitInfo = &unitInfo;
    engine::GameObject& building = buildingInfo.gameObject();
    engine::GameObject& unit = unitInfo.gameObject();

    // Hidden only after everything is built and wired. The power panel is not in the list and
    // stays in view from the start.
    for (engine::GameObject* hidden : {&selected, &random, &building, &unit}) hidden->SetActive(false);
}

}  // namespace

void BuildVillageEditor() {
    content::ui::EventSystem();
    World();
    // MainRig fills this in, so it has to run before the viewport receives the pointer at the end.
    engine::Camera* view = nullptr;
    engine::GameObject& mainRig = MainRig(&view);
    // One picture with two holders: the screenshot camera draws into it and the executor reads it,
    // so it is shared. It is square, which the framing in ScreenshotRig counts on.
    auto target = std::make_shared<engine::RenderTexture>();
    target->width = target->height = VillageEditorExecutor::ScreenshotSize;
    target->name = "EditorScreenshot";
    engine::GameObject& shotRig = ScreenshotRig(target);
    army::BuildSpriteBaker();

    engine::GameObject& canvasObject = content::ui::Canvas(EditorCanvasName);
    // Matched to the height: 1920 units high on every screen, as wide as the screen's shape allows.
    canvasObject.GetComponent<engine::CanvasScaler>()->matchWidthOrHeight = 1.0f;
    engine::Transform& canvas = canvasObject.transform();

    // Fills the canvas and is created before the form, palettes and panels, so those lie over it
    // and it receives the touches that miss them. The transparent image gives it something to be
    // touched.
    engine::GameObject& surface = vui::Stretch("TouchSurface", canvas);
    vui::Image(surface, engine::Color(0, 0, 0, 0));
    auto& receiver = surface.AddComponent<VillageEditorTouchReceiver>();
    receiver.onTouchWhenInactive.AddPersistentListener([] {
        // The controller may already be gone, for instance while the scene is being torn down, so
        // its existence is tested before the instance is asked for.
        if (!Quenth::CameraController::InstanceExists()) return;
        Quenth::CameraController& camera = Quenth::CameraController::Instance();
        camera.Rotate();
        camera.Zoom();
        camera.MoveTarget();
    });
    engine::GameObject& area = vui::Stretch("VillageArea", canvas);
    auto& controller = area.AddComponent<VillageEditorController>();
    controller._selectionMarkerTemplate = village::BuildingArrows();
    controller._wallSelectionMarkerTemplate = village::WallArrows();

    // The autoplay finds the editor by this object name.
    engine::GameObject& host = engine::GameObject::Create("VillageEditorExecutor");
    // The component is added before its fields are set, and the wiring is complete only after
    // BuildPanels. Its methods must not be used before then.
    auto& editor = host.AddComponent<VillageEditorExecutor>();
    editor._controller = &controller;
    editor._touchReceiver = &receiver;
    editor._mainCameraContainer = &mainRig;
    editor._screenshotCameraContainer = &shotRig;
    editor._screenshotTarget = target;

    const Form form = BuildForm(editor, canvas);
    engine::RectTransform& palettes = BuildPalettes(editor, canvas);
    BuildPanels(editor, canvas);

    // Placed on the executor's object and not on the canvas, and added last because it needs the
    // rectangles that the form and palette builders return.
    auto& viewport = host.AddComponent<EditorViewport>();
    viewport.view = view;
    viewport.form = form.rect;
    viewport.palettes = &palettes;
}

}  // namespace content::tools
