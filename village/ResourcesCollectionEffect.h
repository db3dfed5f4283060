#pragma once
// The money sprites that burst out of a tap point and fly into the money counter.
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Template.h"
#include "foundation/core/Singleton.h"
#include "foundation/enums/ResourceType.h"

namespace engine {
class Canvas;
class Transform;
}  // namespace engine

class ResourcesCollectionEffect : public Quenth::Singleton<ResourcesCollectionEffect> {
public:
    static constexpr const char* ClassName = "ResourcesCollectionEffect";

    struct ResourceData {
        ResourceType resourceType{};
        engine::Ref<engine::Transform> target;  // where the sprites fly, normally the counter
        engine::Template spriteTemplate;
    };

    std::vector<ResourceData> _resourceData;
    engine::Ref<engine::Transform> spritesParent;
    engine::Ref<engine::Canvas> canvas;

    // Amount / 20 sprites, at least 3 and at most 30; nothing for a type without a record.
    void CreateEffect(const engine::Vector3& screenOrigin, ResourceType resourceType, int amount);
    const ResourceData* GetResourceData(ResourceType resourceType) const;
    static int SpriteCount(int amount);

    static constexpr float BurstRadius = 300.0f;
    static constexpr float BurstSeconds = 0.4f;
    static constexpr float HoldSeconds = 0.7f;
    static constexpr float FlySeconds = 0.7f;
};
