#pragma once
// The physics-step twin of MonoUpdateable: FixedTick at every fixed step while enabled, from
// the list on the scene singleton MonoFixedUpdater.
#include "foundation/core/Singleton.h"
#include "foundation/core/TickList.h"

namespace Quenth {

class MonoFixedUpdateable : public engine::Component {
public:
    class MonoFixedUpdater;

    virtual void FixedTick() = 0;
    void OnEnable() override;
    void OnDisable() override;

    TickSlot& TickSlotOf() { return tickSlot_; }

private:
    TickSlot tickSlot_;
};

class MonoFixedUpdateable::MonoFixedUpdater : public Singleton<MonoFixedUpdater> {
public:
    static constexpr const char* ClassName = "MonoFixedUpdater";
    void FixedUpdate() override;
    TickList<MonoFixedUpdateable> monoUpdateables;
};

using MonoFixedUpdater = MonoFixedUpdateable::MonoFixedUpdater;

}  // namespace Quenth
