#pragma once
// Writes its building's, wall's or prop's footprint into the tag grid (graph 1) as `appliedTag`,
// marks it damaged once the object's health has fallen to 80 % of what it was before the first
// hit, and clears it when the object goes, raising OnCleaningStart so blocked squads look again.
// Inert in scenes without the battle's graphs.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/scene/Component.h"
#include "foundation/events/CleanAction.h"

#include "battle/units/IHealth.h"

class SKVGraphUpdater : public engine::Component {
public:
    SKVGraphUpdater() = default;
    // Copies take the editor's fields only.
    SKVGraphUpdater(const SKVGraphUpdater& other);

    unsigned appliedTag = 3;  // Walls
    int obstacleCastMask = 0;
    int tagGraphIndex = 1;
    float damagedThreshold = 0.8f;
    float originalHealth = 0.0f;
    bool originalHealthSet = false;
    // Earlier entries win: Obstacles, Walls, Buildings, DamagedWalls, DamagedBuildings, Ground.
    static inline const std::vector<unsigned> tagsPriority{1, 3, 2, 8, 7, 0};

    // A footprint was cleared. Every squad commander listens; emptied at each scene change.
    static inline SmartValues::CleanAction<> OnCleaningStart;
    // A graph update is running or queued, a work item is running, or a scan is running.
    static bool GraphUpdating();
    static engine::Bounds StretchBoundsToGrid(const engine::Bounds& bounds) { return bounds; }

    // Queues the footprint write; nodes holding a tag of higher priority keep it.
    void ApplyTag();
    void Apply() { ApplyTag(); }
    const engine::Bounds& bounds() const { return _bounds; }

    void Start() override;
    void OnDisable() override;

private:
    engine::Routine ApplyAfterScan();
    void OnScan() { ApplyTag(); }
    void SetDamagedTag(const GameCore::AttackData& hit);
    void Clean();
    void Unsubscribe();

    engine::Bounds _bounds;
    BQInterfaces::Handle<BQInterfaces::IHealth> health_;
    engine::EventToken scanToken_ = 0;
    engine::EventToken damageToken_ = 0;
    bool live_ = false;  // started in a scene with the graphs
};
