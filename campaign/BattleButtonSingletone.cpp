/*
 * Runs the singleton's own Awake first, then caches the Image unless duplicate.
 */
#include "campaign/BattleButtonSingletone.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

void BattleButtonSingletone::Awake() {
    Singleton::Awake();
    if (IsDuplicate()) return;
    Image = gameObject().GetComponent<engine::Image>();
}
