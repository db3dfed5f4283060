/*
 * Keeps one list of the enabled markers, through which an interface element or scene object is
 * found by its id. A marker joins in OnEnable and leaves in OnDisable, so a disabled one cannot be
 * found. The id is asked of the filler at each lookup and not stored here, so a changed id needs
 * no new registration.
 */
#include "tutorial/highlights/IdMarker.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/highlights/UiElementsRegistry.h"

namespace UI::Highlights {

std::vector<engine::Ref<IdMarker>>& UiElementsRegistry::Markers() {
    static std::vector<engine::Ref<IdMarker>> markers;
    return markers;
}

void UiElementsRegistry::AddElement(IdMarker& marker) { Markers().emplace_back(&marker); }

void UiElementsRegistry::RemoveElement(IdMarker& marker) {
    auto& markers = Markers();
    auto it = std::find_if(markers.begin(), markers.end(), [&](const engine::Ref<IdMarker>& m) { return m.Get() == &marker; });
    if (it != markers.end()) markers.erase(it);
    // Markers of a runtime that is gone read absent; they are dropped here too.
    std::erase_if(markers, [](const engine::Ref<IdMarker>& m) { return !m; });
}

bool UiElementsRegistry::Have(const std::optional<std::string>& id) { return Get(id) != nullptr; }

// Searches in the order of enabling, and the first match wins when two markers share an id. Two
// absent ids compare equal, so nullopt finds the first marker that has no id.
IdMarker* UiElementsRegistry::Get(const std::optional<std::string>& id) {
    for (const auto& ref : Markers())
        if (IdMarker* marker = ref.Get(); marker && marker->Id() == id) return marker;
    return nullptr;
}

std::size_t UiElementsRegistry::Count() {
    auto& markers = Markers();
    return static_cast<std::size_t>(std::count_if(markers.begin(), markers.end(), [](const auto& m) { return static_cast<bool>(m); }));
}

std::optional<std::string> IdMarker::Id() const {
    if (AbstractIdFiller* filler = _idFiller.Get()) return filler->GetId();
    return std::nullopt;
}

engine::RectTransform* IdMarker::Rect() const { return dynamic_cast<engine::RectTransform*>(&transform()); }

void IdMarker::Awake() {
    // A filler that is already assigned is kept.
    if (!_idFiller) _idFiller = GetComponent<AbstractIdFiller>();
}

void IdMarker::OnEnable() { UiElementsRegistry::AddElement(*this); }

void IdMarker::OnDisable() { UiElementsRegistry::RemoveElement(*this); }

}  // namespace UI::Highlights
