/*
 * Gives a running scene some debugging helpers: keys for the time scale, a pathfinding scan on
 * Awake, red lines for recorded paths and an agent that heads for the mouse. The path view is
 * attached to BlockedPathSinks while it lives, keeps the newest paths up to its capacity and
 * rebuilds its lines in LateUpdate only after a new one has come in.
 */
#include "tools/debug/DebugAids.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/pathfinding/PathfindingSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "foundation/geometry/SKVPhysics.h"

void TimeController::Update() {
    float scale = engine::Time::timeScale();
    // The step is applied once per frame while the key is held, not per second. A and S together
    // cancel out, and D overrides both.
    if (engine::Input::GetKey(engine::KeyCode::A)) scale -= difference;
    if (engine::Input::GetKey(engine::KeyCode::S)) scale += difference;
    if (engine::Input::GetKey(engine::KeyCode::D)) scale = 1.0f;
    // Past 10 the fixed steps of one frame pile up faster than a frame can run them.
    engine::Time::SetTimeScale(std::clamp(scale, 0.0f, MaxScale));
}

void TestScanner::Awake() { engine::PathfindingSystem::Instance().Scan(); }

void ObstacleDebugStuff::Awake() {
    Singleton::Awake();
    // The base Awake has to run first, as it settles whether this is a duplicate; a duplicate is
    // not attached.
    if (!IsDuplicate()) BlockedPathSinks::Attach(*this);
}

void ObstacleDebugStuff::OnDestroy() {
    BlockedPathSinks::Detach(*this);
    Singleton::OnDestroy();
}

void ObstacleDebugStuff::Add(std::shared_ptr<const engine::Path> path) {
    if (!path || path->vectorPath.empty()) return;
    paths_.push_back(std::move(path));
    while (paths_.size() > Capacity) paths_.pop_front();
    dirty_ = true;
}

std::vector<std::pair<engine::Vector3, engine::Vector3>> ObstacleDebugStuff::Lines() const {
    std::vector<std::pair<engine::Vector3, engine::Vector3>> lines;
    // A path of n points gives n - 1 segments, so a single point gives none.
    for (const auto& path : paths_)
        for (std::size_t i = 1; i < path->vectorPath.size(); ++i) lines.emplace_back(path->vectorPath[i - 1], path->vectorPath[i]);
    return lines;
}

void ObstacleDebugStuff::LateUpdate() {
    // The flag stays set while drawing is off, so paths gathered meanwhile appear once it is
    // turned on.
    if (!dirty_ || !drawLines) return;
    dirty_ = false;
    // Line objects are made as needed and then reused; those without a path are hidden below, not
    // destroyed.
    while (lines_.size() < paths_.size()) {
        engine::GameObject& child = engine::GameObject::Create("BlockedPath", transform());
        auto& line = child.AddComponent<engine::LineRenderer>();
        line.startColor = line.endColor = engine::Color(1, 0, 0, 1);
        line.startWidth = line.endWidth = 0.1f;
        lines_.emplace_back(&line);
    }
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (!lines_[i]) continue;
        if (i < paths_.size()) {
            std::vector<engine::Vector3> points = paths_[i]->vectorPath;
            // A small cross marks where the path starts.
            const engine::Vector3 s = points.front();
            // The line is one stroke, so it returns to the start between the arms. For a start at
            // (2, 0, 3) one arm runs from x 2.5 to 1.5 and the other from z 3.5 to 2.5.
            points.insert(points.begin(), {s + engine::Vector3(0.5f, 0, 0), s - engine::Vector3(0.5f, 0, 0), s,
                                           s + engine::Vector3(0, 0, 0.5f), s - engine::Vector3(0, 0, 0.5f), s});
            lines_[i]->SetPositions(std::move(points));
            lines_[i]->gameObject().SetActive(true);
        } else {
            lines_[i]->gameObject().SetActive(false);
        }
    }
}

void PathGuider::Awake() { ai = gameObject().GetComponent<engine::AIPath>(); }

void PathGuider::Update() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !ai) return;
    engine::RaycastHit hit;
    // When the ray hits nothing, the agent keeps its last destination.
    if (SKVPhysics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit)) ai->destination = hit.point;
}
