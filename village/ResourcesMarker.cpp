/*
 * Keeps a money marker over the building that makes its money and reacts to a tap on it. The
 * resource type drives everything: the icon, the building type to look for and the burst to play.
 * The building is looked up again on every late update, so no reference to it is held that could
 * go stale when the village changes. A tap tells the listeners, plays the burst and switches the
 * marker off.
 */
#include "village/ResourcesMarker.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/layout/ImageRatio.h"
#include "foundation/layout/SafeAreaSingletone.h"
#include "foundation/profile/PlayerData.h"
#include "village/Building.h"
#include "village/Village.h"

void ResourcesMarker::SetType(ResourceType type) {
    resourceType_ = type;
    if (_icon && Scriptables::Has<SpriteList>())
        Utility::ImageRatio::SetImageWithRatio(*_icon, Drawable(Scriptables::GetScriptable<SpriteList>()->FindResourceSprite(type)));
}

BuildingType ResourcesMarker::BuildingType() const {
    switch (resourceType_) {
        case ResourceType::Boards: return BuildingType::Workshop;
        case ResourceType::Coins: return BuildingType::Treasury;
        default: return BuildingType::TownHall;
    }
}

std::shared_ptr<Building> ResourcesMarker::Building() const {
    auto profile = PlayerData::Registered();
    auto village = profile ? profile->Village() : nullptr;
    if (!village) return nullptr;
    // Both names here are methods: the left one asks the village's building, the right one gives
    // the type this marker stands for.
    for (auto& building : village->BuildingsData())
        if (building->BuildingType() == BuildingType()) return building;
    return nullptr;
}

void ResourcesMarker::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    auto building = Building();
    engine::GameObject* model = building ? building->Visualization() : nullptr;
    // Without a camera or a shown model the marker stays where it last was.
    if (!camera || !model) return;
    // The offset is added in world space before projecting, so the gap seen on screen depends on
    // the camera.
    const engine::Vector3 screen = camera->WorldToScreenPoint(model->transform().position() + engine::Vector3(0.0f, _offset, 0.0f));
    const engine::Transform* parent = transform().parent();
    const engine::Vector3 origin = parent ? parent->position() : engine::Vector3();
    // The parent's position shifts the screen point and supplies the depth: screen (300, 400)
    // under a parent at (10, 20, 0) gives (310, 420, 0).
    transform().SetPosition(engine::Vector3(screen.x + origin.x, screen.y + origin.y, origin.z));
}

void ResourcesMarker::OnPointerClick(engine::PointerEventData&) {
    // Listeners get the type while the marker is still active; it is switched off only at the end.
    OnClick.Invoke(resourceType_);
    const engine::Template& burst = resourceType_ == ResourceType::Boards ? _boardsVfx : _coinsVfx;
    if (burst) {
        // Without the safe area object the burst is made with no parent.
        engine::Transform* overlay = SafeAreaSingletone::InstanceExists() ? &SafeAreaSingletone::Instance().transform() : nullptr;
        engine::Instantiate(burst, transform().position(), engine::Quaternion::identity(), overlay);
    }
    gameObject().SetActive(false);
}
