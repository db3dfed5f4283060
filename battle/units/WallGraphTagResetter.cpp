#include "battle/units/WallGraphTagResetter.h"

#include "battle/units/SKVGraphUpdater.h"

void WallGraphTagResetter::Awake() {
    graphUpdater_ = GetComponent<SKVGraphUpdater>();
    collider_ = GetComponent<engine::Collider>();
}
