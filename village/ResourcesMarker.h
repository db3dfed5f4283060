#pragma once
// A marker with the money's icon floating above the Treasury or Workshop while it holds enough
// converted money; a tap collects it and plays a short burst.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/ui/EventInterfaces.h"
#include "foundation/enums/BuildingType.h"
#include "foundation/enums/ResourceType.h"

class Building;

namespace engine {
class Image;
}

class ResourcesMarker : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::Image> _icon;
    float _offset = 2.0f;  // world units above the model's origin
    engine::Template _boardsVfx;
    engine::Template _coinsVfx;

    ResourceType Type() const { return resourceType_; }
    void SetType(ResourceType type);
    // Boards: Workshop; Coins: Treasury; anything else: TownHall.
    ::BuildingType BuildingType() const;
    // The first building of that type in the player's village.
    std::shared_ptr<::Building> Building() const;

    engine::Event<ResourceType> OnClick;

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void LateUpdate() override;

private:
    ResourceType resourceType_ = ResourceType::Coins;
};

// Marks the interface object that holds the markers.
class CanvasForResourceMarkers : public engine::Component {
public:
    static inline engine::Ref<engine::GameObject> Instance;

protected:
    void Awake() override { Instance = &gameObject(); }
};
