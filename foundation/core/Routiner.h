#pragma once
// The persistent host of routines for code that has no component of its own (the village
// timers, delayed actions). Its object survives scene changes, so its routines run all game.
#include "engine/core/Routine.h"
#include "foundation/core/Singleton.h"

namespace Quenth {

class Routiner : public Singleton<Routiner> {
public:
    static constexpr const char* ClassName = "Routiner";

    // Also marks a duplicate's object persistent, as the duplicate check only takes the component.
    void Awake() override;

    static engine::RoutineHandle StartRoutine(engine::Routine routine);
    static void StopRoutine(engine::RoutineHandle handle);
};

}  // namespace Quenth
