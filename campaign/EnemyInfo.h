#pragma once
// The battle screen's panel on the opponent: its name (by the battle's game type), and the power
// and element of its base as the generator reports them.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/enums/UnitElement.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class EnemyBaseGenerator;

class EnemyInfo : public engine::Component {
public:
    engine::Ref<EnemyBaseGenerator> _enemyBaseGenerator;
    engine::Ref<engine::Image> _elementImage;
    engine::Ref<engine::Text> _enemyName;
    engine::Ref<engine::Text> _enemyPower;

    void UpdateEnemyArmyInfo(const std::pair<int, UnitElement>& powerAndElement);

protected:
    void Awake() override;
    void Start() override;
};
