/*
 * Keeps at most one sink, in a slot owned by the current runtime. Attaching replaces the previous
 * sink, and the lookup gives null when there is no runtime, slot or living sink.
 */
#include "battle/units/IBlockedPathSink.h"

#include "engine/runtime/EngineSystem.h"
#include "engine/runtime/Runtime.h"

namespace {
// Per runtime, so a sink never outlives its run.
class BlockedPathSinkSlot : public engine::EngineSystem {
public:
    engine::Ref<engine::Component> sink;
};
}  // namespace

void BlockedPathSinks::Attach(engine::Component& sink) {
    // A component without the interface is ignored and leaves the present sink in place.
    if (!dynamic_cast<IBlockedPathSink*>(&sink)) return;
    engine::Runtime::Current().System<BlockedPathSinkSlot>().sink = &sink;
}

void BlockedPathSinks::Detach(engine::Component& sink) {
    if (!engine::Runtime::HasCurrent()) return;
    auto* slot = engine::Runtime::Current().FindSystem<BlockedPathSinkSlot>();
    // Only the holder clears the slot, so a late detach of a replaced sink does not remove its
    // successor.
    if (slot && slot->sink.Get() == &sink) slot->sink.Reset();
}

IBlockedPathSink* BlockedPathSinks::Current() {
    if (!engine::Runtime::HasCurrent()) return nullptr;
    auto* slot = engine::Runtime::Current().FindSystem<BlockedPathSinkSlot>();
    return slot ? dynamic_cast<IBlockedPathSink*>(slot->sink.Get()) : nullptr;
}
