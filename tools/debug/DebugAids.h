#pragma once
// Small components for watching and provoking the battle AI and the path finding in the
// developer scenes: time-scale keys, a rescan at wake, the store of blocked paths that melee
// reach checks hand in, and an agent that follows the mouse.
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "battle/units/IBlockedPathSink.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/pathfinding/AIPath.h"
#include "engine/pathfinding/Path.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "foundation/core/Singleton.h"

// A held A slows time by `difference` a frame, S speeds it up, D puts it back to 1.
class TimeController : public engine::Component {
public:
    static constexpr float MaxScale = 10.0f;
    float difference = 0.01f;
    void Update() override;
};

class TestScanner : public engine::Component {
public:
    void Awake() override;
};

// The newest blocked paths of the scene, drawn as red lines (a sphere's worth of cross at
// each start) by a line renderer per path under its object.
class ObstacleDebugStuff : public Quenth::Singleton<ObstacleDebugStuff>, public IBlockedPathSink {
public:
    static constexpr const char* ClassName = "ObstacleDebugStuff";
    static constexpr std::size_t Capacity = 64;

    bool drawLines = true;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    // Paths without points are skipped; past the capacity the oldest goes.
    void Add(std::shared_ptr<const engine::Path> path) override;

    const std::deque<std::shared_ptr<const engine::Path>>& paths() const { return paths_; }
    // The red segments of every stored path: a line between consecutive points.
    std::vector<std::pair<engine::Vector3, engine::Vector3>> Lines() const;

private:
    std::deque<std::shared_ptr<const engine::Path>> paths_;
    std::vector<engine::Ref<engine::LineRenderer>> lines_;
    bool dirty_ = false;
};

// Steers the agent on its object to the ground point under the mouse, every frame.
class PathGuider : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    engine::Ref<engine::AIPath> ai;
};
