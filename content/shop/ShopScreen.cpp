/*
 * Builds the shop from plain panels, labels and buttons, then puts the game's own shop components
 * on them and wires these through their fields. The popup is made first because the tiles of each
 * section keep a pointer to it; the scroll view with its four stacked sections follows, and last
 * come the buttons that jump between them. Amount and price texts start empty and are handed to
 * the components. Inside a section the rows are placed in canvas units from its top, so the height
 * constants have to cover whatever the rows add up to.
 */
#include "content/shop/ShopScreen.h"

#include <string>

#include "army/CardCollectionController.h"
#include "army/ChestButton.h"
#include "content/UIBuild.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"
#include "foundation/enums/EnumText.h"
#include "shop/IAPController.h"
#include "shop/ScrollChest.h"
#include "shop/ScrollShop.h"
#include "shop/UIExchangeResource.h"
#include "shop/UIShop.h"
#include "shop/UIShopChest.h"
#include "shop/UIShopConfirmMenu.h"
#include "shop/UIShopExchangeElement.h"
#include "shop/UIShopGemsElement.h"
#include "shop/UIShopInfoChance.h"
#include "ui/ScrollHelper.h"

namespace content::shop {
namespace {

constexpr engine::Color Backdrop{0.09f, 0.16f, 0.24f, 0.92f};
constexpr engine::Color Sand{0.93f, 0.84f, 0.6f, 1.0f};
constexpr engine::Color Ink{0.16f, 0.24f, 0.34f, 1.0f};
constexpr engine::Color Palm{0.25f, 0.62f, 0.3f, 1.0f};
// Invisible, yet still the colour of a real image, so a rect painted with it can be dragged or
// tapped.
constexpr engine::Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
// Tiles take the colour of what they sell.
constexpr engine::Color ChestWood{0.55f, 0.34f, 0.16f, 1.0f};
constexpr engine::Color GemViolet{0.52f, 0.27f, 0.78f, 1.0f};
constexpr engine::Color BoardBrown{0.63f, 0.45f, 0.28f, 1.0f};
constexpr engine::Color CoinGold{0.86f, 0.68f, 0.16f, 1.0f};
constexpr engine::Color Glow{1.0f, 0.9f, 0.45f, 0.55f};

// The width of one carousel page; the carousel's content is three of them, 3240 units.
constexpr float ContentWidth = 1080.0f;
// Room for a title and one row of tiles: the row starts at 110 and is 460 high, so it ends at 570
// and leaves 50 units before the next section.
constexpr float SectionHeight = 620.0f;
// The chests need more room, as the carousel and its controls stand above the tiles. The last row
// ends at 1010 + 460 = 1470.
constexpr float ChestsHeight = 1500.0f;

// One order for both the carousel pages and the tiles below them, so index i is the same chest in
// each.
const Enums::ChestType Chests[] = {Enums::ChestType::SmallBox, Enums::ChestType::LargeBox, Enums::ChestType::HugeBox};
// The enum text of each pack becomes its tile's name, and the autoplay finds the tile by it.
const GemsId Packs[] = {GemsId::crystalls_small_pack, GemsId::crystalls_medium_pack, GemsId::crystalls_big_pack};

// A rect hanging from the top of `parent`, `top` canvas units down, stretched across it.
engine::RectTransform& Band(const std::string& name, engine::Transform& parent, float top, float height) {
    engine::RectTransform& rect = engine::UI::Rect(engine::UI::CreateUIObject(name, &parent));
    // Both anchors lie on the parent's top edge, so the size delta's x is relative to the parent's
    // width while its y is the plain height.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, height});
    // Up is positive, so the distance is negated: a `top` of 110 puts the band's upper edge 110
    // units below the parent's.
    rect.SetAnchoredPosition({0.0f, -top});
    return rect;
}

// The label is first laid out by the anchors it is given, then pinned to the section's top edge as
// a strip 90 units high, so its height does not follow the section's.
engine::Text& Title(engine::Transform& section, const std::string& text) {
    engine::Text& title = ui::Label("Title", section, {0.05f, 0.0f}, {0.95f, 1.0f}, text, 64.0f);
    engine::RectTransform& rect = engine::UI::Rect(title.gameObject());
    rect.SetAnchors({0.05f, 1.0f}, {0.95f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, 90.0f});
    title.SetColor(Sand);
    return title;
}

// Three tiles side by side under a section's title; each gets an amount, a cost and a button.
struct Tile {
    // These point into objects that live under the tile and own nothing.
    engine::Text* amount;
    engine::Text* cost;
    engine::Button* button;
};
Tile MakeTile(engine::Transform& row, int index, const std::string& name, const engine::Color& colour, const std::string& what) {
    const float left = static_cast<float>(index) / 3.0f;
    engine::GameObject& tile = ui::Panel(name, row, {left + 0.02f, 0.0f}, {left + 1.0f / 3.0f - 0.02f, 1.0f}, colour);
    ui::Label("What", tile.transform(), {0.05f, 0.72f}, {0.95f, 0.92f}, what, 44.0f).SetColor(Sand);
    engine::Text& amount = ui::Label("Amount", tile.transform(), {0.05f, 0.45f}, {0.95f, 0.72f}, "", 60.0f);
    engine::Button& buy = ui::Button("Buy", tile.transform(), {0.1f, 0.06f}, {0.9f, 0.32f}, Palm, "");
    // Relies on the button helper naming its caption child "Text". The caption, created empty,
    // serves as the cost.
    engine::Text& cost = *buy.gameObject().transform().Find("Text")->gameObject().GetComponent<engine::Text>();
    return {&amount, &cost, &buy};
}

// Four columns of equal width, with the name in the upper half and the value in the lower: column
// 2, Epic, spans 0.5 to 0.75.
UI::UIShop::UIShopInfoChance& Chances(engine::Transform& parent, engine::Vector2 min, engine::Vector2 max) {
    engine::GameObject& panel = ui::Panel("Chances", parent, min, max, Ink);
    auto& info = panel.AddComponent<UI::UIShop::UIShopInfoChance>();
    const char* names[] = {"Common", "Rare", "Epic", "Legendary"};
    // Points at the component's own fields, in the same order as `names`. The loop pairs the two
    // by index, so a change to one order has to be made in the other.
    engine::Ref<engine::Text>* labels[] = {&info._commonChance, &info._rareChance, &info._epicChance, &info._legendChance};
    for (int i = 0; i < 4; ++i) {
        const float left = static_cast<float>(i) / 4.0f;
        ui::Label(std::string(names[i]) + "Name", panel.transform(), {left, 0.5f}, {left + 0.25f, 1.0f}, names[i], 34.0f).SetColor(Sand);
        *labels[i] = &ui::Label(names[i], panel.transform(), {left, 0.0f}, {left + 0.25f, 0.5f}, "", 44.0f);
    }
    return info;
}

// One popup serves the chest, Gem and exchange tiles. They all keep its address, so it has to last
// as long as they do.
UI::UIShop::UIShopConfirmMenu& ConfirmPopup(engine::Transform& parent) {
    engine::GameObject& popup = ui::Panel(ConfirmName, parent, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.6f});
    auto& menu = popup.AddComponent<UI::UIShop::UIShopConfirmMenu>();
    engine::GameObject& box = ui::Panel("Box", popup.transform(), {0.1f, 0.28f}, {0.9f, 0.72f}, Backdrop);
    engine::Transform& b = box.transform();
    menu._vfx = &engine::UI::Rect(ui::Panel("Vfx", b, {0.3f, 0.5f}, {0.7f, 0.86f}, Glow));
    menu._vfx->GetComponent<engine::Image>()->raycastTarget = false;
    menu._menuName = &ui::Label("Name", b, {0.05f, 0.87f}, {0.95f, 0.97f}, "", 64.0f);
    menu._image = ui::Panel("Image", b, {0.38f, 0.56f}, {0.62f, 0.8f}, engine::Color::white()).GetComponent<engine::Image>();
    menu._countText = &ui::Label("Count", b, {0.1f, 0.44f}, {0.9f, 0.54f}, "", 60.0f);
    engine::GameObject& cards = engine::UI::CreateUIObject("CardsCount", &b);
    engine::UI::Rect(cards).SetAnchors({0.1f, 0.42f}, {0.6f, 0.56f});
    // With a zero size delta the rect is exactly its anchor box.
    engine::UI::Rect(cards).SetSizeDelta({0.0f, 0.0f});
    // The card count lies over the same area as the plain count. The menu holds the object as well
    // as its text, so the two can be switched as a whole.
    menu._cardsCount = &cards;
    menu._cardsCountText = &ui::Label("Text", cards.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, "", 48.0f);
    engine::Button& info = ui::Button("Info", b, {0.66f, 0.44f}, {0.9f, 0.54f}, Ink, "Chances");
    menu._infoButton = &info;
    UI::UIShop::UIShopInfoChance& chances = Chances(b, {0.05f, 0.28f}, {0.95f, 0.42f});
    chances.gameObject().SetActive(false);
    menu._infoChance = &chances;
    engine::Ref<engine::GameObject> panel(&chances.gameObject());
    // Flips the panel's own active flag, so there is no second state to keep in step. The Ref is
    // tested first, and a click after the panel is gone does nothing.
    info.onClick.AddPersistentListener(menu, [panel] {
        if (panel) panel->SetActive(!panel->activeSelf());
    });

    engine::Button& buy = ui::Button("Buy", b, {0.2f, 0.05f}, {0.8f, 0.22f}, Palm, "");
    menu._buyButton = &buy;
    engine::GameObject& holder = engine::UI::CreateUIObject("PriceHolder", &buy.transform());
    engine::UI::Rect(holder).SetAnchors({0.62f, 0.15f}, {0.85f, 0.85f});
    engine::UI::Rect(holder).SetSizeDelta({0.0f, 0.0f});
    menu._priceImageHolder = &holder;
    menu._priceImage = ui::Panel("Icon", holder.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, engine::Color::white()).GetComponent<engine::Image>();
    // Keeps the icon out of hit testing, so a tap on it lands on the button beneath.
    menu._priceImage->raycastTarget = false;
    menu._price = buy.transform().Find("Text")->gameObject().GetComponent<engine::Text>();
    // Covers the whole button, as the caption in `_price` does; the menu gets both texts and the
    // icon's holder.
    menu._fullPrice = &ui::Label("FullPrice", buy.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, "", 56.0f);
    engine::Button& close = ui::Button("Close", b, {0.84f, 0.88f}, {0.97f, 0.98f}, Ink, "X");
    engine::Ref<engine::GameObject> self(&popup);
    close.onClick.AddPersistentListener(menu, [self] {
        if (self) self->SetActive(false);
    });
    // The popup starts closed, and Close only hides it, so the same object is there for the next
    // purchase.
    popup.SetActive(false);
    return menu;
}

// A sideways scroll view that snaps to one of three pages, with its controls stacked below. From
// the section's top the view runs from 100 to 660, the chances from 670 to 780, the toggles from
// 790 to 840 and the purchase row from 860 to 980; the chest tiles start at 1010. Making one of
// them taller means moving those under it.
void Carousel(engine::Transform& section, const ShopLinks& links) {
    Title(section, "Chests");
    engine::RectTransform& view = Band("Carousel", section, 100.0f, 560.0f);
    // A clear image gives the view a surface to be dragged by where no child covers it.
    view.gameObject().AddComponent<engine::Image>().SetColor(Clear);
    view.gameObject().AddComponent<engine::RectMask2D>();
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.vertical = false;
    // Without inertia the content does not glide on after a swipe, which leaves the resting place
    // to the snap.
    scroll.inertia = false;
    engine::RectTransform& content = engine::UI::Rect(engine::UI::CreateUIObject("Content", &view));
    content.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    // The left edge is the pivot, so an offset of 0 shows the first page.
    content.SetPivot({0.0f, 0.5f});
    content.SetSizeDelta({ContentWidth * 3.0f, 0.0f});
    scroll.content = &content;
    auto& snap = view.gameObject().AddComponent<engine::ScrollSnap>();

    auto& carousel = section.gameObject().AddComponent<ScrollShop>();
    carousel._scrollSnap = &snap;
    carousel._cardCollection = links.cards;
    carousel._exchangeResourceMenu = links.exchange;
    UI::UIShop::UIShopInfoChance& chances = Chances(section, {0.05f, 0.0f}, {0.95f, 0.0f});
    engine::RectTransform& chancesRect = engine::UI::Rect(chances.gameObject());
    // Chances places its panel by anchors alone. Here it is pinned to the section's top instead,
    // as a strip of fixed height just below the view.
    chancesRect.SetAnchors({0.05f, 1.0f}, {0.95f, 1.0f});
    chancesRect.SetPivot({0.5f, 1.0f});
    chancesRect.SetSizeDelta({0.0f, 110.0f});
    chancesRect.SetAnchoredPosition({0.0f, -670.0f});

    for (int i = 0; i < 3; ++i) {
        const std::string name(EnumName(Chests[i]));
        engine::RectTransform& item = engine::UI::Rect(engine::UI::CreateUIObject(name, &content));
        item.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        item.SetSizeDelta({ContentWidth, 0.0f});
        // An item is placed by its centre, hence the half page: the centres lie at 540, 1620 and
        // 2700.
        item.SetAnchoredPosition({ContentWidth * (static_cast<float>(i) + 0.5f), 0.0f});
        auto& chest = item.gameObject().AddComponent<ScrollChest>();
        chest._chestType = Chests[i];
        // The three chests share one chance panel, as only one of them is in view at rest.
        chest._chestInfo = &chances;
        engine::GameObject& fx = ui::Panel("Fx", item, {0.25f, 0.08f}, {0.75f, 0.92f}, Glow);
        fx.GetComponent<engine::Image>()->raycastTarget = false;
        // At zero scale the glow is active but not visible; the chest keeps the object and can
        // scale it up.
        fx.transform().SetLocalScale(engine::Vector3::zero());
        chest._fx = &fx;
        ui::Panel("Picture", item, {0.33f, 0.22f}, {0.67f, 0.8f}, ChestWood).GetComponent<engine::Image>()->raycastTarget = false;
        ui::Label("Name", item, {0.2f, 0.82f}, {0.8f, 0.96f}, name, 48.0f).SetColor(Sand);
        chest._count = &ui::Label("Count", item, {0.3f, 0.04f}, {0.7f, 0.2f}, "", 52.0f);
        // An invisible button a little larger than the picture, made after it so that it lies on
        // top and takes the taps.
        chest._selfButton = &ui::Button("Select", item, {0.3f, 0.2f}, {0.7f, 0.82f}, Clear, "");
        // Chests and toggles are appended in page order, so entry i of either list stands for page
        // i, the index the snap reports.
        carousel._scrollChests.emplace_back(&chest);
    }

    engine::RectTransform& toggles = Band("Toggles", section, 790.0f, 50.0f);
    for (int i = 0; i < 3; ++i) {
        const float left = 0.38f + 0.08f * static_cast<float>(i);
        engine::GameObject& dot = ui::Panel("Toggle" + std::to_string(i), toggles, {left, 0.0f}, {left + 0.05f, 1.0f}, Ink);
        engine::GameObject& on = ui::Panel("On", dot.transform(), {0.15f, 0.15f}, {0.85f, 0.85f}, Sand);
        on.GetComponent<engine::Image>()->raycastTarget = false;
        auto& toggle = dot.AddComponent<engine::Toggle>();
        toggle.graphic = on.GetComponent<engine::Image>();
        // The dots only show the current page; a tap on one does not turn to it.
        toggle.SetInteractable(false);
        carousel._toggles.emplace_back(&toggle);
    }
    engine::RectTransform& buyRow = Band("PurchaseRow", section, 860.0f, 120.0f);
    engine::Button& purchase = ui::Button("Purchase", buyRow, {0.3f, 0.0f}, {0.7f, 1.0f}, Palm, "");
    carousel._purchaseButton = &purchase;
    carousel._priceText = purchase.transform().Find("Text")->gameObject().GetComponent<engine::Text>();
    engine::Ref<ScrollShop> shop(carousel);
    // The handler tests its Ref first, so a selection reported after the carousel is gone is
    // ignored.
    snap.onItemSelected.AddPersistentListener(carousel, [shop](int index) {
        if (shop) shop->OnChestSelected(nullptr, index);
    });
}

// Each tile carries two components: ChestButton on the button does the buying, and UIShopChest on
// the tile holds the texts. The second points to the first, which is why the button's component is
// made before it.
void ChestTiles(engine::Transform& section, const ShopLinks& links, UI::UIShop::UIShopConfirmMenu& popup) {
    engine::RectTransform& row = Band("Tiles", section, 1010.0f, 460.0f);
    for (int i = 0; i < 3; ++i) {
        const std::string name(EnumName(Chests[i]));
        Tile tile = MakeTile(row, i, name, ChestWood, name);
        auto& chest = tile.button->gameObject().AddComponent<ChestButton>();
        chest._chestType = Chests[i];
        chest._collection = links.cards;
        chest._shopConfirmMenu = &popup;
        chest._exchangeResourceMenu = links.exchange;
        // May be null, since the links allow a shop without a drop window.
        chest._droppedListUnits = links.chestDrop;
        // The component sits on the same object as the button that calls it, so the captured
        // reference lasts as long as the clicks do.
        tile.button->onClick.AddPersistentListener(chest, [&chest] { chest.BuyChest(); });
        auto& shown = tile.button->transform().parent()->gameObject().AddComponent<UI::UIShop::UIShopChest>();
        shown._chestCountText = tile.amount;
        shown._coinsCostText = tile.cost;
        shown._chestButton = &chest;
    }
}

// All three tiles read "Gems"; they differ by object name and by the pack id given to the element,
// which sits on the tile and not on its button.
void GemTiles(engine::Transform& section, UI::UIShop::UIShopConfirmMenu& popup) {
    Title(section, "Gems");
    engine::RectTransform& row = Band("Tiles", section, 110.0f, 460.0f);
    for (int i = 0; i < 3; ++i) {
        Tile tile = MakeTile(row, i, std::string(EnumName(Packs[i])), GemViolet, "Gems");
        auto& element = tile.button->transform().parent()->gameObject().AddComponent<UIShopGemsElement>();
        element._gemsId = Packs[i];
        element._targetResourceCountText = tile.amount;
        element._gemsCostText = tile.cost;
        element._shopConfirmMenu = &popup;
        tile.button->onClick.AddPersistentListener(element, [&element] { element.BuyResource(); });
    }
}

// Serves both Boards and Coins. A tile is named by its amount, so the button for 1000 Boards is
// found at Boards/Tiles/1000/Buy, the path the autoplay taps.
void ExchangeTiles(engine::Transform& section, ResourceType type, const engine::Color& colour, const ShopLinks& links,
                   UI::UIShop::UIShopConfirmMenu& popup) {
    const std::string what(EnumName(type));
    Title(section, what);
    engine::RectTransform& row = Band("Tiles", section, 110.0f, 460.0f);
    for (int i = 0; i < 3; ++i) {
        Tile tile = MakeTile(row, i, std::to_string(ExchangeAmounts[i]), colour, what);
        auto& element = tile.button->transform().parent()->gameObject().AddComponent<UIShopExchangeElement>();
        element._resourceType = type;
        element._targetResourceCount = ExchangeAmounts[i];
        element._targetResourceCountText = tile.amount;
        element._gemsCostText = tile.cost;
        element._shopConfirmMenu = &popup;
        element._exchangeResourceMenu = links.exchange;
        tile.button->onClick.AddPersistentListener(element, [&element] { element.BuyResource(); });
    }
}

}  // namespace

// The links are copied into the components as plain pointers, so what they point to has to outlive
// the screen. The returned component belongs to the new root object.
UIShop& BuildShopScreen(engine::Transform& screen, const ShopLinks& links) {
    engine::GameObject& root = engine::UI::CreateUIObject(ShopScreenName, &screen);
    engine::UI::Rect(root).StretchToParent();
    // Under the overlays the popup can cover the whole display; under the root it stays part of
    // the shop screen and moves with it.
    UI::UIShop::UIShopConfirmMenu& popup = ConfirmPopup(links.overlays ? *links.overlays : root.transform());

    engine::GameObject& view = ui::Panel("Scroll", root.transform(), {0.0f, 0.1f}, {1.0f, 0.8f}, Clear);
    view.AddComponent<engine::RectMask2D>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    // Clamped stops the content at its ends instead of letting it be pulled past them and spring
    // back.
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    // The sum of the four bands below, 1500 + 3 * 620 = 3360 units. Another section needs its
    // height added here, or the scroll would end before it.
    engine::RectTransform& content = Band("Content", view.transform(), 0.0f, ChestsHeight + 3.0f * SectionHeight);
    scroll.content = &content;
    auto& helper = view.AddComponent<UI::Elements::ScrollHelper>();
    helper._scrollRect = &scroll;

    // Each band starts where the one before it ends: Chests at 0, Gems at 1500, Boards at 2120 and
    // Coins at 2740.
    engine::RectTransform& chests = Band("Chests", content, 0.0f, ChestsHeight);
    Carousel(chests, links);
    ChestTiles(chests, links, popup);
    engine::RectTransform& gems = Band("Gems", content, ChestsHeight, SectionHeight);
    GemTiles(gems, popup);
    engine::RectTransform& boards = Band("Boards", content, ChestsHeight + SectionHeight, SectionHeight);
    ExchangeTiles(boards, ResourceType::Boards, BoardBrown, links, popup);
    engine::RectTransform& coins = Band("Coins", content, ChestsHeight + 2.0f * SectionHeight, SectionHeight);
    ExchangeTiles(coins, ResourceType::Coins, CoinGold, links, popup);

    auto& shop = root.AddComponent<UIShop>();
    shop._scrollHelper = &helper;
    shop._screensScroll = links.strip;
    shop._chestsRect = &chests;
    shop._gemsRect = &gems;
    shop._boardsRect = &boards;
    shop._coinsRect = &coins;

    engine::GameObject& sections = engine::UI::CreateUIObject("Sections", &root.transform());
    // Sits just above the scroll view, which ends at 0.8 of the height, so the buttons stay in
    // place while the sections scroll.
    engine::UI::Rect(sections).SetAnchors({0.03f, 0.81f}, {0.97f, 0.87f});
    engine::UI::Rect(sections).SetSizeDelta({0.0f, 0.0f});
    // The position in this list is the category number passed to MoveToShopCategory, from 0 for
    // Chests to 3 for Coins, so the order is part of the behaviour.
    const char* names[] = {"Chests", "Gems", "Boards", "Coins"};
    const engine::Color colours[] = {ChestWood, GemViolet, BoardBrown, CoinGold};
    for (int i = 0; i < 4; ++i) {
        const float left = static_cast<float>(i) / 4.0f;
        // A quarter of the row each, less a small gap: button 2, Boards, spans 0.51 to 0.74.
        engine::Button& button = ui::Button(names[i], sections.transform(), {left + 0.01f, 0.0f}, {left + 0.24f, 1.0f}, colours[i], names[i]);
        // `i` is copied because the loop is long over when the click comes; `shop` refers to the
        // component on the root, above these buttons.
        button.onClick.AddPersistentListener(shop, [&shop, i] { shop.MoveToShopCategory(i); });
    }
    // Above the screen it belongs to, whoever holds it.
    popup.transform().SetAsLastSibling();
    return shop;
}

}  // namespace content::shop
