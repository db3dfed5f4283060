#pragma once
// A small reward widget showing a chest: its picture and its name.
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/enums/ChestType.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ChestCard : public engine::Component {
public:
    engine::Ref<engine::Image> _chestImage;
    engine::Ref<engine::Text> _text;

    Enums::ChestType ChestType() const { return chestType_; }
    // The name is the chest's row at level index 0, whatever the player's level.
    void SetChestType(Enums::ChestType chestType);
    void SetCustomText(const std::string& text);
    void ShowText(bool show);

private:
    Enums::ChestType chestType_ = Enums::ChestType::SmallBox;
};
