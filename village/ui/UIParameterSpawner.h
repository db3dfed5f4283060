#pragma once
// Makes the statistic rows of a panel: the first two go into the first container, the rest into
// the second, which is shown only once it has a row.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "foundation/enums/ParameterType.h"
#include "foundation/enums/ResourceType.h"

class SpriteList;

namespace UI::UIVillage {

class UIParameterElement;

class UIParameterSpawner : public engine::Component {
public:
    engine::Ref<engine::GameObject> _firstParent;
    engine::Ref<engine::GameObject> _secondParent;
    engine::Template _template;  // one row, carrying a UIParameterElement

    void SetActiveParameter(const std::string& value, const std::string& name, ResourceType icon);
    void SetActiveParameter(const std::string& value, const std::string& name, Enums::ParameterType icon);
    UIParameterElement* SpawnCard();
    // Destroys every row (at the end of the frame) and starts counting again.
    void ResetParameters();

    const std::vector<engine::Ref<UIParameterElement>>& ParameterElements() const { return _parameterElements; }
    int ParameterCount() const { return _parameterCount; }

private:
    const SpriteList* Icons();

    engine::Ref<UIParameterElement> _currentCard;
    std::vector<engine::Ref<UIParameterElement>> _parameterElements;
    int _parameterCount = 0;
    std::shared_ptr<SpriteList> _spriteList;
};

}  // namespace UI::UIVillage
