#pragma once
// Boot object: makes the barracks and shelves stores once the profile exists, so the developer
// clear-data resets them from the start, and reads (repairing) the three army files at once.
// Add it after the data-asset registry.
#include "engine/scene/Component.h"

class ArmyStores : public engine::Component {
public:
    // What the component does when it wakes; tests call it directly.
    static void Create();

    void Awake() override { Create(); }
};
