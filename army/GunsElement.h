#pragma once
// The army tab's element indicator: the dominant element of every shelf squad and the bonus it
// earns, written again whenever the shelves file is written.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class ShipStorage;
class SpriteList;

class GunsElement : public engine::Component {
public:
    engine::Ref<engine::Image> elementImage;
    engine::Ref<engine::Text> bonusText;
    engine::Ref<ShipStorage> shipStorage;

    void UpdateTextAndIcon();
    // The bonus as its shortest round-trip text with a decimal point, then "x".
    static std::string BonusText(float bonus);

protected:
    void Start() override;

private:
    std::shared_ptr<SpriteList> spriteList;
};
