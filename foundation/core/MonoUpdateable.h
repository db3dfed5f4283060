#pragma once
// A component stepped from one central list every frame (Tick) while it is enabled. The list
// lives on the scene singleton MonoUpdater, made by the first member enabled in a scene.
#include "engine/core/Routine.h"
#include "foundation/core/Singleton.h"
#include "foundation/core/TickList.h"

namespace Quenth {

class MonoUpdateable : public engine::Component {
public:
    class MonoUpdater;

    virtual void Tick() = 0;
    void OnEnable() override;
    // Never makes an updater: a scene being torn down must not create objects.
    void OnDisable() override;

    // Routines hosted by the scene's MonoUpdater object; they end with the scene.
    engine::RoutineHandle StartRoutine(engine::Routine routine);
    void StopRoutine(engine::RoutineHandle handle);
    static engine::RoutineHandle StartIndependentRoutine(engine::Routine routine);
    static void StopIndependentRoutine(engine::RoutineHandle handle);

    TickSlot& TickSlotOf() { return tickSlot_; }

private:
    TickSlot tickSlot_;
};

class MonoUpdateable::MonoUpdater : public Singleton<MonoUpdater> {
public:
    static constexpr const char* ClassName = "MonoUpdater";
    void Update() override;
    TickList<MonoUpdateable> monoUpdateables;
};

using MonoUpdater = MonoUpdateable::MonoUpdater;

}  // namespace Quenth
