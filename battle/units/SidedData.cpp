/*
 * Reads the registered asset on each call and keeps no copy.
 */
#include "battle/units/SidedData.h"

#include "foundation/assets/Scriptables.h"

int SidedData::AttackMaskOf(Side side) {
    const auto data = Scriptables::GetScriptable<SidedData>();
    return data ? data->attackMask[side] : 0;
}
