/*
 * Draws a random scene name, or logs an error and returns "StartScene" when the draw gives
 * nothing.
 */
#include "campaign/BaseList.h"

#include "engine/core/Log.h"
#include "foundation/geometry/VectorExtensions.h"

std::string BaseList::GetBaseWithList() const {
    if (const auto scene = VectorExtensions::Random(scenesBasePlayer)) return *scene;
    engine::Debug::LogError("[BaseList] No base scene is listed: back to the home scene.");
    return "StartScene";
}
