/*
 * Prepares one popup for three kinds of sale. Each Select method fills the labels and picture,
 * installs the purchase step on the buy button and ends by activating the popup with the parts
 * that kind needs. Because the same objects serve all three, each path must also undo what another
 * may have hidden, recoloured or scaled. The purchase itself belongs to the installed step, not to
 * the popup.
 */
#include "shop/UIShopConfirmMenu.h"

#include <exception>

#include "army/ArmyProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/config/ChestConfig.h"
#include "foundation/config/Configs.h"
#include "foundation/config/ResourceTypeExtensions.h"
#include "foundation/helpers/NumberFormat.h"
#include "foundation/layout/ImageRatio.h"
#include "shop/IAPController.h"
#include "shop/UIShopGemsElement.h"
#include "shop/UIShopInfoChance.h"

namespace UI::UIShop {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* live = object.Get()) live->SetActive(shown);
}

// Takes any component reference and toggles the object that owns it, so labels and buttons
// disappear whole.
template <typename T>
void ShowOwner(const engine::Ref<T>& component, bool shown) {
    if (T* live = component.Get()) live->gameObject().SetActive(shown);
}

// Null when the sprite list is not available; the callers then leave the icon as it was.
std::shared_ptr<engine::Sprite> ResourceIcon(ResourceType type) {
    const auto sprites = Scriptables::GetScriptable<SpriteList>();
    return sprites ? Drawable(sprites->FindResourceSprite(type)) : nullptr;
}

std::string BuyTitle(ResourceType type) {
    // Uses the enum's own name when the resource has no display name.
    return std::string(UIShopConfirmMenu::Buy) + std::string(ResourceTypeExtensions::ResourceName(type).value_or(EnumName(type))) +
           UIShopConfirmMenu::Question;
}

}  // namespace

std::string UIShopConfirmMenu::ChancesText(const ChestConfig& row) {
    const UIShopInfoChance::Shares shares = UIShopInfoChance::SharesOf(row);
    return "Common " + NumberFormat::P0(shares.common) + "\nRare " + NumberFormat::P0(shares.rare) + "\nEpic " +
           NumberFormat::P0(shares.epic) + "\nLegendary " + NumberFormat::P0(shares.legendary);
}

void UIShopConfirmMenu::SelectChest(Enums::ChestType chestType, std::function<void()> action) {
    std::shared_ptr<const ChestConfig> row;
    try {
        // Looked up before anything is changed, so a failed lookup leaves the popup as it was,
        // neither refilled nor opened.
        row = Configs::Instance().GetChest(chestType, ArmyProfile::LevelIndex());
    } catch (const std::exception& e) {
        engine::Debug::LogError("[UIShopConfirmMenu] {0}", std::string(e.what()));
        return;
    }
    if (engine::Text* title = _menuName.Get()) title->SetText(row->name);
    if (engine::Text* count = _cardsCountText.Get()) count->SetText(CardsCount + std::to_string(row->count));
    const auto sprites = Scriptables::GetScriptable<SpriteList>();
    // The scale is passed for each chest, so the HugeBox enlargement of 1.15 does not stay on the
    // next item shown.
    SetImage(sprites ? Drawable(sprites->FindChestSprite(chestType)) : nullptr,
             chestType == Enums::ChestType::HugeBox ? HugeBoxScale : 1.0f);
    // Every chest, the HugeBox included, is paid in Coins.
    SetPrice(row->price, ResourceType::Coins);
    // Set even while the panel is hidden, so that it already matches this chest when the info
    // button opens it.
    if (UIShopInfoChance* info = _infoChance.Get()) info->SetChestType(chestType);
    if (engine::Text* chances = _chancesText.Get()) chances->SetText(ChancesText(*row));
    SetBuyButtonAction(std::move(action));
    SetActiveObjects(false);
}

void UIShopConfirmMenu::SelectResource(ResourceType resourceType, int price, int resourceCount, std::function<void()> action) {
    SetBuyButtonAction(std::move(action));
    // The colour is judged against the Gems held now; it informs the player and does not block the
    // tap.
    SetPrice(price, ResourceType::Gems);
    if (engine::Text* title = _menuName.Get()) title->SetText(BuyTitle(resourceType));
    SetImage(ResourceIcon(resourceType), 1.0f);
    if (engine::Text* count = _countText.Get()) count->SetText(XCount + NumberFormat::N0(resourceCount));
    SetActiveObjects(true);
}

void UIShopConfirmMenu::SelectGems(GemsId gemsId) {
    SetBuyButtonAction([gemsId] {
        // The controller is looked up at the tap, not when the popup opens; without one the tap
        // only hides the popup.
        if (IAP::IAPController::InstanceExists()) IAP::IAPController::Instance().InitiatePurchase(gemsId);
    });
    if (engine::Text* title = _menuName.Get()) title->SetText(BuyTitle(ResourceType::Gems));
    SetImage(ResourceIcon(ResourceType::Gems), 1.0f);
    if (engine::Text* count = _countText.Get()) count->SetText(XCount + NumberFormat::N0(IAP::GemsIdExtensions::GemsCount(gemsId)));
    if (engine::Text* full = _fullPrice.Get()) {
        full->SetText(UIShopGemsElement::PriceText(gemsId));
        full->SetColor(_white);
    }
    // Must come before the three calls below: it turns the currency price holder on, and a pack
    // sold for the store's price has to hide it again and show the full price instead.
    SetActiveObjects(true);
    ShowOwner(_price, false);
    Show(_priceImageHolder, false);
    ShowOwner(_fullPrice, true);
}

void UIShopConfirmMenu::SetBuyButtonAction(std::function<void()> action) {
    engine::Button* buy = _buyButton.Get();
    if (!buy) return;
    // Drops the steps of the previous item, which would otherwise be bought along with this one.
    buy->onClick.RemoveAllListeners();
    if (action) buy->onClick.AddListener(*this, std::move(action));
    // Added after the action so that the step runs first and the popup hides last. A null action
    // leaves a button that just closes the popup.
    buy->onClick.AddListener(*this, [this] { gameObject().SetActive(false); });
}

void UIShopConfirmMenu::SetPrice(int price, ResourceType currency) {
    if (engine::Text* label = _price.Get()) {
        label->SetText(std::to_string(price));
        // Both colours are set explicitly, since the label may still be red from an earlier item.
        label->SetColor(ResourceTypeExtensions::EnoughResource(currency, price) ? _white : _red);
    }
    if (engine::Image* icon = _priceImage.Get())
        if (auto sprite = ResourceIcon(currency))
            Utility::ImageRatio::SetImageWithRatio(*icon, std::move(sprite), engine::AspectRatioFitter::AspectMode::FitInParent);
    // Restores the currency price that SelectGems hides, and hides the store price it shows.
    ShowOwner(_price, true);
    Show(_priceImageHolder, true);
    ShowOwner(_fullPrice, false);
}

void UIShopConfirmMenu::SetActiveObjects(bool value) {
    Show(_priceImageHolder, true);
    gameObject().SetActive(true);
    ShowOwner(_countText, value);
    Show(_cardsCount, !value);
    ShowOwner(_infoButton, !value);
}

void UIShopConfirmMenu::SetImage(std::shared_ptr<engine::Sprite> sprite, float scale) {
    engine::Image* image = _image.Get();
    if (!image) return;
    // Without a sprite the old picture stays, but the scale below is still applied.
    if (sprite) Utility::ImageRatio::SetImageWithRatio(*image, std::move(sprite), engine::AspectRatioFitter::AspectMode::FitInParent);
    image->transform().SetLocalScale(engine::Vector3::one() * scale);
}

void UIShopConfirmMenu::Update() {
    // Scaled by frame time, so the speed does not depend on the frame rate: 30 degrees a second is
    // 0.5 degrees a frame at 60 frames a second, and a full turn takes 12 seconds.
    if (engine::RectTransform* vfx = _vfx.Get()) vfx->Rotate({0.0f, 0.0f, VfxDegreesPerSecond * engine::Time::deltaTime()});
}

// Closes the chance panel with the popup, so the next item does not open with it already showing.
void UIShopConfirmMenu::OnDisable() { ShowOwner(_infoChance, false); }

}  // namespace UI::UIShop
