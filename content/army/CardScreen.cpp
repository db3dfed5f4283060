/*
 * Builds the card screen's UI tree, the 3D shelves it shows through a render texture, two village
 * windows and the portrait studio, wiring components together by plain pointers. BuildCardScreen
 * creates the card list first, since the barracks, the shelves, the chest buttons and the squad
 * popups all point to it, and links back to later objects are filled in once those exist. The
 * small helpers before it lay out rectangles as fractions of their parent. BuildVillageBarracks
 * needs the parts that BuildCardScreen returns, while the shipyard window and the portrait studio
 * stand on their own. Windows and popups that start hidden are switched off only after their
 * children and listeners are in place.
 */
#include "content/army/CardScreen.h"

#include <memory>
#include <string>

#include "army/CardCollectionController.h"
#include "army/ArmyRules.h"
#include "army/CardsMenu.h"
#include "army/ChestButton.h"
#include "army/GunsElement.h"
#include "army/ShipInfo.h"
#include "army/ShipyardMenu.h"
#include "army/ShipStorage.h"
#include "army/SpriteBaker.h"
#include "army/UIUnitPanel.h"
#include "army/UIUnitShelfs.h"
#include "army/UnitCollectionController.h"
#include "content/UIBuild.h"
#include "content/army/ArmyTemplates.h"
#include "content/tutorial/TutorialIds.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "foundation/assets/Layers.h"
#include "foundation/enums/EnumText.h"
#include "foundation/input/IMenuSwitchboard.h"
#include "shop/UIChestDrop.h"
#include "shop/UIShopConfirmMenu.h"
#include "ui/ShelvesTip.h"
#include "ui/SizedRT.h"

namespace content::army {
namespace {

constexpr engine::Color Sea{0.05f, 0.25f, 0.4f, 1.0f};
// Black at 60 percent, laid over the whole popup area behind a popup's box so the screen below
// stays faintly visible.
constexpr engine::Color Dusk{0.0f, 0.0f, 0.0f, 0.6f};
// Width over height, shared by the shelves camera and the fitter of the view that shows its
// texture. If the two differed, the shelves would look stretched.
constexpr float TextureAspect = 1.6f;

// The anchors are fractions of the parent, and the zero size delta makes the rectangle match them
// exactly. For example, {0.04, 0.855} to {0.96, 0.915} covers 92 percent of the parent's width and
// 6 percent of its height.
engine::GameObject& Place(const std::string& name, engine::Transform& parent, engine::Vector2 min, engine::Vector2 max) {
    engine::GameObject& go = engine::UI::CreateUIObject(name, &parent);
    engine::UI::Rect(go).SetAnchors(min, max);
    engine::UI::Rect(go).SetSizeDelta({0.0f, 0.0f});
    return go;
}

// Size comes before text here but after it in ui::Label, so take care with the argument order when
// swapping one for the other.
engine::Text& Label(const std::string& name, engine::Transform& parent, engine::Vector2 min, engine::Vector2 max, float size,
                    const engine::Color& colour, const std::string& text = "") {
    engine::Text& label = ui::Label(name, parent, min, max, text, size);
    label.SetColor(colour);
    return label;
}

// A masked row that scrolls sideways; returns the scroll view, its content is "Content".
engine::GameObject& ScrollRow(const std::string& name, engine::Transform& parent, engine::Vector2 min, engine::Vector2 max) {
    engine::GameObject& view = ui::Panel(name, parent, min, max, {0.0f, 0.0f, 0.0f, 0.25f});
    // Clips the cards to the view's rectangle, so those scrolled past either end are not drawn
    // over the neighbouring panels.
    view.AddComponent<engine::RectMask2D>();
    engine::GameObject& content = engine::UI::CreateUIObject("Content", &view.transform());
    engine::RectTransform& rect = engine::UI::Rect(content);
    // The content is pinned to the left edge and stretched to the view's height. With the pivot on
    // the left as well, it grows to the right as cards are added, and the first card stays at the
    // start of the row.
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 0.5f});
    rect.SetSizeDelta({0.0f, 0.0f});
    auto& layout = content.AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetSpacing(16.0f);
    layout.SetPadding({16.0f, 16.0f, 10.0f, 10.0f});
    layout.SetChildAlignment(engine::TextAnchor::MiddleLeft);
    // The layout only positions the cards. Their width and height stay as each card sets them, and
    // spare room is not shared out among them.
    layout.childControlWidth = false;
    layout.childControlHeight = false;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    // The content's width follows its children, which gives the scroll view its range. Three cards
    // 200 wide need 16 + 600 + 2 * 16 + 16 = 664 units, counting padding and spacing.
    content.AddComponent<engine::ContentSizeFitter>().horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.content = &rect;
    scroll.vertical = false;
    // Stops the row dead at its ends instead of letting it be pulled past them.
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    return view;
}

// Besides creating the button, this appends one entry to menu.buttons and one to menu.fonts, so
// the order of the calls decides each tab's index in both lists.
engine::Button& Tab(const std::string& name, engine::Transform& parent, engine::Vector2 min, engine::Vector2 max, const std::string& text,
                    CardsMenu& menu) {
    engine::Button& tab = ui::Button(name, parent, min, max, Wood, text);
    CardsMenuButton button;
    button.rect = &engine::UI::Rect(tab.gameObject());
    button.element = &tab.gameObject().AddComponent<engine::LayoutElement>();
    // The caption is looked up by the child name "Text". If there is no such child, the tab still
    // works but its text pointer stays null.
    engine::Transform* label = tab.transform().Find("Text");
    button.text = label ? dynamic_cast<engine::RectTransform*>(label) : nullptr;
    engine::GameObject& active = ui::Panel("ActiveOutline", tab.transform(), {0.0f, 0.0f}, {1.0f, 0.06f}, Paper);
    // The outline strips are decoration only, so they are kept out of pointer hits.
    active.GetComponent<engine::Image>()->raycastTarget = false;
    engine::GameObject& inactive = ui::Panel("InactiveOutline", tab.transform(), {0.0f, 0.0f}, {1.0f, 0.03f}, Ink);
    inactive.GetComponent<engine::Image>()->raycastTarget = false;
    // Both outlines are left active here; the menu is handed the pair so it can tell the selected
    // tab from the others.
    button.activeOutline = &active;
    button.inactiveOutline = &inactive;
    menu.buttons.push_back(button);
    // A tab without a caption still adds a null entry, which keeps fonts the same length as
    // buttons and the indices matched.
    menu.fonts.emplace_back(label ? label->gameObject().GetComponent<engine::Text>() : nullptr);
    return tab;
}

// A popup over one squad: a row of an upgrade button with its price and a cut button with its
// refund, hidden by default; the row is `buttonsRect`.
template <class Popup>
Popup& SquadPopup(const std::string& name, engine::Transform& popups, CardCollectionController& cards) {
    // Popup can be any component that has the fields set below under these exact names;
    // UIUnitShelfs and UIUnitPanel are the two used. The root is a small marker and everything
    // visible hangs in the row under it.
    engine::GameObject& root = engine::UI::CreateUIObject(name, &popups);
    engine::RectTransform& rect = engine::UI::Rect(root);
    // Anchoring both corners to the parent's bottom left makes the popup's anchored position count
    // from that corner, so it can be moved to a squad by coordinates alone.
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetSizeDelta({10.0f, 10.0f});
    auto& popup = root.AddComponent<Popup>();
    popup.cardCollection = &cards;
    engine::GameObject& row = engine::UI::CreateUIObject("Buttons", &root.transform());
    engine::RectTransform& rowRect = engine::UI::Rect(row);
    rowRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rowRect.SetSizeDelta({560.0f, 130.0f});
    // Lifts the row clear of the point the popup marks. With a centred pivot and a height of 130,
    // it spans 125 to 255 units above the root's centre.
    rowRect.SetAnchoredPosition({0.0f, 190.0f});
    ui::Panel("Back", row.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, Night);
    engine::Button& upgrade = ui::Button("Upgrade", row.transform(), {0.02f, 0.1f}, {0.49f, 0.9f}, Leaf, "Up");
    engine::Button& cut = ui::Button("Cut", row.transform(), {0.51f, 0.1f}, {0.98f, 0.9f}, Rust, "Cut");
    popup.upgradeButtonText = &Label("Price", upgrade.transform(), {0.55f, 0.0f}, {1.0f, 1.0f}, 44.0f, Paper);
    popup.downgradeButtonText = &Label("Refund", cut.transform(), {0.55f, 0.0f}, {1.0f, 1.0f}, 44.0f, Paper);
    // The caption is narrowed to the left 55 percent of each button, because the price or refund
    // label takes the rest and the two would otherwise overlap.
    for (engine::Button* button : {&upgrade, &cut})
        if (engine::Transform* text = button->transform().Find("Text")) {
            engine::UI::Rect(text->gameObject()).SetAnchors({0.0f, 0.0f}, {0.55f, 1.0f});
        }
    popup._upgradeButton = &upgrade;
    popup._cutButton = &cut;
    popup.buttonsRect = &rowRect;
    // Each popup gets its own material, so changing it on one leaves the other alone.
    popup._grayscaleMat = std::make_shared<engine::Material>("Grayscale", engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    return popup;
}

// White is the neutral tint: a sprite assigned later shows in its own colours. The tile ignores
// the pointer, as it is only a picture.
engine::Image& IconTile(const std::string& name, engine::Transform& parent, engine::Vector2 min, engine::Vector2 max) {
    engine::Image& image = *ui::Panel(name, parent, min, max, engine::Color::white()).GetComponent<engine::Image>();
    image.raycastTarget = false;
    return image;
}

UI::UIShop::UIShopConfirmMenu& ConfirmPopup(engine::Transform& popups) {
    engine::GameObject& popup = ui::Panel("ChestConfirm", popups, {0.0f, 0.0f}, {1.0f, 1.0f}, Dusk);
    engine::Transform& box = ui::Panel("Box", popup.transform(), {0.08f, 0.28f}, {0.92f, 0.74f}, Paper).transform();
    // The component sits on the full-size root rather than on the box, so switching its object off
    // hides the dark backdrop together with the box.
    auto& menu = popup.AddComponent<UI::UIShop::UIShopConfirmMenu>();
    menu._menuName = &Label("Title", box, {0.05f, 0.86f}, {0.95f, 0.98f}, 64.0f, Ink);
    menu._image = &IconTile("Chest", box, {0.06f, 0.46f}, {0.44f, 0.84f});
    // This holder and the plain count label below use the same rectangle, from {0.5, 0.62} to
    // {0.95, 0.84}. Their texts would print over each other if both were filled and shown.
    engine::GameObject& count = Place("CardsCount", box, {0.5f, 0.62f}, {0.95f, 0.84f});
    menu._cardsCount = &count;
    menu._cardsCountText = &Label("Text", count.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, 52.0f, Ink);
    menu._countText = &Label("Count", box, {0.5f, 0.62f}, {0.95f, 0.84f}, 52.0f, Ink);
    menu._chancesText = &Label("Chances", box, {0.5f, 0.3f}, {0.95f, 0.62f}, 36.0f, Ink);
    engine::GameObject& price = Place("Price", box, {0.06f, 0.3f}, {0.44f, 0.44f});
    // The holder carries both the icon and the amount, so the whole price can be shown or hidden
    // through one object.
    menu._priceImageHolder = &price;
    menu._priceImage = &IconTile("Icon", price.transform(), {0.0f, 0.1f}, {0.3f, 0.9f});
    menu._price = &Label("Amount", price.transform(), {0.32f, 0.0f}, {1.0f, 1.0f}, 52.0f, Ink);
    // Despite the field's name it receives Ink, the colour of the other texts in this box, which
    // stand on a Paper background.
    menu._white = Ink;
    menu._buyButton = &ui::Button("Buy", box, {0.06f, 0.04f}, {0.48f, 0.24f}, Leaf, "Buy");
    tutorial::MarkId(menu._buyButton->gameObject(), "chest.buy");
    menu._infoButton = &ui::Button("Info", box, {0.84f, 0.86f}, {0.97f, 0.98f}, Sea, "?");
    engine::Button& close = ui::Button("Close", box, {0.52f, 0.04f}, {0.94f, 0.24f}, Rust, "Close");
    // The lambda keeps a reference to the popup, so it must not outlive that object; the popup is
    // also passed as the listener's owner.
    close.onClick.AddPersistentListener(popup, [&popup] { popup.SetActive(false); });
    popup.SetActive(false);
    return menu;
}

UI::UIShop::UIChestDrop& DropWindow(engine::Transform& popups) {
    engine::GameObject& popup = ui::Panel("ChestDrop", popups, {0.0f, 0.0f}, {1.0f, 1.0f}, Dusk);
    engine::Transform& box = ui::Panel("Box", popup.transform(), {0.05f, 0.2f}, {0.95f, 0.82f}, Paper).transform();
    auto& drop = popup.AddComponent<UI::UIShop::UIChestDrop>();
    drop._chestNameText = &Label("Title", box, {0.05f, 0.88f}, {0.95f, 0.98f}, 64.0f, Ink);
    drop._chestImage = &IconTile("Chest", box, {0.38f, 0.7f}, {0.62f, 0.87f});
    for (int row = 0; row < 2; ++row) {
        // The rows are 0.27 tall, so they span 0.41 to 0.68 and 0.13 to 0.40 of the box. That
        // leaves a thin gap between them and keeps the second row above the close button, whose
        // top is at 0.11.
        const float top = row == 0 ? 0.68f : 0.4f;
        engine::GameObject& holder = Place(row == 0 ? "FirstRow" : "SecondRow", box, {0.02f, top - 0.27f}, {0.98f, top});
        auto& layout = holder.AddComponent<engine::HorizontalLayoutGroup>();
        layout.SetSpacing(20.0f);
        layout.SetChildAlignment(engine::TextAnchor::MiddleCenter);
        // Cards keep their own size and gather in the middle of the row, however few there are.
        layout.childControlWidth = false;
        layout.childControlHeight = false;
        layout.childForceExpandWidth = false;
        (row == 0 ? drop._firstCardHolder : drop._secondCardHolder) = &engine::UI::Rect(holder);
    }
    engine::Button& close = ui::Button("Close", box, {0.3f, 0.02f}, {0.7f, 0.11f}, Sea, "Close");
    tutorial::MarkId(close.gameObject(), "chest.drop.close");
    close.onClick.AddPersistentListener(popup, [&popup] { popup.SetActive(false); });
    // Woken as an editor's scene would be, then hidden until a chest opens.
    popup.SetActive(false);
    return drop;
}

// One ship's row of six anchors at height y; its places' slot objects stand on them.
ShipPlace ShelfRow(engine::Transform& scene, int index) {
    ShipPlace place;
    engine::GameObject& row = engine::GameObject::Create("Place" + std::to_string(index), scene);
    row.SetLayer(Layers::ShelvesNumber);
    // Rows go downwards from the scene's origin: with a spacing of 4, index 0 is at y = 0 and
    // index 3 at y = -12.
    row.transform().SetLocalPosition({0.0f, -RowSpacing * static_cast<float>(index), 0.0f});
    for (int k = 0; k < ArmyRules::SlotsPerShip; ++k) {
        engine::GameObject& anchor = engine::GameObject::Create("Slot" + std::to_string(k), row.transform());
        anchor.SetLayer(Layers::ShelvesNumber);
        anchor.transform().SetLocalPosition({SlotSpacing * static_cast<float>(k), 0.0f, 0.0f});
        // Anchors are added from left to right, so a handler's position in the list is its slot
        // number.
        place._handlers.emplace_back(&anchor);
    }
    return place;
}

// The 3D shelves with their camera and light, far from the village on the Shelves layer.
engine::Camera& ShelvesScene(ShipInfo& view, const std::shared_ptr<engine::RenderTexture>& target) {
    engine::GameObject& scene = engine::GameObject::Create("Shelves");
    scene.SetLayer(Layers::ShelvesNumber);
    scene.transform().SetPosition(ShelvesOrigin);
    // All the places are built up front, whatever the number of ships owned. The scene's position
    // is set before this, because the points taken below are world positions.
    for (int i = 0; i < ShelfPlaces; ++i) view._shipPlaces.push_back(ShelfRow(scene.transform(), i));
    const auto& first = view._shipPlaces.front()._handlers;
    const auto& last = view._shipPlaces.back()._handlers;
    // Three corners that fix the plane of the shelves: the first row's left and right ends and the
    // last row's left end. With six slots per row they are (2000, 0, 0), (2025, 0, 0) and (2000,
    // -16, 0). They are read once, so moving the scene afterwards would leave them stale.
    view._planePoints = {first.front()->transform().position(), first.back()->transform().position(),
                         last.front()->transform().position()};

    // These are distances between the first and last anchors, hence one step fewer than the count:
    // six slots span 25 units and five rows span 16.
    const float width = SlotSpacing * static_cast<float>(ArmyRules::SlotsPerShip - 1);
    const float height = RowSpacing * static_cast<float>(ShelfPlaces - 1);
    engine::GameObject& eye = engine::GameObject::Create("ShelvesCamera", scene.transform());
    // Looking a little down onto the rows, all five in view.
    constexpr float Distance = 21.0f;
    constexpr float Tilt = 32.0f;
    // The height is worked out so that the centre of the view meets the shelf plane 1.5 above the
    // middle of the rows. Over 21 units, a tilt of 32 degrees drops about 13.1, so the camera
    // stands near y = 6.6 and looks at y = -6.5. Changing Distance or Tilt keeps that target.
    eye.transform().SetLocalPosition({width * 0.5f, 1.5f - height * 0.5f + Distance * engine::Mathf::Tan(Tilt * engine::Mathf::Deg2Rad), -Distance});
    eye.transform().SetLocalRotation(engine::Quaternion::Euler(Tilt, 0.0f, 0.0f));
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = 52.0f;
    // Only this layer is drawn, so whatever is put on the shelves must be moved to it or it will
    // not appear in the picture.
    camera.cullingMask = Layers::ShelvesMask;
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.16f, 0.36f, 0.5f, 1.0f};
    // The camera draws into the texture instead of onto the screen; the aspect is then set by hand
    // to match the view that displays it.
    camera.targetTexture = target;
    camera.SetAspect(TextureAspect);

    engine::GameObject& sun = engine::GameObject::Create("ShelvesLight", scene.transform());
    sun.transform().SetLocalRotation(engine::Quaternion::Euler(50.0f, -30.0f, 0.0f));
    sun.AddComponent<engine::Light>().intensity = 1.1f;

    // The shelf boards behind every row.
    for (int i = 0; i < ShelfPlaces; ++i) {
        engine::GameObject& board = engine::GameObject::Create("Board" + std::to_string(i), scene.transform());
        board.SetLayer(Layers::ShelvesNumber);
        // The board lies 0.6 below the anchors. For a box mesh one unit in size, its top is 0.45
        // below them and it reaches 2.25 past the first and last slot on each side.
        board.transform().SetLocalPosition({width * 0.5f, -RowSpacing * static_cast<float>(i) - 0.6f, 0.5f});
        board.transform().SetLocalScale({width + 4.5f, 0.3f, 4.0f});
        auto& mesh = board.AddComponent<engine::MeshRenderer>();
        mesh.mesh = engine::PrimitiveMesh::Box;
        mesh.SetMaterial(std::make_shared<engine::Material>("Shelf", engine::Color(0.45f, 0.3f, 0.16f, 1.0f)));
    }
    return camera;
}

}  // namespace

// The returned pointers do not own anything: the components belong to the scene objects created
// here. The portraits member stays null, because BuildSpriteBaker makes that one separately.
CardScreenParts BuildCardScreen(engine::Transform& screen, engine::Transform& popups, ShipStorage& ships, engine::Component* exchange) {
    CardScreenParts parts;
    engine::GameObject& tabs = Place("Tabs", screen, {0.04f, 0.855f}, {0.96f, 0.915f});
    auto& tabsLayout = tabs.AddComponent<engine::HorizontalLayoutGroup>();
    tabsLayout.SetChildAlignment(engine::TextAnchor::LowerCenter);
    // The layout leaves the tabs' heights alone, and the lower alignment keeps their bottom edges
    // level even when one is taller.
    tabsLayout.childControlHeight = false;
    tabsLayout.childForceExpandHeight = false;
    engine::GameObject& menuObject = Place("CardsMenu", screen, {0.0f, 0.1f}, {1.0f, 0.915f});
    menuObject.AddComponent<engine::VerticalLayoutGroup>().childControlHeight = false;
    auto& menu = menuObject.AddComponent<CardsMenu>();
    parts.menu = &menu;
    // Chests must be added before Army: this puts them at index 0 and 1 of the menu's lists.
    parts.chestsTab = &Tab("ChestsTab", tabs.transform(), {0.0f, 0.0f}, {0.5f, 1.0f}, "Chests", menu);
    parts.armyTab = &Tab("ArmyTab", tabs.transform(), {0.5f, 0.0f}, {1.0f, 1.0f}, "Army", menu);
    tutorial::MarkId(parts.chestsTab->gameObject(), "cards.tab.chests");
    tutorial::MarkId(parts.armyTab->gameObject(), "cards.tab.army");
    parts.chestsTab->onClick.AddPersistentListener(menu, [&menu] { menu.OnChestsMenu(); });
    parts.armyTab->onClick.AddPersistentListener(menu, [&menu] { menu.OnArmyMenu(); });

    // The army page and the chests page cover the same area. The menu receives both, so that one
    // can give way to the other.
    engine::GameObject& ships3d = Place("Ships", screen, {0.0f, 0.1f}, {1.0f, 0.85f});
    engine::GameObject& deck = Place("Deck", screen, {0.0f, 0.1f}, {1.0f, 0.85f});
    menu.deck = &deck;
    menu.ships = &ships3d;

    // The army tab: the shelves' texture view, the element indicator, the card list, the barracks.
    engine::GameObject& listView = ScrollRow("CardList", ships3d.transform(), {0.02f, 0.27f}, {0.98f, 0.5f});
    auto& cards = listView.AddComponent<CardCollectionController>();
    cards._shipStorage = &ships;
    // Find is used without a null check because ScrollRow creates a child of exactly this name.
    // Renaming it there would break this line and the other lookups of "Content".
    cards._cardAnchor = &listView.transform().Find("Content")->gameObject();
    parts.cards = &cards;
    menu._collectionController = &cards;

    engine::GameObject& barracksView = ScrollRow("Barracks", ships3d.transform(), {0.02f, 0.02f}, {0.98f, 0.25f});
    auto& barracks = barracksView.AddComponent<UnitCollectionController>();
    barracks._cardCollection = &cards;
    barracks._shipStorage = &ships;
    barracks._squadsAnchor = &engine::UI::Rect(barracksView.transform().Find("Content")->gameObject());
    // The mode separates this list from the one in BuildVillageBarracks, which uses the same
    // controller with Village.
    barracks.mode = UnitCollectionController::Mode::Ships;
    parts.barracks = &barracks;

    // One texture is shared by the image that shows it, the camera that draws into it and the
    // SizedRT component. It gets no size at this point.
    auto target = std::make_shared<engine::RenderTexture>();
    target->name = "Shelves";
    // The view keeps the texture's shape inside its frame.
    engine::GameObject& frame = Place("ShelvesFrame", ships3d.transform(), {0.02f, 0.52f}, {0.98f, 0.92f});
    // The view is nested in a frame because the fitter resizes the view itself and needs a parent
    // to fit into. A frame of 1000 by 500 gives a view of 800 by 500 at the ratio of 1.6.
    engine::GameObject& viewObject = Place("TextureView", frame.transform(), {0.0f, 0.0f}, {1.0f, 1.0f});
    auto& texture = viewObject.AddComponent<engine::RawImage>();
    texture.renderTexture = target;
    auto& fitter = viewObject.AddComponent<engine::AspectRatioFitter>();
    fitter.SetAspectRatio(TextureAspect);
    fitter.SetAspectMode(engine::AspectRatioFitter::AspectMode::FitInParent);
    auto& shelves = viewObject.AddComponent<ShipInfo>();
    shelves._shipStorage = &ships;
    shelves._cardCollection = &cards;
    // This is the fitted view and not its frame, so the rectangle matches the picture's edges and
    // points in it can be related to the camera's image.
    shelves._textureView = &engine::UI::Rect(viewObject);
    shelves._pedestal = PedestalTemplate();
    shelves._saw = SawTemplate();
    shelves._createdFX = NewShipEffectTemplate();
    // Besides returning the camera, this call fills the ship places and plane points of the
    // shelves component.
    engine::Camera& camera = ShelvesScene(shelves, target);
    shelves._renderCamera = &camera;
    auto& sized = viewObject.AddComponent<SizedRT>();
    sized._camera = &camera;
    sized._renderTexture = target;
    parts.shelves = &shelves;
    parts.shelvesCamera = &camera.gameObject();
    // The list and the barracks were created before the shelves, so their links to them can only
    // be set now.
    cards._shipInfo = &shelves;
    barracks._selectedShip = &shelves;

    engine::GameObject& elementObject = ui::Panel("GunsElement", ships3d.transform(), {0.7f, 0.925f}, {0.98f, 0.995f}, Night);
    // The indicator is for display only and lets the pointer pass.
    elementObject.GetComponent<engine::Image>()->raycastTarget = false;
    auto& element = elementObject.AddComponent<GunsElement>();
    element.shipStorage = &ships;
    element.elementImage = &IconTile("Icon", elementObject.transform(), {0.04f, 0.1f}, {0.4f, 0.9f});
    element.bonusText = &Label("Bonus", elementObject.transform(), {0.42f, 0.0f}, {1.0f, 1.0f}, 48.0f, Paper);
    parts.element = &element;

    // The chests tab: a chest button for every chest type.
    auto& confirm = ConfirmPopup(popups);
    auto& drop = DropWindow(popups);
    // Both popups are built before the loop below, since every chest button is given a pointer to
    // each of them.
    parts.confirm = &confirm;
    parts.drop = &drop;
    engine::GameObject& chests = Place("Chests", deck.transform(), {0.04f, 0.3f}, {0.96f, 0.62f});
    const auto types = EnumValues<Enums::ChestType>();
    // The row is divided evenly among the chest types. With four of them each share is 0.25, and
    // after the 0.01 margins the second button runs from 0.26 to 0.49.
    const float width = 1.0f / static_cast<float>(types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        const float left = width * static_cast<float>(i);
        // This text serves as object name, caption and end of the tutorial id, so renaming an enum
        // value changes all three.
        const std::string name(EnumName(types[i]));
        engine::Button& button = ui::Button(name, chests.transform(), {left + 0.01f, 0.0f}, {left + width - 0.01f, 1.0f}, Wood, name);
        auto& chest = button.gameObject().AddComponent<ChestButton>();
        tutorial::MarkId(button.gameObject(), "cards.chest." + name);
        chest._chestType = types[i];
        chest._collection = &cards;
        chest._shopConfirmMenu = &confirm;
        // Passed on as received, null included.
        chest._exchangeResourceMenu = exchange;
        chest._droppedListUnits = &drop;
        button.onClick.AddPersistentListener(chest, [&chest] { chest.BuyChest(); });
    }

    // The popups over a slot and over a barracks card, and the shipyard tip.
    parts.shelfPopup = &SquadPopup<UI::UIUnitShelfs>("ShelfPopup", popups, cards);
    // Anchors above 1 place the button outside the row, just over its top right end: for a height
    // of 130 that is about 3 to 39 units above the edge. As a child of the row, it moves and hides
    // with it.
    parts.shelfPopup->_infoButton = &ui::Button("Info", parts.shelfPopup->buttonsRect->transform(), {0.82f, 1.02f}, {0.98f, 1.3f}, Sea, "i");
    shelves._unitPanel = parts.shelfPopup;
    parts.barracksPopup = &SquadPopup<UI::UIUnitPanel>("BarracksPopup", popups, cards);
    parts.barracksPopup->unitCollection = &barracks;
    // Clones placed here lie outside the barracks row and its mask, so they are not cut off at the
    // row's edges and have the whole popup area to move in.
    engine::GameObject& clones = engine::UI::CreateUIObject("CardClones", &popups);
    engine::UI::Rect(clones).StretchToParent();
    parts.barracksPopup->cardCloneParent = &clones.transform();
    barracks._uiUnitPanel = parts.barracksPopup;

    engine::GameObject& tipObject = ui::Panel("ShelvesTip", popups, {0.0f, 0.0f}, {0.0f, 0.0f}, Paper);
    // With both anchors on the bottom left corner the size comes from this delta alone, and the
    // tip's position counts from that corner.
    engine::UI::Rect(tipObject).SetSizeDelta({520.0f, 110.0f});
    Label("Text", tipObject.transform(), {0.03f, 0.0f}, {0.97f, 1.0f}, 36.0f, Ink, "Upgrade the Shipyard for one more ship");
    parts.tip = &tipObject.AddComponent<ShelvesTip>();
    tipObject.SetActive(false);
    shelves._tip = parts.tip;
    return parts;
}

UnitCollectionController& BuildVillageBarracks(engine::Transform& menus, const std::string& name, const std::string& title,
                                               const CardScreenParts& parts, engine::Component& switchboard) {
    engine::GameObject& panel = ui::Panel(name, menus, {0.03f, 0.3f}, {0.97f, 0.62f}, Night);
    Label("Title", panel.transform(), {0.05f, 0.82f}, {0.7f, 0.97f}, 56.0f, Paper, title);
    engine::GameObject& view = ScrollRow("Squads", panel.transform(), {0.02f, 0.04f}, {0.98f, 0.8f});
    // Here the controller sits on the outer panel and not on the scroll view, so it is switched on
    // and off with the whole window, title included.
    auto& barracks = panel.AddComponent<UnitCollectionController>();
    barracks._cardCollection = parts.cards;
    barracks._squadsAnchor = &engine::UI::Rect(view.transform().Find("Content")->gameObject());
    barracks._villageManager = &switchboard;
    barracks.mode = UnitCollectionController::Mode::Village;
    engine::Button& close = ui::Button("Close", panel.transform(), {0.74f, 0.84f}, {0.97f, 0.97f}, Rust, "Close");
    // The cast is done once at build time. If the component does not implement the interface, the
    // pointer is null and the close button does nothing. Closing goes through the switchboard, so
    // the panel is not hidden directly.
    auto* board = dynamic_cast<Quenth::IMenuSwitchboard*>(&switchboard);
    close.onClick.AddPersistentListener(switchboard, [board] {
        if (board) board->CloseMenu();
    });
    panel.SetActive(false);
    return barracks;
}

void BuildShipyardWindow(engine::Transform& menus, engine::Transform& buttons, ShipStorage& ships, engine::Component& switchboard) {
    engine::GameObject& window = ui::Panel("Shipyard", menus, {0.03f, 0.3f}, {0.97f, 0.7f}, Night);
    Label("Title", window.transform(), {0.05f, 0.86f}, {0.7f, 0.98f}, 56.0f, Paper, "Shipyard");
    engine::GameObject& grid = Place("Ships", window.transform(), {0.02f, 0.04f}, {0.98f, 0.84f});
    auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
    // Every card gets this cell size, whatever size its template has.
    layout.cellSize = {300.0f, 260.0f};
    layout.spacing = {16.0f, 16.0f};
    auto& menu = window.AddComponent<ShipyardMenu>();
    menu.cardTemplate = ShipyardCardTemplate();
    menu.gridLayout = &engine::UI::Rect(grid);
    menu._shipStorage = &ships;
    menu._villageManager = &switchboard;
    engine::Button& close = ui::Button("Close", window.transform(), {0.74f, 0.87f}, {0.97f, 0.98f}, Rust, "Close");
    // Unlike the village barracks, this window hides itself directly and does not go through the
    // switchboard.
    close.onClick.AddPersistentListener(window, [&window] { window.SetActive(false); });
    window.SetActive(false);

    engine::Button& open = ui::Button("Ships", buttons, {0.0f, 0.0f}, {1.0f, 1.0f}, Sea, "Ships");
    // Activate closes the other menus; the window then shows itself.
    open.onClick.AddPersistentListener(menu, [&menu] {
        menu.Activate();
        menu.gameObject().SetActive(true);
    });
    open.gameObject().SetActive(false);
    // The component goes on the parent of the button group, because the button itself starts
    // inactive. If the group has no parent, the component is left out and nothing here shows the
    // button.
    if (engine::Transform* selected = buttons.parent()) {
        auto& shower = selected->gameObject().AddComponent<ShipyardButton>();
        shower._villageManager = &switchboard;
        shower._button = &open.gameObject();
    }
}

SpriteBaker& BuildSpriteBaker() {
    engine::GameObject& studio = engine::GameObject::Create("SpriteBaker");
    studio.transform().SetPosition(PortraitOrigin);
    auto& baker = studio.AddComponent<SpriteBaker>();
    baker._renderPosition = PortraitOrigin;
    // A second spot 30 units further along z, so a subject without a pedestal stands well apart
    // from one on the pedestal.
    baker._noPedestalPosition = PortraitOrigin + engine::Vector3(0.0f, 0.0f, 30.0f);
    baker._pedestal = PedestalTemplate();
    engine::GameObject& eye = engine::GameObject::Create("PortraitCamera", studio.transform());
    // From 3.2 up and 8.5 back, a downward tilt of 18 degrees aims the centre of the picture about
    // 0.44 above the studio's origin. Height, distance and tilt have to be changed together to
    // keep the subject framed.
    eye.transform().SetLocalPosition({0.0f, 3.2f, -8.5f});
    eye.transform().SetLocalRotation(engine::Quaternion::Euler(18.0f, 0.0f, 0.0f));
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = 40.0f;
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    // An alpha of zero leaves the area around the squad transparent, so the portrait can lie on
    // any card background.
    camera.backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
    // The mask takes a bit and not a layer number: layer 5, for example, becomes 32.
    camera.cullingMask = 1 << SpriteBaker::RenderLayer;
    // Disabled so the camera does not draw every frame. The baker receives it and the lamp, which
    // also starts off, through the pointers set at the end.
    camera.SetEnabled(false);
    engine::GameObject& lamp = engine::GameObject::Create("PortraitLight", studio.transform());
    lamp.transform().SetLocalRotation(engine::Quaternion::Euler(45.0f, -20.0f, 0.0f));
    auto& light = lamp.AddComponent<engine::Light>();
    light.SetEnabled(false);
    baker._camera = &camera;
    baker._light = &light;
    return baker;
}

}  // namespace content::army
