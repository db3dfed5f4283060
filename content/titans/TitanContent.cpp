/*
 * Builds in code the ships, ship cards, great titan and HUD parts that a battle or home scene
 * needs for titans. Hull and ShipCardTemplate describe objects as templates whose builders run
 * when they are instantiated, while AddToBattle and AddToHome create objects in the scene at once.
 * Objects that must meet, such as the titan store, the canvas and the decks, are looked up by root
 * name, so renaming one of them breaks the link without an error. ShipLevels and SeatsPerShip set
 * the number of hulls, seats and popup pictures together.
 */
#include "content/titans/TitanContent.h"

#include <string>

#include "army/Transport.h"
#include "battle/flow/BattleSound.h"
#include "battle/flow/Decks.h"
#include "battle/flow/ShipCard.h"
#include "battle/flow/ShipCardList.h"
#include "battle/flow/ShipCardPanel.h"
#include "battle/flow/ShipSpawnTween.h"
#include "battle/flow/TransportCrew.h"
#include "battle/skills/GiantsSkillButton.h"
#include "battle/skills/MeteorRain.h"
#include "battle/skills/TitanRegeneration.h"
#include "battle/skills/TitanStaminaPanel.h"
#include "content/UIBuild.h"
#include "content/skills/HealthBars.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "foundation/config/TitanStorage.h"

namespace content::titans {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr Color Timber{0.45f, 0.3f, 0.17f, 1.0f};
constexpr Color Sail{0.92f, 0.9f, 0.82f, 1.0f};
constexpr Color Rope{0.75f, 0.65f, 0.45f, 1.0f};
constexpr Color CardColour{0.16f, 0.22f, 0.32f, 0.95f};
constexpr Color PopupColour{0.08f, 0.1f, 0.14f, 0.9f};

// Compares exact names among the active scene's root objects only; a child with that name is not
// found, and the result is then null.
GameObject* Root(const std::string& name) {
    for (GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (root->name() == name) return root;
    return nullptr;
}

// Makes a new material on each call, so changing the colour of one part leaves the others as they
// are.
void Model(GameObject& object, engine::PrimitiveMesh mesh, const Color& colour, const std::string& material) {
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.sharedMaterial = std::make_shared<engine::Material>(material, colour);
}

// Longer hulls for higher levels; seats in two rows along the deck, the row nearer the island
// first, so seats k and k + 3 stand side by side.
engine::Template Hull(int level) {
    // The level is captured by value because the builder runs later, when the loop variable in
    // MakeBattleShips is gone.
    return engine::Template{"BattleShip" + std::to_string(level), [level](GameObject& root) {
                                // Gives 8, 10 and 12 for levels 0, 1 and 2; seats, ropes, hull and
                                // bounds all scale from it. MakeBattleShips repeats the formula
                                // for the ship's footprint, so change both together.
                                const float length = 8.0f + 2.0f * static_cast<float>(level);
                                auto& transport = root.AddComponent<Transport>();
                                transport.movementSpeed = 12.0f + 2.0f * static_cast<float>(level);
                                // Centred 1 above the root and 2 high, so the box reaches from the
                                // root's own height to 2 above it, with the hull's width and
                                // length.
                                transport._shipBounds = engine::Bounds(Vector3(0.0f, 1.0f, 0.0f), Vector3(4.0f, 2.0f, length));
                                root.AddComponent<TransportCrew>();
                                root.AddComponent<ShipSpawnTween>();

                                auto& hull = GameObject::Create("Hull", root.transform());
                                hull.transform().SetLocalPosition(Vector3(0.0f, 0.5f, 0.0f));
                                hull.transform().SetLocalScale(Vector3(4.0f, 1.0f, length));
                                Model(hull, engine::PrimitiveMesh::Box, Timber, "ShipHull");
                                auto& mast = GameObject::Create("Mast", root.transform());
                                mast.transform().SetLocalPosition(Vector3(0.0f, 3.0f, 0.0f));
                                mast.transform().SetLocalScale(Vector3(0.2f, 2.5f, 0.2f));
                                Model(mast, engine::PrimitiveMesh::Cylinder, Timber, "ShipMast");
                                auto& sail = GameObject::Create("Sail", root.transform());
                                sail.transform().SetLocalPosition(Vector3(0.0f, 3.5f, 0.3f));
                                sail.transform().SetLocalScale(Vector3(3.0f, 2.5f, 0.1f));
                                Model(sail, engine::PrimitiveMesh::Box, Sail, "ShipSail");

                                // A quarter of the length puts the three seats of a row at -step,
                                // 0 and step. At level 0 that is -2, 0 and 2 on a hull reaching
                                // from -4 to 4, which leaves 2 free at each end.
                                const float step = length / 4.0f;
                                for (int k = 0; k < SeatsPerShip; ++k) {
                                    auto& seat = GameObject::Create("Seat" + std::to_string(k), root.transform());
                                    // The first half of the seats, 0 to 2, takes the negative side
                                    // and 3 to 5 the positive one.
                                    const float side = k < SeatsPerShip / 2 ? -1.0f : 1.0f;
                                    // The remainder picks the place along the deck: seat 4 gives 4
                                    // % 3 - 1 = 0 and lands at (1, 1, 0), beside seat 1 at (-1, 1,
                                    // 0). The 3 is half of SeatsPerShip, so another seat count
                                    // needs a new divisor here.
                                    seat.transform().SetLocalPosition(Vector3(side, 1.0f, step * static_cast<float>(k % 3 - 1)));
                                    // Kept in creation order, so the index in the list equals the
                                    // seat number.
                                    transport.places.emplace_back(&seat);
                                }
                                // Both ropes start at x = -2, the edge of the 4 wide hull, and at
                                // 0.4 of the length from the middle: -3.2 and 3.2 at level 0. The
                                // stern's line is stored before the bow's.
                                for (float end : {-1.0f, 1.0f}) {
                                    auto& rope = GameObject::Create(end < 0 ? "RopeStern" : "RopeBow", root.transform());
                                    rope.transform().SetLocalPosition(Vector3(-2.0f, 1.5f, end * length * 0.4f));
                                    auto& line = rope.AddComponent<engine::LineRenderer>();
                                    line.startWidth = line.endWidth = 0.08f;
                                    line.startColor = line.endColor = Rope;
                                    line.sharedMaterial = std::make_shared<engine::Material>("ShipRope", Rope);
                                    transport._ropes.emplace_back(&line);
                                }
                            }};
}

// Decoration only: with raycasts off, a press goes through the picture to the card or button that
// carries it.
engine::Image& Picture(const std::string& name, engine::Transform& parent, Vector2 min, Vector2 max, const Color& colour) {
    GameObject& object = ui::Panel(name, parent, min, max, colour);
    auto* image = object.GetComponent<engine::Image>();
    image->raycastTarget = false;
    return *image;
}

// The great titan of the big-titan mission: it rises ("Appear"), idles, and its skill state
// makes the meteors erupt three times; the skill button sits beside the decks' switch.
void GreatTitan(GameObject* canvas) {
    // Appear and Skill lead back to Idle by exit time alone; only the step from Idle to Skill
    // waits for the trigger.
    auto controller = engine::AnimatorControllerBuilder("GreatTitan")
                          .Trigger("Skill")
                          .State("Appear", 1.5f).Event(0.2f, "Appear")
                          .State("Idle", 2.0f).Loop()
                          .State("Skill", 3.0f).Event(0.3f, "Erupt").Event(0.5f, "Erupt").Event(0.7f, "Erupt")
                          .Transition("Appear", "Idle").ExitTime(1.0f)
                          .Transition("Idle", "Skill").When("Skill")
                          .Transition("Skill", "Idle").ExitTime(1.0f)
                          .Build();
    auto& titan = GameObject::Create("GreatTitan");
    titan.transform().SetPosition(Vector3(24.0f, 0.0f, -36.0f));
    titan.transform().SetLocalScale(Vector3(4.0f, 4.0f, 4.0f));
    auto& body = GameObject::Create("Body", titan.transform());
    body.transform().SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
    Model(body, engine::PrimitiveMesh::Capsule, Color(0.55f, 0.2f, 0.12f, 1.0f), "GreatTitan");
    // A child of the titan, so its offset is scaled by 4: (0, 2.2, 0.3) becomes 8.8 up and 1.2
    // forward, a world position of (24, 8.8, -34.8). Changing the titan's scale moves the point
    // too.
    auto& mouth = GameObject::Create("MeteorSpawnPoint", titan.transform());
    mouth.transform().SetLocalPosition(Vector3(0.0f, 2.2f, 0.3f));
    auto& animator = titan.AddComponent<engine::Animator>(controller);
    auto& rain = titan.AddComponent<MeteorRain>();
    rain._giantAnimator = &animator;
    rain._meteorSpawnPoint = &mouth;
    rain._islandSize = 40.0f;
    rain.height = 18.0f;
    rain.ease = engine::tween::Ease::InQuad;
    rain._meteorTemplate = engine::Template{"Meteor", [](GameObject& root) {
                                                root.transform().SetLocalScale(Vector3(1.2f, 1.2f, 1.2f));
                                                Model(root, engine::PrimitiveMesh::Sphere, Color(0.95f, 0.45f, 0.1f, 1.0f), "Meteor");
                                            }};
    rain._explosion = engine::Template{"MeteorBlast", [](GameObject& root) { root.AddComponent<engine::ParticleSystem>(); }};
    // Without a canvas the titan and its meteor rain still exist; only the button is left out.
    if (!canvas) return;
    engine::Button& button = ui::Button("TitanSkill", canvas->transform(), {0.01f, 0.12f}, {0.13f, 0.2f}, Color(0.35f, 0.12f, 0.1f, 1.0f), "Meteors");
    auto& fill = Picture("Fill", button.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, Color(1.0f, 0.6f, 0.2f, 0.6f));
    // A filled image can be drawn in part, as a wedge round the centre, which a plain image
    // cannot.
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Radial360;
    auto& skill = button.gameObject().AddComponent<GiantsSkillButton>();
    skill._meteorRain = &rain;
    skill._filledImage = &fill;
    skill.titan = &titan;
}

}  // namespace

// Levels are added in ascending order, so each entry's position equals its level. The footprint is
// the hull's width and length, 4 by 12 for level 2.
std::shared_ptr<BattleShips> MakeBattleShips() {
    std::vector<BattleShips::ShipData> ships;
    for (int level = 0; level < ShipLevels; ++level)
        ships.push_back({level, Hull(level), Vector2(4.0f, 8.0f + 2.0f * static_cast<float>(level))});
    return std::make_shared<BattleShips>(std::move(ships));
}

// The static is built on the first call and lives until the program ends, so the returned
// reference stays valid. Each card instantiated from it runs the builder anew and gets its own
// pictures.
const engine::Template& ShipCardTemplate() {
    static const engine::Template card{"ShipCard", [](GameObject& root) {
                                           engine::UI::MakeRect(root);
                                           root.AddComponent<engine::Image>().SetColor(CardColour);
                                           auto& ship = root.AddComponent<Quenth::ShipCard>();
                                           // White leaves a sprite's own colours unchanged.
                                           ship.cardImage = &Picture("Ship", root.transform(), {0.1f, 0.3f}, {0.9f, 0.9f}, Color::white());
                                           ship.textLevelCard = &ui::Label("Number", root.transform(), {0.0f, 0.0f}, {1.0f, 0.3f}, "", 40.0f);
                                           // The anchors go beyond the card on purpose: the popup
                                           // is twice as wide as the card and floats from 5% to
                                           // 60% of the card's height above its top edge.
                                           GameObject& popup = ui::Panel("Popup", root.transform(), {-0.5f, 1.05f}, {1.5f, 1.6f}, PopupColour);
                                           popup.GetComponent<engine::Image>()->raycastTarget = false;
                                           ship.popup = &engine::UI::Rect(popup);
                                           for (int i = 0; i < SeatsPerShip; ++i) {
                                               // Each seat gets an equal strip of the popup. For i
                                               // = 2 the strip runs from 0.333 to 0.5, the rarity
                                               // picture from 0.343 to 0.49 and the squad picture
                                               // from 0.363 to 0.47.
                                               const float left = static_cast<float>(i) / SeatsPerShip;
                                               const float right = left + 1.0f / SeatsPerShip;
                                               // Created before the squad picture, because later
                                               // siblings are drawn on top; its larger area then
                                               // shows as a border round the squad.
                                               ship._unitRaritys.emplace_back(&Picture("Rarity" + std::to_string(i), popup.transform(),
                                                                                       {left + 0.01f, 0.05f}, {right - 0.01f, 0.95f},
                                                                                       Color::white()));
                                               ship.squadImages.emplace_back(&Picture("Squad" + std::to_string(i), popup.transform(),
                                                                                      {left + 0.03f, 0.15f}, {right - 0.03f, 0.85f},
                                                                                      Color::white()));
                                           }
                                           // Cards start with the popup closed; the pointers
                                           // gathered above stay valid while it is inactive.
                                           popup.SetActive(false);
                                       }};
    return card;
}

void AddToBattle() {
    // A store already in the scene is reused, and one is created only when none is found, so the
    // regeneration below has a store to sit on either way.
    GameObject* storage = Root("TitanStorage");
    if (!storage) {
        storage = &GameObject::Create("TitanStorage");
        storage->AddComponent<TitanStorage>();
    }
    storage->AddComponent<TitanRegeneration>();
    GameObject::Create("BattleSound").AddComponent<BattleSound>();
    GameObject::Create("ShipCardList").AddComponent<ShipCardList>();
    skills::BuildHealthBarCanvas();

    GameObject* canvas = Root("GameCanvas");
    // Called before the null check because GreatTitan copes with a missing canvas itself.
    GreatTitan(canvas);
    if (!canvas) return;
    GameObject& row = ui::Panel("ShipCards", canvas->transform(), {0.3f, 0.02f}, {0.86f, 0.12f}, Color(0, 0, 0, 0));
    // Even a fully transparent image catches presses, so the row would otherwise block the sea in
    // the gaps between cards.
    row.GetComponent<engine::Image>()->raycastTarget = false;
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetSpacing(16.0f);
    auto& panel = row.AddComponent<ShipCardPanel>();
    panel.cardTemplate = ShipCardTemplate();
    panel.cardsParent = &row.transform();
    // Without a "Decks" root the panel keeps its default for this field.
    if (GameObject* decks = Root("Decks")) panel.decks = decks->GetComponent<Decks>();
}

// Unlike AddToBattle this creates no store: when there is none, the stamina line is still built,
// but nothing regenerates and the panel's storage stays unset.
void AddToHome(engine::Transform& parent) {
    GameObject* storage = Root("TitanStorage");
    if (storage) storage->AddComponent<TitanRegeneration>();
    GameObject& line = ui::Panel("TitanStamina", parent, {0.02f, 0.86f}, {0.3f, 0.9f}, PopupColour);
    auto& panel = line.AddComponent<TitanStaminaPanel>();
    if (storage) panel._titanStorage = storage->GetComponent<TitanStorage>();
    panel._staminaText = &ui::Label("Text", line.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, "", 36.0f);
}

}  // namespace content::titans
