/*
 * Fills the reward window and activates it: the picture and name are looked up by chest type, and
 * a squad card is instantiated from the shared template for each reward entry. The spawned cards
 * are remembered so that hiding the window can destroy them.
 */
#include "shop/UIChestDrop.h"

#include <exception>

#include "army/ArmyProfile.h"
#include "army/SquadCard.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/assets/TemplateContainer.h"
#include "foundation/config/ChestConfig.h"
#include "foundation/config/Configs.h"
#include "foundation/layout/ImageRatio.h"
#include "foundation/sound/AudioManager.h"
#include "foundation/sound/EventNames.h"

namespace UI::UIShop {

void UIChestDrop::InformUserAboutUnits(Enums::ChestType chestType, const ChestReward& units) {
    gameObject().SetActive(true);
    if (engine::Image* image = _chestImage.Get())
        if (const auto sprites = Scriptables::GetScriptable<SpriteList>())
            Utility::ImageRatio::SetImageWithRatio(*image, Drawable(sprites->FindChestSprite(chestType)));
    if (engine::Text* name = _chestNameText.Get()) {
        // A failed config lookup is caught here so that the cards below are still listed; the name
        // label then keeps its previous text.
        try {
            name->SetText(Configs::Instance().GetChest(chestType, ArmyProfile::LevelIndex())->name);
        } catch (const std::exception& e) {
            engine::Debug::LogError("[UIChestDrop] {0}", std::string(e.what()));
        }
    }
    // Three types split 2 and 1; other sizes put up to three in the first row, so 4 gives 3 and 1,
    // and 5 gives 3 and 2.
    const std::size_t firstRow = units.size() == 3 ? 2 : 3;
    const auto templates = Scriptables::GetScriptable<TemplateContainer>();
    std::size_t inFirst = 0;
    for (const auto& [unitType, count] : units) {
        engine::RectTransform* holder = inFirst < firstRow ? _firstCardHolder.Get() : _secondCardHolder.Get();
        // Counted before the checks below, so a card that cannot be made still uses up its place
        // in the first row.
        if (inFirst < firstRow) ++inFirst;
        if (!templates || !holder) continue;
        engine::GameObject& made = engine::Instantiate(templates->SquadCard(), holder);
        auto* card = made.GetComponent<SquadCard>();
        if (!card) continue;
        card->SetRenderMode(SquadCard::Mode::Card);
        card->SetUnitType(unitType);
        card->SetCount(count);
        card->ShowCount(true);
        card->ShowLevel(false);
        _spawnedCards.emplace_back(card);
    }
    AudioManager::Play(EventNames::Cards_Claim);
}

void UIChestDrop::OnDisable() {
    // A card already destroyed elsewhere resolves to null and is skipped.
    for (const auto& card : _spawnedCards)
        if (SquadCard* live = card.Get()) engine::Destroy(live->gameObject());
    _spawnedCards.clear();
}

}  // namespace UI::UIShop
