#pragma once
// One squad's reach checker: can the squad reach its chosen target over the tag grid, and if
// not, which building or wall stands in the way. A check runs as a routine on the calculator's
// seeker object: a frame later, once the graphs have settled, it either answers from the
// graph's areas or searches a penalised path and walks it.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/pathfinding/Path.h"
#include "engine/scene/GameObject.h"
#include "foundation/enums/AttackRangeType.h"

namespace engine {
class GraphNode;
class Seeker;
}

class TargetReachabilityCalculator {
public:
    // Called once per check (unless a newer check replaced it first) with whether the target
    // is in reach and the obstacle in the way, if any.
    using OnComplete = std::function<void(bool inReach, engine::Ref<engine::GameObject> obstacle)>;

    // Traversable tags of the reach path: ground, buildings, walls and their damaged forms.
    static constexpr int ReachTags = 397;
    static constexpr int ObstacleTags = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 7) | (1 << 8);
    static inline const engine::Vector3 ObstacleCastGroundOffset{0.0f, 0.2f, 0.0f};

    // All 0 but buildings 200000, walls 150000, damaged buildings 150000, damaged walls 100000.
    static std::array<int, 32> DefaultTagPenalties();
    // The layers "Building" and "Wall".
    static int PathObstaclesMask();

    TargetReachabilityCalculator(float attackRadius, float unitRadius, AttackRangeType attackRangeType,
                                 const std::array<int, 32>& tagPenalties, bool accountForErrosion, int traversableTags);
    ~TargetReachabilityCalculator();
    TargetReachabilityCalculator(const TargetReachabilityCalculator&) = delete;
    TargetReachabilityCalculator& operator=(const TargetReachabilityCalculator&) = delete;

    // Drops the running check, if any (its callback is never called) and starts this one.
    // target: the target's object when it is a building, none for a squad.
    void RunReachabilityCheck(const engine::Vector3& from, const engine::Vector3& targetPosition,
                              engine::Ref<engine::GameObject> target, OnComplete onComplete);
    // A check has been started and its path is not yet done.
    bool Calculating() const;
    // The answer the graph's areas give at once for a check from `from` to `targetPosition`
    // (no way at all, or nothing to walk on), or none when a search must decide. What a check
    // does a frame after its request, once the graphs have settled.
    std::optional<std::pair<bool, engine::Ref<engine::GameObject>>> AnswerFromAreas(const engine::Vector3& from,
                                                                                  const engine::Vector3& targetPosition,
                                                                                  bool targetGiven) const;

    float attackRadiusSqrd() const;
    float unitRadiusSqrd() const;
    AttackRangeType unitAttackRangeType() const;
    bool accountForErrosion() const;
    float nodeSize() const;
    int traversableTags() const;
    engine::Seeker* reachSeeker() const;

private:
    struct Core;
    static std::optional<bool> AreasDecide(const Core& core, engine::Path& path);
    static engine::Routine CheckRoutine(std::shared_ptr<Core> core, std::shared_ptr<engine::Path> path,
                                        engine::Ref<engine::GameObject> target, engine::Vector3 targetPosition, OnComplete onComplete);
    std::shared_ptr<Core> core_;
};
