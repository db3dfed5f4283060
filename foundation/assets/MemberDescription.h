#pragma once
// Description texts of buildings, units and skills. A missing or empty text logs an error
// naming the key and reads as the empty text.
#include <string>
#include <vector>

#include "foundation/assets/DataAsset.h"
#include "foundation/config/Skills.h"
#include "foundation/enums/BuildingType.h"
#include "foundation/enums/UnitType.h"

namespace DataAssets {

struct BuildingDescription {
    BuildingType buildingType{};
    std::string description;
};

struct UnitDescription {
    UnitType unitType{};
    std::string description;
};

struct SkillDescription {
    Skills::SkillId skillId{};
    std::string description;
};

class MemberDescription : public ::DataAsset {
public:
    struct Data {
        std::vector<BuildingDescription> _buildingDescriptionsList{};
        std::vector<UnitDescription> _unitDescriptionsList{};
        std::vector<SkillDescription> _skillDescriptionsList{};
    };

    static inline const std::string DefaultDescription;

    MemberDescription() = default;
    explicit MemberDescription(Data data) : data_(std::move(data)) {}

    std::string GetDescription(BuildingType key) const;
    std::string GetDescription(UnitType key) const;
    std::string GetDescription(Skills::SkillId key) const;

private:
    Data data_;
};

}  // namespace DataAssets
