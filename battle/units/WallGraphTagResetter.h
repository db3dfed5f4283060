#pragma once
// Kept on walls beside their SKVGraphUpdater; it finds its parts and otherwise does nothing
// (the footprint is reset by the updater itself).
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

class SKVGraphUpdater;

class WallGraphTagResetter : public engine::Component {
public:
    void Awake() override;
    void OnDisable() override {}
    void ResetTag() {}

private:
    engine::Ref<SKVGraphUpdater> graphUpdater_;
    engine::Ref<engine::Collider> collider_;
};
