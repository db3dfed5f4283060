/*
 * Turns wished velocities into avoiding ones, a whole crowd at a time. Step sorts the agents into
 * a grid, gathers the nearest neighbours of each unlocked agent, turns each neighbour into a
 * half-plane of allowed velocities, and pushes the wish into those half-planes. Results are
 * written back only after the last agent is solved, so each solve reads the velocities of the
 * previous step. The member vectors are scratch space, refilled on each call to reuse their
 * storage.
 */
#include "engine/pathfinding/RVOSimulator.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

namespace {
// Positive when b points to the left of a (counter-clockwise), negative to the right: Det({1,0},
// {0,1}) is 1. The half-plane and side tests below rely on this sign.
float Det(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }
}  // namespace

void RVOSimulator::Step(std::vector<RVOAgentState*>& agents, float dt) {
    const int n = static_cast<int>(agents.size());
    // agents[0] is read next and the overlap case divides by dt, so both must be ruled out first.
    // Velocities keep their old values on this return.
    if (n == 0 || dt <= 0.0f) return;
    // Bucket agents into a sorted cell list (counting sort keeps registration order in a cell).
    float minX = agents[0]->position.x, minZ = agents[0]->position.y, maxX = minX, maxZ = minZ, reach = 0.0f;
    for (RVOAgentState* a : agents) {
        minX = std::min(minX, a->position.x);
        maxX = std::max(maxX, a->position.x);
        minZ = std::min(minZ, a->position.y);
        maxZ = std::max(maxZ, a->position.y);
        reach = std::max(reach, a->maxSpeed * a->timeHorizon + 2.0f * a->radius);
    }
    const float cell = std::max(cellSize, 0.01f);
    // The cap bounds the cell array when agents are spread far apart. Agents beyond it are clamped
    // into the last column or row, which then just holds more candidates for the distance test.
    const int cols = std::min(static_cast<int>((maxX - minX) / cell) + 1, 1024);
    const int rows = std::min(static_cast<int>((maxZ - minZ) / cell) + 1, 1024);
    auto cellOf = [&](const Vector2& p, int& cx, int& cz) {
        cx = std::clamp(static_cast<int>((p.x - minX) / cell), 0, cols - 1);
        cz = std::clamp(static_cast<int>((p.y - minZ) / cell), 0, rows - 1);
    };
    cellStart_.assign(static_cast<std::size_t>(cols * rows + 1), 0);
    for (RVOAgentState* a : agents) {
        int cx, cz;
        cellOf(a->position, cx, cz);
        // Counting one slot late lets the running sum leave each cell's start in its own slot:
        // counts 2, 0, 1 give 0, 2, 2, 3, so cell 2 holds entry 2 only. The extra last slot ends
        // the last cell.
        ++cellStart_[static_cast<std::size_t>(cz * cols + cx + 1)];
    }
    for (std::size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
    cellAgents_.assign(static_cast<std::size_t>(n), 0);
    {
        // A copy serves as the write cursors, because cellStart_ must keep the starts for the
        // neighbour search.
        std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
        for (int i = 0; i < n; ++i) {
            int cx, cz;
            cellOf(agents[static_cast<std::size_t>(i)]->position, cx, cz);
            cellAgents_[static_cast<std::size_t>(fill[static_cast<std::size_t>(cz * cols + cx)]++)] = i;
        }
    }
    // Locked agents are skipped in the loop, so this zero becomes their velocity.
    result_.assign(static_cast<std::size_t>(n), Vector2{});
    // With default settings reach is 5 * 2 + 2 * 0.5 = 11, which in cells of 4 gives a span of 3
    // cells each way.
    const int span = static_cast<int>(std::ceil(reach / cell));
    for (int i = 0; i < n; ++i) {
        RVOAgentState& a = *agents[static_cast<std::size_t>(i)];
        if (a.locked) continue;  // stays put; the others go round it
        const float range = a.maxSpeed * a.timeHorizon + 2.0f * a.radius;
        near_.clear();
        int cx, cz;
        cellOf(a.position, cx, cz);
        for (int z = std::max(cz - span, 0); z <= std::min(cz + span, rows - 1); ++z)
            for (int x = std::max(cx - span, 0); x <= std::min(cx + span, cols - 1); ++x) {
                const int c = z * cols + x;
                for (int k = cellStart_[static_cast<std::size_t>(c)]; k < cellStart_[static_cast<std::size_t>(c) + 1]; ++k) {
                    const int j = cellAgents_[static_cast<std::size_t>(k)];
                    if (j == i) continue;
                    const RVOAgentState& b = *agents[static_cast<std::size_t>(j)];
                    const float d2 = (b.position - a.position).sqrMagnitude();
                    const float r = range + b.radius;
                    if (d2 < r * r) near_.push_back({d2, j});
                }
            }
        // The nearest maxNeighbours, by distance then index.
        const std::size_t keep = std::min(near_.size(), static_cast<std::size_t>(std::max(a.maxNeighbours, 0)));
        std::partial_sort(near_.begin(), near_.begin() + static_cast<std::ptrdiff_t>(keep), near_.end());
        near_.resize(keep);

        lines_.clear();
        const float invTau = 1.0f / std::max(a.timeHorizon, 0.01f);
        for (const auto& [d2, j] : near_) {
            const RVOAgentState& b = *agents[static_cast<std::size_t>(j)];
            const Vector2 relPos = b.position - a.position;
            const Vector2 relVel = a.velocity - b.velocity;
            const float r = a.radius + b.radius;
            const float r2 = r * r;
            Vector2 direction, u;
            // The relative velocities that lead to a collision within the horizon form a cone with
            // a rounded tip. u is the smallest change that brings relVel to the cone's edge, and
            // direction runs along that edge with the allowed side on its left.
            if (d2 > r2) {
                const Vector2 w = relVel - relPos * invTau;
                const float wLen2 = w.sqrMagnitude();
                const float dot = Vector2::Dot(w, relPos);
                // The rounded tip is nearest. With relPos {4,0}, r 1, invTau 0.5 and relVel
                // {1.8,0}, w is {-0.2,0} and u is {-0.3,0}, slowing the approach to 1.5. A
                // negative dot also means w is not zero, so the division by wLen holds.
                if (dot < 0.0f && dot * dot > r2 * wLen2) {
                    const float wLen = std::sqrt(wLen2);
                    const Vector2 unitW = w / wLen;
                    direction = {unitW.y, -unitW.x};
                    u = unitW * (r * invTau - wLen);
                } else {
                    // One of the cone's straight sides is nearest, chosen by the side of relPos on
                    // which w lies. relPos {5,0} with r 3 gives leg 4 and the left side {0.8,0.6}.
                    // The right side is negated so that the allowed velocities stay on the left of
                    // the line.
                    const float leg = std::sqrt(d2 - r2);
                    if (Det(relPos, w) > 0.0f)
                        direction = Vector2{relPos.x * leg - relPos.y * r, relPos.x * r + relPos.y * leg} / d2;
                    else
                        direction = Vector2{relPos.x * leg + relPos.y * r, -relPos.x * r + relPos.y * leg} / -d2;
                    u = direction * Vector2::Dot(relVel, direction) - relVel;
                }
            } else {
                // Already overlapping: leave within this step.
                const float invDt = 1.0f / dt;
                Vector2 w = relVel - relPos * invDt;
                float wLen = w.magnitude();
                if (wLen < 1e-6f) {  // same place, same velocity: part along a fixed axis by index
                    w = Vector2{i < j ? -1.0f : 1.0f, 0.0f};
                    wLen = 1.0f;
                }
                const Vector2 unitW = w / wLen;
                direction = {unitW.y, -unitW.x};
                u = unitW * (r * invDt - wLen);
            }
            // The part of u this agent takes on: priority 0.2 against 0.6 takes 0.75, and the
            // other agent's own solve takes the remaining 0.25. Two zero priorities keep the even
            // split, which avoids dividing by zero.
            float share = 0.5f;
            if (b.locked) share = 1.0f;
            else if (a.priority + b.priority > 0.0f) share = b.priority / (a.priority + b.priority);
            lines_.push_back({a.velocity + u * share, direction});
        }
        // Start from the desired velocity and project onto each violated half-plane in turn.
        Vector2 v = Vector2::ClampMagnitude(a.desiredVelocity, a.maxSpeed);
        // Head-on meetings are symmetric and the projection alone would only slow the agent
        // down: lean the wish sideways, away from the nearest neighbour standing in the way
        // (to the right when it is dead ahead).
        const float speed = v.magnitude();
        // An agent that hardly wants to move has no heading to lean from, and dividing by its
        // speed would be unsound.
        if (speed > 1e-4f) {
            const Vector2 dir = v / speed;
            for (const auto& [d2, j] : near_) {
                const RVOAgentState& b = *agents[static_cast<std::size_t>(j)];
                const Vector2 rel = b.position - a.position;
                const float r = a.radius + b.radius;
                const float ahead = Vector2::Dot(rel, dir);
                const float side = Det(dir, rel);
                // Skips neighbours that are behind, too far ahead to reach within the horizon, or
                // far enough aside that the straight course already clears them.
                if (ahead <= 0.0f || ahead > speed * a.timeHorizon + r || std::fabs(side) >= r) continue;
                const Vector2 right{dir.y, -dir.x};
                const float away = side > 0.0f ? 1.0f : -1.0f;  // rel to the left: lean right
                // The lean fades as the neighbour stands further aside: at speed 4 and r 1, a
                // neighbour 0.25 to the left adds 1.5 to the right. Only the nearest one in the
                // way counts, since near_ is sorted.
                v = Vector2::ClampMagnitude(v + right * (away * speed * 0.5f * (1.0f - std::fabs(side) / r)), a.maxSpeed);
                break;
            }
        }
        // Moving onto one line can break another, so the passes repeat until one changes nothing.
        // The limit bounds the work where a crowd leaves no velocity that satisfies every line.
        for (int pass = 0; pass < 8; ++pass) {
            bool moved = false;
            for (const Line& line : lines_) {
                if (Det(line.direction, line.point - v) > 0.0f) {
                    // direction has unit length, so the dot product alone gives the nearest point
                    // on the line.
                    v = line.point + line.direction * Vector2::Dot(v - line.point, line.direction);
                    moved = true;
                }
            }
            v = Vector2::ClampMagnitude(v, a.maxSpeed);
            if (!moved) break;
        }
        result_[static_cast<std::size_t>(i)] = v;
    }
    for (int i = 0; i < n; ++i) agents[static_cast<std::size_t>(i)]->velocity = result_[static_cast<std::size_t>(i)];
}

}  // namespace engine
