#pragma once
// A placeholder generator nothing calls: the editor generates through VillageGenerator. It keeps
// neither argument, generates nothing and always finds the cell (1, 1).
#include <memory>
#include <string>

#include "foundation/geometry/IntVector2.h"

class Village;

namespace VillageEditor {

class EditorVillageGenerator {
public:
    EditorVillageGenerator(const std::string&, const std::shared_ptr<Village>&) {}
    void GenerateBuildings() {}
    bool GetRandomFreeCellForBuilding(Utility::IntVector2& cell) const {
        cell = {1, 1};
        return true;
    }
};

}  // namespace VillageEditor
