/*
 * Shows who the opponent is from two sources that do not wait for each other. The name is set once
 * in Start, chosen by the saved game type. Power and element arrive through the generator's event,
 * which Awake subscribes to when a generator is set. Labels or an image left unset are skipped.
 */
#include "campaign/EnemyInfo.h"

#include "campaign/Campaign.h"
#include "campaign/EnemyBaseGenerator.h"
#include "engine/platform/PlaceholderArt.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/config/Configs.h"
#include "foundation/loading/GameStartType.h"
#include "foundation/profile/PlayerData.h"

// Before any start step, so the generator's own start report is heard.
void EnemyInfo::Awake() {
    if (_enemyBaseGenerator)
        _enemyBaseGenerator->OnEnemyBaseGenerated.Add(*this, [this](const auto& report) { UpdateEnemyArmyInfo(report); });
}

void EnemyInfo::Start() {
    if (!_enemyName) return;
    std::string name;
    switch (GameStartType::SavedGameType()) {
        case GameType::Training:
            if (const auto profile = PlayerData::Registered()) name = profile->PlayerName().Value();
            break;
        case GameType::Campaign:
            if (const auto mission = Campaign::GetMap(GameStartType::CampaignMapIndex())) name = mission->name;
            break;
        // Game types other than the two above get a random configured name, or an empty text when
        // none is returned.
        default: name = Configs::Instance().GetRandomName().value_or(""); break;
    }
    _enemyName->SetText(name);
}

void EnemyInfo::UpdateEnemyArmyInfo(const std::pair<int, UnitElement>& powerAndElement) {
    if (_elementImage) {
        const auto sprites = Scriptables::GetScriptable<SpriteList>();
        const Sprite sprite = sprites ? sprites->FindUnitElementSprite(powerAndElement.second) : Sprite{};
        // A sprite that was not found passes null here rather than keeping the previous tile.
        _elementImage->SetSprite(sprite ? engine::PlaceholderArt::Tile(sprite.name, sprite.color, sprite.label) : nullptr);
    }
    if (_enemyPower) _enemyPower->SetText(std::to_string(powerAndElement.first));
}
