#include "shop/UIShopConfirmMenu.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "army/ArmyProfile.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/config/ChestConfig.h"
#include "foundation/config/Configs.h"
#include "foundation/config/ResourceTypeExtensions.h"
#include "foundation/layout/ImageRatio.h"

namespace UI::UIShop {
namespace {

std::string Percent(float share) { return fmt::format("{}%", static_cast<int>(std::lround(std::max(0.0f, share) * 100.0f))); }

}  // namespace

std::string UIShopConfirmMenu::ChancesText(const ChestConfig& row) {
    const float legendary = row.legendaryChance;
    const float epic = row.epicChance - row.legendaryChance;
    const float rare = row.rareChanse - row.epicChance;
    const float common = 1.0f - row.rareChanse;
    return "Common " + Percent(common) + "\nRare " + Percent(rare) + "\nEpic " + Percent(epic) + "\nLegendary " + Percent(legendary);
}

void UIShopConfirmMenu::SelectChest(Enums::ChestType chestType, std::function<void()> action) {
    std::shared_ptr<const ChestConfig> row;
    try {
        row = Configs::Instance().GetChest(chestType, ArmyProfile::LevelIndex());
    } catch (const std::exception& e) {
        engine::Debug::LogError("[UIShopConfirmMenu] {0}", std::string(e.what()));
        return;
    }
    if (engine::Text* title = _menuName.Get()) title->SetText(row->name);
    if (engine::Text* count = _cardsCountText.Get()) count->SetText(CardsCount + std::to_string(row->count));
    if (engine::Image* image = _image.Get()) {
        if (const auto sprites = Scriptables::GetScriptable<SpriteList>())
            Utility::ImageRatio::SetImageWithRatio(*image, Drawable(sprites->FindChestSprite(chestType)),
                                                   engine::AspectRatioFitter::AspectMode::FitInParent);
        const float scale = chestType == Enums::ChestType::HugeBox ? HugeBoxScale : 1.0f;
        image->transform().SetLocalScale(engine::Vector3::one() * scale);
    }
    // Every chest, the HugeBox included, is paid in Coins.
    SetPrice(row->price, ResourceType::Coins);
    if (engine::Text* chances = _chancesText.Get()) chances->SetText(ChancesText(*row));
    SetBuyButtonAction(std::move(action));
    if (engine::GameObject* holder = _priceImageHolder.Get()) holder->SetActive(true);
    if (engine::Text* count = _countText.Get()) count->gameObject().SetActive(false);
    if (engine::GameObject* cards = _cardsCount.Get()) cards->SetActive(true);
    if (engine::Button* info = _infoButton.Get()) info->gameObject().SetActive(true);
    gameObject().SetActive(true);
}

void UIShopConfirmMenu::SetBuyButtonAction(std::function<void()> action) {
    engine::Button* buy = _buyButton.Get();
    if (!buy) return;
    buy->onClick.RemoveAllListeners();
    buy->onClick.AddListener(*this, std::move(action));
    buy->onClick.AddListener(*this, [this] { gameObject().SetActive(false); });
}

void UIShopConfirmMenu::SetPrice(int price, ResourceType currency) {
    if (engine::Text* label = _price.Get()) {
        label->SetText(std::to_string(price));
        label->SetColor(ResourceTypeExtensions::EnoughResource(currency, price) ? _white : _red);
        label->gameObject().SetActive(true);
    }
    if (engine::Image* icon = _priceImage.Get())
        if (const auto sprites = Scriptables::GetScriptable<SpriteList>())
            Utility::ImageRatio::SetImageWithRatio(*icon, Drawable(sprites->FindResourceSprite(currency)),
                                                   engine::AspectRatioFitter::AspectMode::FitInParent);
}

}  // namespace UI::UIShop
