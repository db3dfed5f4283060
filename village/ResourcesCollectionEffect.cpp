/*
 * Makes a burst of sprites for a payment and sends them to a target. The record for the money type
 * supplies the template and the target, and the amount sets only how many sprites fly. Each sprite
 * gets its own tween sequence, which spreads it out, holds it, flies it and finally destroys it,
 * so nothing here keeps track of running sprites.
 */
#include "village/ResourcesCollectionEffect.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"

// Whole-number division comes first: 50 gives 2, raised to 3; 200 gives 10; 1000 gives 50, cut to
// 30.
int ResourcesCollectionEffect::SpriteCount(int amount) { return std::clamp(amount / 20, 3, 30); }

// The first matching record wins. The pointer leads into the list itself, so it must not be kept
// across a change to that list.
const ResourcesCollectionEffect::ResourceData* ResourcesCollectionEffect::GetResourceData(ResourceType resourceType) const {
    for (const ResourceData& data : _resourceData)
        if (data.resourceType == resourceType) return &data;
    return nullptr;
}

void ResourcesCollectionEffect::CreateEffect(const engine::Vector3& screenOrigin, ResourceType resourceType, int amount) {
    const ResourceData* data = GetResourceData(resourceType);
    if (!data || !data->spriteTemplate) return;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Taken now: a counter that moves later does not pull the sprites after it.
    const engine::Vector3 destination = data->target ? data->target->position() : screenOrigin;
    for (int i = 0, n = SpriteCount(amount); i < n; ++i) {
        engine::GameObject& sprite = engine::Instantiate(data->spriteTemplate, screenOrigin, engine::Quaternion::identity());
        if (spritesParent) sprite.transform().SetParent(spritesParent.Get(), true);
        sprite.transform().SetLocalScale(engine::Vector3(1.0f, 1.0f, 0.0f));
        // The radius grows with the canvas scale: at scale 2 a sprite lands up to 600 from the
        // origin instead of 300.
        const engine::Vector2 offset = engine::Random::insideUnitCircle() * (BurstRadius * scale);
        const engine::Vector3 burst(screenOrigin.x + offset.x, screenOrigin.y + offset.y, 0.0f);
        // The callback runs about 1.8 seconds later (0.4 + 0.7 + 0.7). It holds a handle rather
        // than the bare reference because the sprite may be gone by then, and the handle can be
        // tested.
        engine::Ref<engine::GameObject> handle(sprite);
        engine::tween::NewSequence()
            .Append(engine::tween::Move(sprite.transform(), burst, BurstSeconds))
            .AppendInterval(HoldSeconds)
            .Append(engine::tween::Move(sprite.transform(), destination, FlySeconds))
            .AppendCallback([handle] {
                if (handle) engine::Destroy(*handle.Get());
            })
            .SetTarget(sprite.transform());
    }
}
