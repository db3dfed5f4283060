#pragma once
// The Gems in each of the store's three packs.
#include "analytics/events/GemsId.h"

namespace IAP {

using ::GemsId;

class GemsIdExtensions {
public:
    // 100, 500 or 1200; 0 for a value outside the three.
    static constexpr int GemsCount(GemsId gemsId) {
        switch (gemsId) {
            case GemsId::crystalls_small_pack: return 100;
            case GemsId::crystalls_medium_pack: return 500;
            case GemsId::crystalls_big_pack: return 1200;
        }
        return 0;
    }
};

}  // namespace IAP
