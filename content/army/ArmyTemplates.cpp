/*
 * Builds the army's reusable objects in code. A template function returns a name and a builder
 * that fills a given root: it sizes the root or sets its layer, adds components, then creates
 * children and stores the parts a component needs in its fields. Interface children are placed by
 * fractions of their parent, and siblings made later draw over earlier ones, so creation order is
 * part of the look. Tile, InkText, Mesh and CardParts do the shared work; card labels start empty
 * and are filled by other code. CardFlight supplies the one animation, which the chest overlay
 * keeps for its cards.
 */
#include "content/army/ArmyTemplates.h"

#include <string>

#include "army/AnimatedChest.h"
#include "army/BuildingCard.h"
#include "army/ChestCard.h"
#include "army/LevelRewardCard.h"
#include "army/ResourceCard.h"
#include "army/ShipyardMenu.h"
#include "army/SquadCard.h"
#include "army/SquadCardDraggable.h"
#include "army/SquadModels.h"
#include "army/UIUnitElementsInfo.h"
#include "content/UIBuild.h"
#include "content/tutorial/TutorialIds.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "foundation/assets/Layers.h"
#include "foundation/tutorial/RuleIdFiller.h"

namespace content::army {
namespace {

// The anchors in the card builders are fractions of this size. The rarity band from 0.84 to 1.0 in
// height, for instance, is 0.16 * 260 = 41.6 high and the full 200 wide.
constexpr engine::Vector2 CardSize{200.0f, 260.0f};

// For roots of fixed size; the chest overlay stretches to its parent instead.
engine::RectTransform& Sized(engine::GameObject& root, engine::Vector2 size) {
    engine::RectTransform& rect = engine::UI::MakeRect(root);
    rect.SetSizeDelta(size);
    return rect;
}

// Relies on Panel putting an Image on the object it returns; without one there would be nothing to
// refer to.
engine::Image& Tile(const std::string& name, engine::Transform& parent, engine::Vector2 min, engine::Vector2 max, const engine::Color& colour) {
    return *ui::Panel(name, parent, min, max, colour).GetComponent<engine::Image>();
}

engine::Text& InkText(const std::string& name, engine::Transform& parent, engine::Vector2 min, engine::Vector2 max, float size,
                      const engine::Color& colour = Ink) {
    // Starts empty, since the text is up to the component that keeps the label. The colour
    // replaces whatever Label chose.
    engine::Text& text = ui::Label(name, parent, min, max, "", size);
    text.SetColor(colour);
    return text;
}

// The parts every squad card has, filled into the card component.
void CardParts(engine::GameObject& root, SquadCard& card) {
    // The card refers to its own children through these fields, so a part that is replaced must be
    // updated in its field too. Fond comes first, to lie behind everything else.
    engine::Transform& t = root.transform();
    card._unitFond = &Tile("Fond", t, {0.0f, 0.0f}, {1.0f, 1.0f}, Paper);
    engine::Image& rarity = Tile("Rarity", t, {0.0f, 0.84f}, {1.0f, 1.0f}, engine::Color::white());
    card._rarityImage = &rarity;
    // Mesh effects act on the graphic of their own object, so the gradient goes on the band itself
    // and the shadow further down on the name label.
    card._gradientColor = &rarity.gameObject().AddComponent<engine::UIGradient>();
    engine::GameObject& frame = engine::UI::CreateUIObject("Picture", &t);
    engine::UI::Rect(frame).SetAnchors({0.06f, 0.18f}, {0.94f, 0.84f});
    // With a zero size delta the rect is exactly its anchor box: 0.88 * 200 = 176 wide and 0.66 *
    // 260 = 171.6 high. A leftover delta would be added to that.
    engine::UI::Rect(frame).SetSizeDelta({0.0f, 0.0f});
    card._unitImage = &Tile("Unit", frame.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, engine::Color::white());
    engine::Text& name = InkText("Name", t, {0.02f, 0.0f}, {0.98f, 0.17f}, 30.0f);
    card._name = &name;
    card._shadow = &name.gameObject().AddComponent<engine::Shadow>();

    // The badge spans heights 0.72 to 0.95 and so overlaps both the picture and the rarity band,
    // which begins at 0.84; made after them, it stays on top. Its number is created after its
    // image for the same reason.
    engine::Image& levelBadge = Tile("LevelBadge", t, {0.0f, 0.72f}, {0.3f, 0.95f}, Night);
    card._levelHandler = &levelBadge;
    card._levelImage = &Tile("LevelImage", levelBadge.transform(), {0.1f, 0.1f}, {0.9f, 0.9f}, engine::Color::white());
    card._unitLevelText = &InkText("Level", levelBadge.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, 36.0f, Paper);

    engine::Image& countBadge = Tile("CountBadge", t, {0.68f, 0.72f}, {1.0f, 0.95f}, Night);
    card._countImage = &countBadge;
    // The reward line of ArmyAutoplay prints this label's text after the "x", so a change in its
    // wording shows in the log.
    card._countHandler = &InkText("Count", countBadge.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, 36.0f, Paper);

    // Two icons stacked at the lower left of the picture: the box is 52 by 62.4, and the element
    // takes its upper half, the range its lower, 52 by 31.2 apiece.
    engine::GameObject& icons = engine::UI::CreateUIObject("Elements", &t);
    engine::UI::Rect(icons).SetAnchors({0.04f, 0.18f}, {0.3f, 0.42f});
    engine::UI::Rect(icons).SetSizeDelta({0.0f, 0.0f});
    auto& elements = icons.AddComponent<UI::UIUnitElementsInfo>();
    elements._attackElement = &Tile("Element", icons.transform(), {0.0f, 0.5f}, {1.0f, 1.0f}, engine::Color::white());
    elements._attackRange = &Tile("Range", icons.transform(), {0.0f, 0.0f}, {1.0f, 0.5f}, engine::Color::white());
    card._unitElementsInfo = &elements;
    // IdFiller has to be set before MarkRule, which is handed the component through that field.
    card.IdFiller = &root.AddComponent<UI::Highlights::RuleIdFiller>();
    tutorial::MarkRule(*card.IdFiller);
}

// Flies out spinning and growing; the opening settles it when it lands.
class CardFlightState : public engine::StateMachineBehaviour {
public:
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& info, int) override {
        // normalizedTime can run on past 1 once the state's length is over, so it is capped and
        // the card holds its end pose. Halfway, at 0.5, the scale is 0.4 + 0.45 = 0.85 and the
        // turn 180 degrees; at 1 the scale is 1.3 and the full 360 degrees leave the card upright.
        const float t = info.normalizedTime > 1.0f ? 1.0f : info.normalizedTime;
        engine::Transform& card = animator.transform();
        card.SetLocalScale(engine::Vector3::one() * (0.4f + 0.9f * t));
        card.SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 360.0f * t));
    }
};

// The material is a shared pointer, so one can serve several meshes. Position and scale are local
// to the parent, and scaling this mesh leaves its siblings as they are.
engine::GameObject& Mesh(const std::string& name, engine::Transform& parent, engine::PrimitiveMesh mesh, engine::Vector3 position,
                         engine::Vector3 scale, std::shared_ptr<engine::Material> material) {
    engine::GameObject& go = engine::GameObject::Create(name, parent);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalScale(scale);
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.SetMaterial(std::move(material));
    return go;
}

}  // namespace

engine::Template SquadCardTemplate(bool draggable) {
    // The flag is captured by value, because the builder can outlive this call.
    return engine::Template{draggable ? "SquadCardDraggable" : "SquadCard", [draggable](engine::GameObject& root) {
                                Sized(root, CardSize);
                                // Both branches yield a SquadCard, so CardParts fills the
                                // draggable kind through its base class and the two look alike.
                                SquadCard& card = draggable ? root.AddComponent<SquadCardDraggable>() : root.AddComponent<SquadCard>();
                                CardParts(root, card);
                            }};
}

engine::Template BuildingCardTemplate() {
    return engine::Template{"BuildingCard", [](engine::GameObject& root) {
                                Sized(root, CardSize);
                                auto& card = root.AddComponent<BuildingCard>();
                                engine::Transform& t = root.transform();
                                // Same background and rarity band as a squad card, without badges
                                // or icons. The picture ends at 0.82, leaving 0.02 * 260 = 5.2
                                // below the band, and starts above the name, whose top is at 0.17.
                                card._unitFond = &Tile("Fond", t, {0.0f, 0.0f}, {1.0f, 1.0f}, Paper);
                                engine::Image& rarity = Tile("Rarity", t, {0.0f, 0.84f}, {1.0f, 1.0f}, engine::Color::white());
                                card._rarityImage = &rarity;
                                card._gradientColor = &rarity.gameObject().AddComponent<engine::UIGradient>();
                                card._buildingImage = &Tile("Building", t, {0.1f, 0.2f}, {0.9f, 0.82f}, engine::Color::white());
                                card._name = &InkText("Name", t, {0.02f, 0.0f}, {0.98f, 0.17f}, 30.0f);
                            }};
}

engine::Template ResourceCardTemplate() {
    return engine::Template{"ResourceCard", [](engine::GameObject& root) {
                                Sized(root, CardSize);
                                auto& card = root.AddComponent<ResourceCard>();
                                // The background is not kept in the card and stays as made here.
                                // Icon and amount do not overlap: the icon starts at 0.3 and the
                                // label ends at 0.28.
                                Tile("Fond", root.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, Paper);
                                card._image = &Tile("Icon", root.transform(), {0.15f, 0.3f}, {0.85f, 0.9f}, engine::Color::white());
                                card._text = &InkText("Amount", root.transform(), {0.0f, 0.0f}, {1.0f, 0.28f}, 44.0f);
                            }};
}

engine::Template ChestCardTemplate() {
    return engine::Template{"ChestCard", [](engine::GameObject& root) {
                                Sized(root, CardSize);
                                auto& card = root.AddComponent<ChestCard>();
                                Tile("Fond", root.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, Paper);
                                // The picture is 0.8 * 200 = 160 wide and 0.65 * 260 = 169 high,
                                // and clears the name strip, which ends at 0.22.
                                card._chestImage = &Tile("Chest", root.transform(), {0.1f, 0.25f}, {0.9f, 0.9f}, engine::Color::white());
                                card._text = &InkText("Name", root.transform(), {0.0f, 0.0f}, {1.0f, 0.22f}, 34.0f);
                            }};
}

engine::Template LevelRewardCardTemplate() {
    return engine::Template{"LevelRewardCard", [](engine::GameObject& root) {
                                // Four fifths of CardSize in both directions (200 * 0.8 = 160, 260
                                // * 0.8 = 208), so a standard card scaled by 0.8 fits exactly. The
                                // numbers are written out, so a change of CardSize has to be
                                // carried over by hand to keep the proportion.
                                Sized(root, {160.0f, 208.0f});
                                auto& card = root.AddComponent<LevelRewardCard>();
                                engine::Image& mark = Tile("CheckMark", root.transform(), {0.62f, 0.0f}, {1.0f, 0.3f}, Leaf);
                                // Lets taps through to whatever lies under the mark.
                                mark.raycastTarget = false;
                                card._checkMark = &mark;
                            }};
}

std::shared_ptr<const engine::AnimatorController> CardFlight() {
    // Built on the first call and shared from then on, which works because CardFlightState holds
    // no data of its own: it acts on the animator passed in. Taking the length from
    // AnimatedChest::_spawnTime ties the flight to the chest's own timing.
    static const auto controller = engine::AnimatorControllerBuilder("CardFlight")
                                       .Layer("Base Layer")
                                       .State("Fly", AnimatedChest::_spawnTime)
                                       .Behaviour<CardFlightState>()
                                       .Build();
    return controller;
}

engine::Template AnimatedChestTemplate() {
    return engine::Template{"AnimatedChest", [](engine::GameObject& root) {
                                engine::RectTransform& rect = engine::UI::MakeRect(root);
                                rect.StretchToParent();
                                // Dims the screen and takes every tap of the opening.
                                root.AddComponent<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.7f});
                                // The id goes on the root, the object that takes the taps.
                                tutorial::MarkId(root, "chest.opening");
                                auto& chest = root.AddComponent<AnimatedChest>();
                                engine::Image& picture = Tile("Chest", root.transform(), {0.3f, 0.55f}, {0.7f, 0.8f}, engine::Color::white());
                                // A tap on the picture thus hits the overlay itself.
                                picture.raycastTarget = false;
                                chest._chestImage = &picture;
                                engine::GameObject& row = engine::UI::CreateUIObject("Cards", &root.transform());
                                engine::UI::Rect(row).SetAnchors({0.05f, 0.25f}, {0.95f, 0.45f});
                                engine::UI::Rect(row).SetSizeDelta({0.0f, 0.0f});
                                auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
                                layout.SetSpacing(20.0f);
                                layout.SetChildAlignment(engine::TextAnchor::MiddleCenter);
                                // Cards keep their own size: the group neither controls their
                                // width and height nor spreads spare width among them. Three cards
                                // 200 wide take 3 * 200 + 2 * 20 = 640, centred in the row; with
                                // forced expansion the gaps would grow beyond 20.
                                layout.childForceExpandWidth = false;
                                layout.childControlWidth = false;
                                layout.childControlHeight = false;
                                chest._layoutGroup = &engine::UI::Rect(row);
                                chest._cardAnimator = CardFlight();
                            }};
}

engine::Template PedestalTemplate() {
    return engine::Template{"Pedestal", [](engine::GameObject& root) {
                                // The base's colour sits in the property that SquadModels names,
                                // so both sides must use that constant. The rim has a material of
                                // its own and keeps its Ink colour when the base is recoloured.
                                auto colour = std::make_shared<engine::Material>("Pedestal", engine::Color::white(),
                                                                                 SquadModels::PedestalColorProperty);
                                Mesh("Base", root.transform(), engine::PrimitiveMesh::Cylinder, {0.0f, -0.25f, 0.0f}, {3.8f, 0.25f, 3.8f}, colour);
                                Mesh("Rim", root.transform(), engine::PrimitiveMesh::Cylinder, {0.0f, -0.5f, 0.0f}, {4.1f, 0.06f, 4.1f},
                                     std::make_shared<engine::Material>("PedestalRim", Ink));
                                // Level and sign sit side by side at x -1 and 1, in front of the
                                // base's centre. No component here keeps them, so their object
                                // names are the handle for finding them; the text and the sprite
                                // are left unset.
                                engine::GameObject& level = engine::GameObject::Create("Level", root.transform());
                                level.transform().SetLocalPosition({-1.0f, -0.25f, -2.0f});
                                auto& text = level.AddComponent<engine::TextMesh>();
                                text.anchor = engine::TextAnchor::MiddleCenter;
                                text.characterSize = 1.4f;
                                text.color = engine::Color::white();
                                engine::GameObject& sign = engine::GameObject::Create("Element", root.transform());
                                sign.transform().SetLocalPosition({1.0f, -0.25f, -2.0f});
                                sign.transform().SetLocalScale({1.2f, 1.2f, 1.2f});
                                sign.AddComponent<engine::SpriteRenderer>();
                            }};
}

engine::Template SawTemplate() {
    return engine::Template{"Saw", [](engine::GameObject& root) {
                                // The layer is set on root, hull and label one by one. A child
                                // left out would stay on its own layer and be missed by a camera
                                // that draws just this one.
                                root.SetLayer(Layers::ShelvesNumber);
                                engine::GameObject& hull = Mesh("Hull", root.transform(), engine::PrimitiveMesh::Box, {0.0f, 0.0f, 0.0f},
                                                                {28.0f, 2.0f, 3.0f}, std::make_shared<engine::Material>("Saw", engine::Color(0.4f, 0.26f, 0.12f, 1.0f)));
                                hull.SetLayer(Layers::ShelvesNumber);
                                // A tap on it leads to the shipyard while it can still rise.
                                auto& collider = root.AddComponent<engine::BoxCollider>();
                                // Repeats the hull's scale, because the collider is on the root,
                                // which that scale does not reach. Change both together, or the
                                // area that takes taps and the visible hull part ways.
                                collider.size = {28.0f, 2.0f, 3.0f};
                                engine::GameObject& label = engine::GameObject::Create("Label", root.transform());
                                label.SetLayer(Layers::ShelvesNumber);
                                // The hull is 3 deep, so its face is at z -1.5; -1.6 puts the text
                                // 0.1 in front of it instead of inside.
                                label.transform().SetLocalPosition({0.0f, 0.0f, -1.6f});
                                auto& text = label.AddComponent<engine::TextMesh>();
                                text.text = "Shipyard builds the next ship";
                                text.anchor = engine::TextAnchor::MiddleCenter;
                                text.characterSize = 1.2f;
                            }};
}

engine::Template NewShipEffectTemplate() {
    return engine::Template{"NewShipEffect", [](engine::GameObject& root) {
                                root.SetLayer(Layers::ShelvesNumber);
                                auto& system = root.AddComponent<engine::ParticleSystem>();
                                // Plays once: a single burst of 20 particles at time 0, no steady
                                // emission, and a lifetime of 1 second.
                                system.main.loop = false;
                                system.main.duration = 1.0f;
                                system.main.startLifetime = 1.0f;
                                system.emission.rateOverTime = 0.0f;
                                system.emission.bursts = {{0.0f, 20}};
                                // When the system has stopped, the whole object goes, and the Glow
                                // child with it. This needs looping off: a looping system would
                                // not stop by itself, and the effect would stay in the scene.
                                system.main.stopAction = engine::ParticleSystemStopAction::Destroy;
                                engine::GameObject& glow = Mesh("Glow", root.transform(), engine::PrimitiveMesh::Sphere, {0.0f, 0.0f, -2.0f},
                                                                {4.0f, 4.0f, 4.0f},
                                                                std::make_shared<engine::Material>("Glow", engine::Color(1.0f, 0.9f, 0.4f, 0.5f)));
                                glow.SetLayer(Layers::ShelvesNumber);
                            }};
}

engine::Template ShipyardCardTemplate() {
    return engine::Template{"ShipyardShipCard", [](engine::GameObject& root) {
                                // Wider than a squad card, so the same fractions give other sizes:
                                // Number is 0.25 * 300 = 75 by 52, and Status takes the remaining
                                // 225 beside it.
                                Sized(root, {300.0f, 260.0f});
                                auto& card = root.AddComponent<ShipyardShipCard>();
                                engine::Transform& t = root.transform();
                                Tile("Fond", t, {0.0f, 0.0f}, {1.0f, 1.0f}, Paper);
                                card._title = &InkText("Title", t, {0.0f, 0.8f}, {1.0f, 1.0f}, 34.0f);
                                card._shipImage = &Tile("Ship", t, {0.1f, 0.2f}, {0.9f, 0.78f}, engine::Color::white());
                                // Comes after the ship picture and so covers its middle, from 0.3
                                // to 0.7 both ways, while it is shown.
                                card._lockImage = &Tile("Lock", t, {0.3f, 0.3f}, {0.7f, 0.7f}, Night);
                                // Must be set before the next line, which hangs the number under
                                // it; hiding the holder's object then hides the number too.
                                card._numberHolder = &Tile("Number", t, {0.0f, 0.0f}, {0.25f, 0.2f}, Night);
                                card._numberText = &InkText("Text", card._numberHolder->transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, 32.0f, Paper);
                                card._status = &InkText("Status", t, {0.25f, 0.0f}, {1.0f, 0.2f}, 26.0f);
                            }};
}

}  // namespace content::army
