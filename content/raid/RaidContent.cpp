/*
 * Builds the battle scene's play parts and the opponent search screen from code. AddBattleFlow
 * works on a scene that already holds the island: it adds the sea, the camera rig, the landing
 * zone and two decks of guns, then the timer and manager, and last the HUD, which needs the
 * finished decks. Helpers create objects and store pointers to them in the components' fields, so
 * each part must exist before the one that refers to it. Button listeners lead on to the other
 * scenes by name.
 */
#include "content/raid/RaidContent.h"

#include <string>
#include <vector>

#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleTimer.h"
#include "battle/flow/Decks.h"
#include "battle/flow/KilledEnemies.h"
#include "battle/flow/LandingZone.h"
#include "battle/flow/SquadsFlightAnimator.h"
#include "battle/flow/TimescaleChangeButton.h"
#include "battle/flow/UIManager.h"
#include "battle/flow/WinPanel.h"
#include "campaign/EnemyBaseGenerator.h"
#include "campaign/EnemyInfo.h"
#include "campaign/SelectionEnemyScene.h"
#include "content/UIBuild.h"
#include "content/tutorial/TutorialIds.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "foundation/assets/Layers.h"
#include "foundation/assets/Tags.h"
#include "foundation/camera/CameraController.h"
#include "foundation/config/TitanStorage.h"
#include "foundation/input/TouchReceiver.h"
#include "foundation/loading/SceneLoader.h"
#include "foundation/tutorial/RuleIdFiller.h"
#include "ui/UIConfirmMenu.h"

namespace content::raid {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr Color SeaColour{0.05f, 0.3f, 0.52f, 1.0f};
constexpr Color HudColour{0.1f, 0.14f, 0.2f, 0.85f};
constexpr Color Gold{0.95f, 0.75f, 0.2f, 1.0f};
constexpr Color Slate{0.35f, 0.38f, 0.42f, 1.0f};
constexpr Color Red{0.75f, 0.22f, 0.2f, 1.0f};
constexpr Color Green{0.25f, 0.6f, 0.3f, 1.0f};
constexpr Color Iron{0.2f, 0.2f, 0.23f, 1.0f};
constexpr Color Timber{0.45f, 0.3f, 0.17f, 1.0f};

// The island is centred on the world origin within a cell or so; the landing band runs round it.
constexpr float LandingSide = 36.0f;
constexpr float LandingCorner = 5.0f;
// Half of 36 is 18 and half of 32 is 16, so the band is 2 units wide along the straight sides.
// MakeLandingZone derives the beach from these two values.
constexpr float LandingInner = 32.0f;
// Where the decks float: in front of the camera, on the player's side of the sea.
const Vector3 DecksPosition{-1.25f, 1.2f, -27.0f};
// The titan deck sits 30 units to the side of the first. The hulls are 14 wide, so they cover -7
// to 7 and 23 to 37 and never overlap.
const Vector3 TitanDeckOffset{30.0f, 0.0f, 0.0f};

void Load(const std::string& scene) { Quenth::SceneLoader::Instance().LoadScene(scene); }

// A root the island made earlier in this build; objects being built are not active yet, so the
// finds that skip inactive objects would not see them.
GameObject* IslandRoot(const std::string& name) {
    // Compares names only, and the first root that matches is returned. Callers have to expect
    // null.
    for (GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (root->name() == name) return root;
    return nullptr;
}

// Every call makes a material of its own, so recolouring one object leaves the others alone, even
// where the material names are equal. The renderer is returned for callers that need to keep it.
engine::MeshRenderer& Model(GameObject& object, engine::PrimitiveMesh mesh, const Color& colour, const std::string& material) {
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.sharedMaterial = std::make_shared<engine::Material>(material, colour);
    return renderer;
}

void Sea() {
    auto& sea = GameObject::Create("Sea");
    sea.SetLayer(Layers::WaterNumber);
    // A little below zero, so that the sea does not share a plane with ground at height 0.
    sea.transform().SetPosition(Vector3(0.0f, -0.2f, 0.0f));
    sea.transform().SetLocalScale(Vector3(40.0f, 1.0f, 40.0f));
    Model(sea, engine::PrimitiveMesh::Plane, SeaColour, "Sea");
}

// Pivot → rig (the controller) → shake → the island's camera, which keeps its place.
void CameraRig() {
    GameObject* camera = IslandRoot("Main Camera");
    auto& pivot = GameObject::Create("CameraPivot");
    auto& rig = GameObject::Create("CameraRig", pivot.transform());
    auto& shake = GameObject::Create("Shake", rig.transform());
    if (camera) {
        // The rig takes over the camera's position and rotation before the camera is hung under
        // it. The camera then keeps its world pose, which puts it at the rig's own origin, and
        // turning the rig does not make it jump.
        rig.transform().SetPositionAndRotation(camera->transform().position(), camera->transform().rotation());
        camera->transform().SetParent(&shake.transform(), true);
    }
    auto& controller = rig.AddComponent<Quenth::CameraController>();
    // The names speak of zoom, not of distance: the least zoom is the farthest, 80, and the
    // greatest is the nearest, 45. Swapping the two numbers would turn zooming round.
    controller.minimalZoomTargetDistance = 80.0f;
    controller.maximalZoomTargetDistance = 45.0f;
    controller.targetZoom = 0.4f;
    controller.targetPositionRadius = 12.0f;
}

// The builder runs later, when a gun is made, so the barrel colour is captured by value; the
// reference passed in may be gone by then.
engine::Template GunTemplate(const Color& barrel) {
    return engine::Template{"DeckGun", [barrel](GameObject& root) {
                                root.SetLayer(Layers::ShipDeckGunNumber);
                                // Halves everything below it, so the sizes and offsets in this
                                // builder are twice what appears in the scene.
                                root.transform().SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
                                auto& gun = root.AddComponent<DeckGun>();
                                auto& id = root.AddComponent<UI::Highlights::RuleIdFiller>();
                                // One template serves every gun of a deck, so the rule keeps an
                                // open {0} slot instead of a fixed id. The filler is handed to the
                                // gun below so that it can reach it.
                                id._rule = "battle.gun.{0}";
                                tutorial::MarkRule(id);
                                gun.IdFiller = &id;
                                auto& carriage = GameObject::Create("Carriage", root.transform());
                                carriage.transform().SetLocalScale(Vector3(2.4f, 1.0f, 3.0f));
                                Model(carriage, engine::PrimitiveMesh::Box, Timber, "GunCarriage");
                                auto& body = GameObject::Create("Barrel", root.transform());
                                body.SetLayer(Layers::ShipDeckGunNumber);
                                body.transform().SetLocalPosition(Vector3(0.0f, 1.2f, 0.8f));
                                // Tips the barrel toward positive z, which is where the island
                                // lies from the decks at z -27.
                                body.transform().SetLocalEulerAngles(Vector3(70.0f, 0.0f, 0.0f));
                                body.transform().SetLocalScale(Vector3(1.2f, 2.2f, 1.2f));
                                Model(body, engine::PrimitiveMesh::Cylinder, barrel, "GunBarrel");
                                // The tap target: a child of the gun, as the deck looks for it.
                                auto& hit = GameObject::Create("Hit", root.transform());
                                hit.SetLayer(Layers::ShipDeckGunNumber);
                                auto& box = hit.AddComponent<engine::BoxCollider>();
                                // At half scale this is 1.6 by 1.8 by 2. The width stays under the
                                // 2.3 spacing that MakeDeck sets, so neighbouring guns in a row
                                // keep separate tap areas.
                                box.size = Vector3(3.2f, 3.6f, 4.0f);
                                box.center = Vector3(0.0f, 1.2f, 0.4f);
                                // Hung on the root and not on the barrel, whose uneven scale would
                                // distort this offset and the smoke below it. With the root's
                                // scale the muzzle is 1.5 up and 0.8 forward.
                                auto& muzzle = GameObject::Create("Muzzle", root.transform());
                                muzzle.transform().SetLocalPosition(Vector3(0.0f, 3.0f, 1.6f));
                                gun._shootingPoint = &muzzle.transform();
                                auto& smoke = GameObject::Create("Smoke", muzzle.transform());
                                auto& particles = smoke.AddComponent<engine::ParticleSystem>();
                                // Neither starts by itself nor repeats: each start gives one puff
                                // of half a second.
                                particles.main.playOnAwake = false;
                                particles.main.duration = 0.5f;
                                particles.main.loop = false;
                            }};
}

// Builds one ship's deck: a hull to look at, an anchor for the guns and the Deck component. No
// guns are made here; the deck only gets the template for them. The zone must outlive the deck,
// which keeps a pointer to it.
Deck& MakeDeck(const std::string& name, engine::Transform& parent, const Vector3& localPosition, const Color& barrel,
               LandingZone& zone) {
    auto& object = GameObject::Create(name, parent);
    object.transform().SetLocalPosition(localPosition);
    // The hull is a separate child because its scale of 14 by 1.2 by 4.5 would otherwise stretch
    // the guns as well. The anchor beside it stays unscaled.
    auto& hull = GameObject::Create("Hull", object.transform());
    hull.transform().SetLocalPosition(Vector3(0.0f, -0.8f, 0.0f));
    hull.transform().SetLocalScale(Vector3(14.0f, 1.2f, 4.5f));
    Model(hull, engine::PrimitiveMesh::Box, Timber, "DeckHull");
    auto& anchor = GameObject::Create("Anchor", object.transform());
    auto& deck = object.AddComponent<Deck>();
    deck._gunTemplate = GunTemplate(barrel);
    deck._gunAnchor = &anchor.transform();
    deck._gunXSpacing = 2.3f;
    deck.gunLayerMask = Layers::ShipDeckGunMask;
    // The row bows toward the island and its ends turn a little inwards.
    deck.gunsRotationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    deck.gunZPositionCurve = engine::AnimationCurve({{-2.0f, -0.6f}, {0.0f, 0.0f}, {2.0f, -0.6f}});
    // AddBattleFlow passes the same zone to both decks, so squads and titan share one landing
    // area.
    deck._landingZone = &zone;
    return deck;
}

LandingZone& MakeLandingZone() {
    auto& object = GameObject::Create("LandingZone");
    auto& zone = object.AddComponent<LandingZone>();
    zone.sideLength = LandingSide;
    zone.cornerRadius = LandingCorner;
    zone.innerSquareSideLength = LandingInner;
    // The beach on the player's side takes taps directly; elsewhere the nearer outline does.
    auto& beach = GameObject::Create("Beach", object.transform());
    beach.SetLayer(Layers::LandingZoneNumber);
    // The centre is at z -17, one unit outside the inner square's edge at -16.
    beach.transform().SetPosition(Vector3(0.0f, 0.0f, -LandingInner / 2.0f - 1.0f));
    auto& box = beach.AddComponent<engine::BoxCollider>();
    // The depth is 18 - 16 + 1 = 3, so the box runs from z -18.5 to -15.5 and reaches half a unit
    // past the band on both sides. RaidAutoplay taps at z -16.5, inside it; changing the zone's
    // sizes means checking that point too.
    box.size = Vector3(LandingSide, 0.2f, LandingSide / 2.0f - LandingInner / 2.0f + 1.0f);
    zone._primaryCollider = &box;
    auto& visual = GameObject::Create("Outline", beach.transform());
    visual.transform().SetLocalPosition(Vector3(0.0f, 0.05f, 0.0f));
    // The plane mesh is 10 units wide, hence the division: a scale of 3.6 by 0.3 gives 36 by 3,
    // the same ground as the collider.
    visual.transform().SetLocalScale(Vector3(LandingSide / 10.0f, 1.0f, (LandingSide / 2.0f - LandingInner / 2.0f + 1.0f) / 10.0f));
    // The alpha is 0, so the outline stays unseen until its colour is changed through the renderer
    // stored here.
    zone._visual = &Model(visual, engine::PrimitiveMesh::Plane, Color(1.0f, 1.0f, 1.0f, 0.0f), "LandingZone");
    return zone;
}

void SquadFlight() {
    // The curve starts at 1, passes 2.4 at 0.4 of the flight and ends at 0. The last key arrives
    // with a slope of -6, so the squad comes down steeply rather than gliding in.
    auto& flights = GameObject::Create("SquadsFlightAnimator").AddComponent<SquadsFlightAnimator>();
    // Leaves the muzzle, rises, and comes down to the ground at the end.
    flights.flightCurve = engine::AnimationCurve({{0.0f, 1.0f, 0.0f, 4.0f}, {0.4f, 2.4f}, {1.0f, 0.0f, -6.0f, 0.0f}});
}

// White is only the starting colour; the label is returned so that a caller can change it, as the
// result panel's title does.
engine::Text& Label(engine::Transform& parent, const std::string& name, Vector2 min, Vector2 max, const std::string& text, float size) {
    auto& label = ui::Label(name, parent, min, max, text, size);
    label.SetColor(Color::white());
    return label;
}

// Covers the whole canvas with an invisible image, which gives the receiver an area to be touched.
// Hud adds it first, so the buttons and panels created later lie above it and keep their own taps.
GameObject& TouchSurface(engine::Transform& canvas) {
    auto& surface = engine::UI::CreateUIObject("TouchSurface", &canvas);
    engine::UI::Rect(surface).StretchToParent();
    surface.AddComponent<engine::Image>().SetColor(Color::clear());
    auto& receiver = surface.AddComponent<Quenth::TouchReceiver>();
    // A finger across the island turns the view, as at home.
    receiver.onTouch.AddPersistentListener([] {
        // The camera controller is looked up at each touch instead of being captured, and a touch
        // without one does nothing.
        if (!Quenth::CameraController::InstanceExists()) return;
        Quenth::CameraController& camera = Quenth::CameraController::Instance();
        camera.Rotate();
        camera.Zoom();
        camera.MoveTarget();
    });
    return surface;
}

// Three stars over their empty places, then a row of resources per pair.
WinPanel& ResultPanel(engine::Transform& canvas, const std::string& name, const std::string& title, const Color& colour) {
    auto& object = ui::Panel(name, canvas, {0.3f, 0.2f}, {0.7f, 0.8f}, HudColour);
    auto& panel = object.AddComponent<WinPanel>();
    Label(object.transform(), "Title", {0.0f, 0.84f}, {1.0f, 0.98f}, title, 56.0f).SetColor(colour);
    for (int i = 0; i < 3; ++i) {
        // The stars start at 0.2, 0.4 and 0.6 of the panel's width and are 0.18 wide, which leaves
        // a gap of 0.02 between them.
        const float x = 0.2f + 0.2f * static_cast<float>(i);
        // Siblings on one spot: either the place or the star shows.
        auto& place = ui::Panel("StarPlace" + std::to_string(i), object.transform(), {x, 0.66f}, {x + 0.18f, 0.82f}, Slate);
        auto& star = ui::Panel("Star" + std::to_string(i), object.transform(), {x, 0.66f}, {x + 0.18f, 0.82f}, Gold);
        // Place and star are added in the same pass, so equal indexes in the two lists belong to
        // the same spot.
        panel._starPlaces.emplace_back(place.GetComponent<engine::Image>());
        panel._stars.emplace_back(star.GetComponent<engine::Image>());
    }
    // Describes one row together with the addresses of the panel's fields it has to fill. The loop
    // below can then build three different rows with the same code, and the table is dropped when
    // the function ends.
    struct RowSpec {
        std::string name;
        float top;
        engine::Ref<GameObject>* row;
        std::string left, right;
        engine::Ref<GameObject>* leftHolder;
        engine::Ref<engine::Text>* leftText;
        engine::Ref<GameObject>* rightHolder;
        engine::Ref<engine::Text>* rightText;
    };
    const std::vector<RowSpec> rows{
        {"CoinsAndBoards", 0.62f, &panel.coinsAndBoardsHolder, "Coins", "Boards", &panel._coinsHolder, &panel._coinsText,
         &panel._boardsHolder, &panel._boardsText},
        {"RatingAndXp", 0.48f, &panel.ratingAndXpHolder, "Rating", "Xp", &panel._eloHolder, &panel._eloText, &panel._xpHolder,
         &panel._xpText},
        {"TreasuresAndLogs", 0.34f, &panel.treasuresAndLogsHolder, "Treasures", "Logs", &panel._treasuryHolder,
         &panel._treasuryText, &panel._logsHolder, &panel._logsText},
    };
    for (const RowSpec& spec : rows) {
        auto& row = engine::UI::CreateUIObject(spec.name, &object.transform());
        // A row hangs down 0.12 from its top: the first covers 0.50 to 0.62 and the next one
        // starts at 0.48. The last ends at 0.22, clear of the buttons, which reach up to 0.16.
        engine::UI::Rect(row).SetAnchors({0.05f, spec.top - 0.12f}, {0.95f, spec.top});
        engine::UI::Rect(row).SetSizeDelta({0.0f, 0.0f});
        *spec.row = &row;
        // Side 0 fills the left part, 0 to 0.48, and side 1 the right, 0.5 to 0.98. The same index
        // selects the title and the panel fields, so the picture and the reference cannot get
        // mixed up.
        for (int side = 0; side < 2; ++side) {
            const std::string& what = side == 0 ? spec.left : spec.right;
            auto& holder = ui::Panel(what, row.transform(), {side * 0.5f, 0.0f}, {side * 0.5f + 0.48f, 1.0f}, Slate);
            Label(holder.transform(), "Name", {0.0f, 0.0f}, {0.5f, 1.0f}, what, 32.0f);
            auto& amount = Label(holder.transform(), "Amount", {0.5f, 0.0f}, {1.0f, 1.0f}, "", 36.0f);
            *(side == 0 ? spec.leftHolder : spec.rightHolder) = &holder;
            *(side == 0 ? spec.leftText : spec.rightText) = &amount;
        }
    }
    // The rating row: the rating before the payment, and its change beside it.
    auto& change = Label(panel._eloHolder->transform(), "Change", {0.3f, 0.0f}, {0.5f, 1.0f}, "", 30.0f);
    // The label hangs under _eloHolder, which is set only in the loop above, so this part has to
    // follow it.
    panel._eloAdded = &change;
    auto& home = ui::Button("Home", object.transform(), {0.08f, 0.04f}, {0.46f, 0.16f}, Slate, "Home");
    // RaidAutoplay taps this button by the name "Home" and waits for this scene, so a change to
    // either has to be made there as well.
    home.onClick.AddPersistentListener([] { Load("StartScene"); });
    tutorial::MarkId(home.gameObject(), "battle.result.home");
    auto& next = ui::Button("NextRaid", object.transform(), {0.54f, 0.04f}, {0.92f, 0.16f}, Green, "Next raid");
    next.onClick.AddPersistentListener([] { Load("SelectionEnemy"); });
    panel._goToNextBattleButton = &next;
    // Hidden last, once all parts are in place. RaidAutoplay takes a visible panel as the end of
    // the battle, so it must not start out shown.
    object.SetActive(false);
    return panel;
}

// One dialog for any question: title and description start empty and are filled in when it is
// used. Hud adds it last, which puts it above the rest of the canvas.
void ConfirmDialog(engine::Transform& canvas) {
    auto& dialog = engine::UI::CreateUIObject("ConfirmMenu", &canvas);
    engine::UI::Rect(dialog).StretchToParent();
    auto& menu = dialog.AddComponent<UIConfirmMenu>();
    // Fills the screen and is made before the box, so it lies behind the box and catches the taps
    // that miss it.
    auto& backdrop = ui::Button("Backdrop", dialog.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, Color(0.0f, 0.0f, 0.0f, 0.5f), "");
    auto& box = ui::Panel("Box", dialog.transform(), {0.3f, 0.35f}, {0.7f, 0.65f}, HudColour);
    menu._menuName = &Label(box.transform(), "Title", {0.0f, 0.7f}, {1.0f, 0.95f}, "", 48.0f);
    menu._description = &Label(box.transform(), "Description", {0.05f, 0.35f}, {0.95f, 0.7f}, "", 34.0f);
    auto& no = ui::Button("Cancel", box.transform(), {0.08f, 0.06f}, {0.46f, 0.3f}, Slate, "no");
    auto& yes = ui::Button("Confirm", box.transform(), {0.54f, 0.06f}, {0.92f, 0.3f}, Red, "yes");
    menu._invisibleButton = &backdrop;
    menu._cancelButton = &no;
    menu._confirmButton = &yes;
    // Relies on ui::Button naming its caption child "Text"; the result of Find is used unchecked,
    // here and for the speed button.
    menu._cancel = no.transform().Find("Text")->gameObject().GetComponent<engine::Text>();
    menu._confirm = yes.transform().Find("Text")->gameObject().GetComponent<engine::Text>();
}

void EnemyPanel(engine::Transform& canvas) {
    auto& object = ui::Panel("EnemyInfo", canvas, {0.72f, 0.86f}, {0.99f, 0.99f}, HudColour);
    auto& info = object.AddComponent<EnemyInfo>();
    // The generator belongs to the island and may be absent, in which case the field stays unset.
    // IslandRoot is used because the object may not be active yet.
    if (GameObject* generator = IslandRoot("EnemyBaseGenerator")) info._enemyBaseGenerator = generator->GetComponent<EnemyBaseGenerator>();
    info._enemyName = &Label(object.transform(), "Name", {0.02f, 0.5f}, {0.98f, 0.98f}, "", 40.0f);
    // White leaves the sprite's own colours untinted once one is set.
    auto& element = ui::Panel("Element", object.transform(), {0.04f, 0.06f}, {0.24f, 0.46f}, Color::white());
    info._elementImage = element.GetComponent<engine::Image>();
    info._enemyPower = &Label(object.transform(), "Power", {0.3f, 0.04f}, {0.98f, 0.48f}, "", 40.0f);
}

// Later children of the canvas lie over earlier ones, so the order of these calls is also the
// drawing order: touch surface, controls, result panels, dialog.
void Hud(Decks& decks) {
    auto& canvas = ui::Canvas("GameCanvas");
    TouchSurface(canvas.transform());
    auto& hud = canvas.AddComponent<Quenth::UIManager>();

    auto& timerPanel = ui::Panel("TimerPanel", canvas.transform(), {0.42f, 0.92f}, {0.58f, 0.99f}, HudColour);
    hud._timerPanel = &timerPanel;
    hud._battleTimerText = &Label(timerPanel.transform(), "Timer", {0.0f, 0.0f}, {1.0f, 1.0f}, "", 52.0f);
    hud._cancelButton = &ui::Button("Cancel", canvas.transform(), {0.01f, 0.92f}, {0.13f, 0.99f}, Red, "Leave");
    hud._nextBaseButton = &ui::Button("NextBase", canvas.transform(), {0.86f, 0.74f}, {0.99f, 0.82f}, Slate, "Next base");

    auto& speed = ui::Button("Speed", canvas.transform(), {0.88f, 0.02f}, {0.99f, 0.1f}, Slate, "1x");
    auto& scales = speed.gameObject().AddComponent<TimescaleChangeButton>();
    scales._timeScales = {1.0f, 2.0f, 3.0f};
    // Points at the first scale, 1, and has to agree with the "1x" the button is created with.
    scales.index = 0;
    scales._timescaleText = speed.transform().Find("Text")->gameObject().GetComponent<engine::Text>();
    // Listeners hold a Ref and test it, so a click after the component is destroyed does nothing.
    engine::Ref<TimescaleChangeButton> scalesRef(&scales);
    speed.onClick.AddPersistentListener([scalesRef] {
        if (scalesRef) scalesRef->Toggle();
    });
    hud._timeScaleButton = &speed.gameObject();

    auto& swap = ui::Button("SwitchDecks", canvas.transform(), {0.01f, 0.02f}, {0.13f, 0.1f}, Slate, "Titan");
    engine::Ref<Decks> decksRef(&decks);
    swap.onClick.AddPersistentListener([decksRef] {
        if (decksRef) decksRef->SwitchDecks(0.0f);
    });
    // The decks get the button too, so this assignment ties two parts built in different
    // functions; Hud cannot run before Decks exists.
    decks.switchDecksButton = &swap;

    EnemyPanel(canvas.transform());
    // Victory and defeat use the same builder and the same component; only the name, the title and
    // its colour differ.
    hud._winPanel = &ResultPanel(canvas.transform(), "WinPanel", "Victory", Gold);
    hud._losePanel = &ResultPanel(canvas.transform(), "LosePanel", "Defeat", Red);
    ConfirmDialog(canvas.transform());
}

}  // namespace

// Gives other content the same iron gun that the units deck uses.
engine::Template DeckGunTemplate() { return GunTemplate(Iron); }

// Run after the island is built, in the same scene: the camera, the enemy generator and perhaps
// the titan storage are looked up among its roots by name.
void AddBattleFlow() {
    Sea();
    CameraRig();
    // Created only if the scene has no root of that name, so a storage made earlier is not
    // doubled.
    if (!IslandRoot("TitanStorage")) GameObject::Create("TitanStorage").AddComponent<TitanStorage>();
    GameObject::Create("KilledEnemies").AddComponent<KilledEnemies>();
    // Made before the decks, because both keep a pointer to it.
    LandingZone& zone = MakeLandingZone();
    SquadFlight();

    auto& decksObject = GameObject::Create("Decks");
    decksObject.transform().SetPosition(DecksPosition);
    auto& decks = decksObject.AddComponent<Decks>();
    decks.unitsDeck = &MakeDeck("UnitsDeck", decksObject.transform(), Vector3::zero(), Iron, zone);
    decks.giantDeck = &MakeDeck("TitanDeck", decksObject.transform(), TitanDeckOffset, Red, zone);
    // Decks is a root object, so its local position equals its world position and the offset can
    // be added to DecksPosition. The result is (-1.25, -4.8, -39): down and away from the island.
    decks.noGunsLeftLocalPosition = DecksPosition + Vector3(0.0f, -6.0f, -12.0f);
    decks.noGunsLeftMoveTime = 1.0f;
    // This easing draws back a little against the direction of travel before it sets off.
    decks.noGunsLeftMoveEase = engine::tween::Ease::InBack;

    auto& flow = GameObject::Create("BattleFlow");
    // The timer gets its two countdowns before the manager is given a pointer to it.
    auto& timer = flow.AddComponent<BattleTimer>();
    timer.battleStartSeconds = StartCountdownSeconds;
    timer.battleSeconds = BattleCountdownSeconds;
    flow.AddComponent<BattleManager>()._battleTimer = &timer;
    Hud(decks);
}

// A scene of its own with one message and one way out. It needs its own event system, without
// which the Cancel button would get no taps. The search component sits on a separate root, outside
// the canvas.
void BuildSelectionEnemy() {
    ui::EventSystem();
    auto& canvas = ui::Canvas("SelectionCanvas");
    auto& panel = ui::Panel("Panel", canvas.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, SeaColour);
    Label(panel.transform(), "Searching", {0.0f, 0.55f}, {1.0f, 0.7f}, "Looking for an opponent...", 72.0f);
    auto& search = GameObject::Create("Search").AddComponent<SelectionEnemyScene>();
    search.secondsBeforeLoading = SearchSeconds;
    engine::Ref<SelectionEnemyScene> searchRef(&search);
    auto& cancel = ui::Button("Cancel", panel.transform(), {0.4f, 0.25f}, {0.6f, 0.33f}, Red, "Cancel");
    // The Ref keeps the click harmless if the search object has already been destroyed.
    cancel.onClick.AddPersistentListener([searchRef] {
        if (searchRef) searchRef->CancelSearch();
    });
}

// One scene name, so every raid is fought in "Game". RaidAutoplay waits for exactly this name, and
// ScriptablesList registers the list.
std::shared_ptr<BaseList> MakeBaseList() {
    auto list = std::make_shared<BaseList>();
    list->scenesBasePlayer = {"Game"};
    return list;
}

}  // namespace content::raid
