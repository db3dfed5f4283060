/*
 * On waking, looks up the updater and collider on its own object once.
 */
#include "battle/units/WallGraphTagResetter.h"

#include "battle/units/SKVGraphUpdater.h"
#include "engine/scene/GameObject.h"

void WallGraphTagResetter::Awake() {
    graphUpdater_ = GetComponent<SKVGraphUpdater>();
    collider_ = GetComponent<engine::Collider>();
}
