/*
 * Start makes one hidden marker per resource, then a routine refreshes and reorders them every
 * second. A tap goes through Collect, which has the converter pay out and refreshes the markers.
 * The converter is looked up once, in Start, and kept in processor_.
 */
#include "village/CollectResourcesMarkerSpawn.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/assets/Scriptables.h"
#include "village/ResourcesMarker.h"
#include "village/VillageResourceProcessor.h"

void CollectResourcesMarkerSpawn::Start() {
    if (Scriptables::Has<VillageResourceProcessor>()) processor_ = Scriptables::GetScriptable<VillageResourceProcessor>();
    for (ResourceType type : {ResourceType::Coins, ResourceType::Boards}) {
        if (!_template) break;
        engine::GameObject& made =
            engine::Instantiate(_template, engine::Vector3(), engine::Quaternion::identity(), &transform());
        auto* marker = made.GetComponent<ResourcesMarker>();
        if (!marker) continue;
        marker->SetType(type);
        // Stays hidden until a refresh finds enough waiting money.
        made.SetActive(false);
        _resourcesMarkers.emplace_back(*marker);
        marker->OnClick.Add(*this, [this](ResourceType clicked) { Collect(clicked); });
    }
    StartRoutine(Ticks());
}

engine::Routine CollectResourcesMarkerSpawn::Ticks() {
    SortMarkers();
    for (;;) {
        co_await engine::Seconds(1.0f);
        MarkersTick();
        SortMarkers();
    }
}

void CollectResourcesMarkerSpawn::Collect(ResourceType resourceType) {
    if (processor_) processor_->CollectResource(resourceType);
    // Refreshes now, so an emptied marker does not linger until the next tick.
    MarkersTick();
}

void CollectResourcesMarkerSpawn::MarkersTick() {
    // An amount of 9 hides the marker and 10 shows it; with no converter they all hide.
    for (auto& marker : _resourcesMarkers)
        if (marker) marker->gameObject().SetActive(processor_ && processor_->GetCount(marker->Type()) >= ShowFrom);
}

void CollectResourcesMarkerSpawn::SortMarkers() {
    std::vector<ResourcesMarker*> order;
    for (auto& marker : _resourcesMarkers)
        if (marker) order.push_back(marker.Get());
    // Highest on the screen first, so the lower one is drawn later, on top.
    std::stable_sort(order.begin(), order.end(), [](const ResourcesMarker* a, const ResourcesMarker* b) {
        // Heights 300 and 120 get sibling indexes 0 and 1. Equal heights keep their creation
        // order, so such markers do not swap between ticks.
        return a->transform().position().y > b->transform().position().y;
    });
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->transform().SetSiblingIndex(static_cast<int>(i));
}
