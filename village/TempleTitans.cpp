/*
 * Finds a titan index for a temple by collecting the indexes that other temples hold and taking
 * the first gap in the roster. The index is written to the temple before returning.
 */
#include "village/TempleTitans.h"

#include <memory>
#include <set>

#include "foundation/config/TitanStorage.h"
#include "village/Temple.h"
#include "village/Village.h"

TempleTitans::Assigned TempleTitans::AssignTitan(Temple& temple, const Village& village, TitanStorage& storage) {
    if (temple.HasTitan()) return {temple.TitanIndex(), false};
    std::set<int> held;
    for (const auto& building : village.BuildingsData()) {
        const auto* other = dynamic_cast<const Temple*>(building.get());
        if (other && other != &temple && other->HasTitan()) held.insert(other->TitanIndex());
    }
    // With 3 stored titans and 0 and 2 held, the temple gets 1. With 0, 1 and 2 all held, the loop
    // finds nothing and a new titan is added.
    const int stored = static_cast<int>(storage.Titans().size());
    for (int index = 0; index < stored; ++index) {
        if (!held.contains(index)) {
            temple.SetTitanIndex(index);
            return {index, false};
        }
    }
    const int index = storage.AddTitan(std::make_shared<TitanData>(UnitType::FireTitan));
    temple.SetTitanIndex(index);
    return {index, true};
}
