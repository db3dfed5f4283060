#pragma once
// The window listing what a chest gave: the chest's picture and name and one card per unit
// type with its count, in two rows. Its cards go when it is hidden.
#include <vector>

#include "army/ChestPopups.h"
#include "engine/core/Object.h"
#include "foundation/core/Singleton.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine
class SquadCard;

namespace UI::UIShop {

class UIChestDrop : public Quenth::Singleton<UIChestDrop>, public IChestDrop {
public:
    static constexpr const char* ClassName = "UIChestDrop";

    engine::Ref<engine::Image> _chestImage;
    engine::Ref<engine::Text> _chestNameText;
    engine::Ref<engine::RectTransform> _firstCardHolder;
    engine::Ref<engine::RectTransform> _secondCardHolder;

    void InformUserAboutUnits(Enums::ChestType chestType, const ChestReward& units) override;
    const std::vector<engine::Ref<SquadCard>>& SpawnedCards() const { return _spawnedCards; }

protected:
    void OnDisable() override;

private:
    std::vector<engine::Ref<SquadCard>> _spawnedCards;
};

}  // namespace UI::UIShop
