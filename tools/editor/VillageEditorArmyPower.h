#pragma once
// A label with the working village's power: its plain squads, its buildings (walls included),
// or both.
#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class Village;

namespace engine {
class Text;
}

namespace VillageEditor {

class VillageEditorArmyPower : public engine::Component {
public:
    engine::Ref<engine::Text> textMesh;
    bool _includeSquads = true;
    bool _includeBuildings = true;
    std::shared_ptr<::Village> Village;

    int Power() const;

protected:
    void Update() override;
};

}  // namespace VillageEditor
