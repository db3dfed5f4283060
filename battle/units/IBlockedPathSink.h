#pragma once
// Where melee reach checks hand the paths they found blocked, for a debug view. A scene that
// shows them attaches one sink; checks in scenes without one hand nothing and make nothing.
#include <memory>

#include "engine/core/Object.h"
#include "engine/pathfinding/Path.h"
#include "engine/scene/Component.h"

class IBlockedPathSink {
public:
    virtual ~IBlockedPathSink() = default;
    virtual void Add(std::shared_ptr<const engine::Path> path) = 0;
};

// The scene's sink, held by handle: a destroyed sink reads as none.
class BlockedPathSinks {
public:
    // The component must implement IBlockedPathSink; the latest attached one wins.
    static void Attach(engine::Component& sink);
    static void Detach(engine::Component& sink);
    static IBlockedPathSink* Current();
};
