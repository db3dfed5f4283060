#pragma once
// The panel of a random squad's unit types: one toggle a type; closing it gives the squad the
// types that are on.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/ui/Toggle.h"
#include "foundation/enums/UnitType.h"

class RandomSquad;

namespace engine {
class Transform;
}

namespace VillageEditor {

class InfoRandomSquad : public engine::Component {
public:
    // A toggle with a text child for the type's name.
    engine::Template _toggleTemplate;
    engine::Ref<engine::Transform> _anchor;

    static const std::vector<UnitType>& AvaliableUnits();

    // None hides the panel.
    void UpdateInfoInMenu(const std::shared_ptr<RandomSquad>& randomSquad);
    engine::Toggle* ToggleOf(UnitType type) const;
    const std::shared_ptr<RandomSquad>& Shown() const { return _randomSquad; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    std::map<UnitType, engine::Ref<engine::Toggle>> _toggles;
    std::shared_ptr<RandomSquad> _randomSquad;
};

}  // namespace VillageEditor
