#pragma once
// The process-wide list of enabled id markers, in the order they were enabled, by which the
// tutorial finds interface elements and scene objects by their string id. It outlives scene
// changes but only ever holds enabled markers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace UI::Highlights {

class IdMarker;

class UiElementsRegistry {
public:
    // A marker is listed once per enabling; removing takes out its first entry.
    static void AddElement(IdMarker& marker);
    static void RemoveElement(IdMarker& marker);

    // Some registered marker's id equals `id` exactly (no id equals no id).
    static bool Have(const std::optional<std::string>& id);
    // The first registered marker, in enable order, with that id; none otherwise.
    static IdMarker* Get(const std::optional<std::string>& id);

    static std::size_t Count();

private:
    static std::vector<engine::Ref<IdMarker>>& Markers();
};

}  // namespace UI::Highlights
