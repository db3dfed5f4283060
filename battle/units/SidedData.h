#pragma once
// The data asset with each side's look and reach: the health-bar sprite, the layers an attack of
// the side hits, the layer its units are put on and the material that colours them.
#include <memory>

#include "battle/units/SidedValue.h"
#include "engine/render/Material.h"
#include "foundation/assets/DataAsset.h"
#include "foundation/assets/Sprite.h"

class SidedData : public DataAsset {
public:
    SidedValue<Sprite> sprite;
    SidedValue<int> attackMask;
    SidedValue<int> unitLayer;
    SidedValue<std::shared_ptr<engine::Material>> unitMaterial;

    // The registered asset's mask for that side; 0 (hitting nothing) when none is registered.
    static int AttackMaskOf(Side side);
};
