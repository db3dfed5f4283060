#pragma once
// Marks the safe-area root of a scene: code places its overlays (tip closers, collection
// effects, dragged cards, chest openings) under this object's transform.
#include "foundation/core/Singleton.h"

class SafeAreaSingletone : public Quenth::Singleton<SafeAreaSingletone> {
public:
    static constexpr const char* ClassName = "SafeAreaSingletone";
};
