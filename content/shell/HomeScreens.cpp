// What each of the five home screens holds. A screen whose owner has not landed shows a label
// saying what comes there.
#include <memory>

#include "army/ShipInfo.h"
#include "army/ShipStorage.h"
#include "content/UIBuild.h"
#include "content/army/ArmyContent.h"
#include "content/shell/HomeParts.h"
#include "content/shell/ShellArt.h"
#include "content/titans/TitanContent.h"
#include "content/village/VillageScreen.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/platform/PlaceholderArt.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"
#include "content/shop/ShopScreen.h"
#include "shop/UIChestDrop.h"
#include "shop/UIExchangeResource.h"
#include "ui/FullSizedRT.h"
#include "ui/ProgressVisualizer.h"
#include "ui/PlayButtonHolder.h"
#include "ui/ScreensScroll.h"
#include "ui/Tip.h"
#include "ui/UIChangePlayerName.h"
#include "ui/UIHamburger.h"
#include "ui/UISettingsMenu.h"
#include "ui/VersionText.h"
#include "village/ui/UIVillageManager.h"

namespace content::shell {
namespace {

constexpr engine::Color kPlay{0.3f, 0.7f, 0.3f, 1.0f};

void Frame(int k, engine::Transform& screen) {
    const engine::Color& c = Screens[k].colour;
    ui::Panel("Panel", screen, {0.0f, 0.0f}, {1.0f, 1.0f}, {c.r, c.g, c.b, 0.55f})
        .GetComponent<engine::Image>()
        ->raycastTarget = false;
    engine::GameObject& plate = ui::Panel("TitlePlate", screen, {0.06f, 0.66f}, {0.94f, 0.76f}, c);
    plate.GetComponent<engine::Image>()->raycastTarget = false;
    ui::Label("Title", plate.transform(), {0.2f, 0.0f}, {0.8f, 1.0f}, Screens[k].title, 96.0f).SetColor(Sand);
}

// After the army: its tiles sell chests into the player's cards.
void Shop(HomeParts& parts, engine::Transform& screen) {
    shop::BuildShopScreen(screen, {parts.strip, parts.exchange, parts.cards, parts.chestDrop, parts.overlays});
}

void Army(HomeParts& parts, engine::Transform& screen) {
    const army::CardScreenParts cards = army::BuildArmy(screen, *parts.overlays, *parts.exchange);
    parts.cards = cards.cards;
    parts.chestDrop = cards.drop;
    parts.ships = cards.shelves ? cards.shelves->_shipStorage.Get() : nullptr;
    parts.shipInfo = cards.shelves;
    parts.strip->shelvesCamera = cards.shelvesCamera;
    parts.cardsTab = cards.armyTab;
    parts.shelvesView = cards.shelves ? &cards.shelves->transform() : nullptr;
    if (parts.village) village::UseArmy(*parts.village, cards);

    // Above the bar, clear of the chest buttons and the lists.
    engine::Button& sort = PressButton("Sort", screen, {0.66f, 0.105f}, {0.96f, 0.15f}, Ink, "Sort");
    auto& hamburger = sort.gameObject().AddComponent<UIHamburger>();
    // The closer lies under the panel and over everything else on the screen.
    engine::Button& closer = ui::Button("SortCloser", screen, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, "");
    closer.gameObject().SetActive(false);
    engine::GameObject& options = ui::Panel("SortOptions", screen, {0.48f, 0.16f}, {0.96f, 0.37f}, Night);
    const char* variants[] = {"By power", "By level", "By rarity"};
    for (int i = 0; i < 3; ++i) {
        const float top = 1.0f - static_cast<float>(i) / 3.0f;
        ui::Label(variants[i], options.transform(), {0.05f, top - 0.32f}, {0.95f, top}, variants[i], 40.0f).SetColor(Sand);
    }
    options.SetActive(false);
    hamburger._sortVariants = &options;
    hamburger._invisibleButton = &closer.gameObject();
    engine::Ref<UIHamburger> menu(hamburger);
    sort.onClick.AddPersistentListener(hamburger, [menu] {
        if (menu) menu->SetActiveHamburger();
    });
    closer.onClick.AddPersistentListener(hamburger, [menu] {
        if (menu) menu->InvisibleButton();
    });
}

// The Play buttons' look is a sprite the lock tints (grey while locked, white when open).
engine::Button& PlayButton(const std::string& name, engine::Transform& screen, engine::Vector2 min, engine::Vector2 max,
                           const std::string& text) {
    engine::Button& button = PressButton(name, screen, min, max, engine::Color::white(), text);
    button.GetComponent<engine::Image>()->SetSprite(engine::PlaceholderArt::Tile("PlayButton", kPlay, ""));
    return button;
}

void Main(HomeParts& parts, engine::Transform& screen) {
    engine::Button& raid = PlayButton("PlayRaid", screen, {0.2f, 0.4f}, {0.8f, 0.5f}, "Play");
    auto& raidHolder = raid.gameObject().AddComponent<PlayButtonHolder>();
    raidHolder._battleStartType = PlayButtonHolder::BattleStartType::UsualBattle;
    raidHolder._button = &raid;
    raidHolder._shipStorage = parts.ships;
    raidHolder._levelTip = &TextTip("LevelTip", raid.transform(), "Raids open at level 5");
    raidHolder._tip = &TextTip("UnitsTip", raid.transform(), "Put a squad on a ship first");

    engine::Button& campaign = PlayButton("PlayCampaign", screen, {0.2f, 0.26f}, {0.8f, 0.34f}, "Campaign");
    auto& campaignHolder = campaign.gameObject().AddComponent<PlayButtonHolder>();
    campaignHolder._battleStartType = PlayButtonHolder::BattleStartType::CampaignBattle;
    campaignHolder._button = &campaign;
    campaignHolder._shipStorage = parts.ships;
    campaignHolder._campaignScreen = parts.campaignScreen;
    campaignHolder._tip = &TextTip("UnitsTip", campaign.transform(), "Put a squad on a ship first");
}

// The village's camera draws into a picture on its screen, so the island slides with the strip
// and lies under the header and the bar like any other screen's content.
void Village(HomeParts& parts, engine::Transform& screen) {
    auto view = std::make_shared<engine::RenderTexture>();
    view->name = "VillageView";
    view->width = engine::Screen::width();
    view->height = engine::Screen::height();
    engine::GameObject& picture = Place("View", screen, {0.0f, 0.0f}, {1.0f, 1.0f});
    auto& image = picture.AddComponent<engine::RawImage>();
    image.renderTexture = view;
    image.raycastTarget = false;

    engine::GameObject* rig = nullptr;
    engine::GameObject& villageScreen = village::BuildVillageScreen(screen, &rig);
    // The scene is still being built: nothing in it counts as active yet.
    auto* camera = rig ? rig->GetComponentInChildren<engine::Camera>(true) : nullptr;
    if (camera) camera->targetTexture = view;
    auto& fitter = picture.AddComponent<FullSizedRT>();
    fitter._villageCamera = camera;
    fitter._renderTexture = view;
    parts.strip->villageCamera = rig;
    // The temple's titan rests and regains stamina while the player is home.
    titans::AddToHome(villageScreen.transform());

    // One exchange dialog for every screen that offers missing money: over everything.
    UIExchangeResource& exchange = village::ExchangeDialogOf(villageScreen);
    exchange.transform().SetParent(parts.overlays, false);
    parts.exchange = &exchange;
    parts.village = &villageScreen;
    // The village's menus close the level track and the name dialog as they close each other.
    if (auto* menus = villageScreen.transform().Find("Menus")->gameObject().GetComponent<UI::UIVillage::UIVillageManager>()) {
        if (parts.track) menus->_progressVisualizer = parts.track->gameObject();
        menus->_changePlayerName = parts.nameDialog;
        parts.villageStore = menus->_storeController.Get();
        parts.villageShop = menus->_builderController.Get();
    }
    engine::Transform* lower = villageScreen.transform().Find("LowerButtons");
    parts.buildButton = lower ? lower->Find("Build")->gameObject().GetComponent<engine::Button>() : nullptr;
    parts.storeButton = lower ? lower->Find("Store")->gameObject().GetComponent<engine::Button>() : nullptr;
}

engine::Toggle& Switch(const std::string& name, engine::Transform& parent, float top, const std::string& text) {
    engine::GameObject& row = Place(name, parent, {0.0f, top - 0.45f}, {1.0f, top});
    ui::Label("Label", row.transform(), {0.0f, 0.0f}, {0.65f, 1.0f}, text, 52.0f).SetColor(Sand);
    engine::GameObject& box = ui::Panel("Box", row.transform(), {0.72f, 0.1f}, {0.98f, 0.9f}, Night);
    engine::GameObject& mark = ui::Panel("On", box.transform(), {0.1f, 0.15f}, {0.9f, 0.85f}, kPlay);
    mark.GetComponent<engine::Image>()->raycastTarget = false;
    auto& toggle = box.AddComponent<engine::Toggle>();
    toggle.graphic = mark.GetComponent<engine::Image>();
    return toggle;
}

void Profile(HomeParts& parts, engine::Transform& screen) {
    engine::GameObject& settings = Place("Settings", screen, {0.1f, 0.42f}, {0.9f, 0.62f});
    auto& menu = settings.AddComponent<UI::UISettingsMenu>();
    menu.sfxToggle = &Switch("Sound", settings.transform(), 1.0f, "Sound effects");
    menu.musicToggle = &Switch("Music", settings.transform(), 0.48f, "Music");

    engine::Button& rename = PressButton("ChangeName", screen, {0.2f, 0.3f}, {0.8f, 0.38f}, Ink, "Change name");
    engine::Ref<engine::GameObject> dialog(parts.nameDialog);
    rename.onClick.AddPersistentListener([dialog] {
        if (dialog) dialog->SetActive(true);
    });

    engine::Text& version = ui::Label("Version", screen, {0.0f, 0.16f}, {1.0f, 0.2f}, "", 36.0f);
    version.SetColor(Sand);
    version.gameObject().AddComponent<VersionText>();
}

}  // namespace

void BuildScreens(HomeParts& parts) {
    // The shop, the card screen and the village bring their own look instead of a plate.
    for (int k = 1; k < ScreenCount; ++k)
        if (k != ScreensScroll::shelvesScreenIndex && k != ScreensScroll::villageScreenIndex) Frame(k, *parts.screens[k]);
    // First: the other screens use its exchange dialog.
    Village(parts, *parts.screens[3]);
    // The chests' exchange offer sends the player to the shop screen, and names cost Gems there.
    parts.exchange->_screensScroll = parts.strip;
    if (auto* dialog = parts.nameDialog->GetComponent<UI::UIChangePlayerName>()) dialog->_exchangeResource = parts.exchange;
    Army(parts, *parts.screens[1]);
    Shop(parts, *parts.screens[0]);
    Main(parts, *parts.screens[2]);
    Profile(parts, *parts.screens[4]);
}

}  // namespace content::shell
