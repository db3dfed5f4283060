#pragma once
// Makes the Coins and Boards markers once per scene and shows each, once a second, while its
// money waiting in the converter reaches 10; a marker lower on the screen is drawn on top.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "foundation/enums/ResourceType.h"

class ResourcesMarker;
class VillageResourceProcessor;

class CollectResourcesMarkerSpawn : public engine::Component {
public:
    static constexpr int ShowFrom = 10;

    engine::Template _template;  // carries a ResourcesMarker

    void Collect(ResourceType resourceType);
    void MarkersTick();
    void SortMarkers();

    const std::vector<engine::Ref<ResourcesMarker>>& Markers() const { return _resourcesMarkers; }

protected:
    void Start() override;

private:
    engine::Routine Ticks();

    std::shared_ptr<VillageResourceProcessor> processor_;
    std::vector<engine::Ref<ResourcesMarker>> _resourcesMarkers;
};
