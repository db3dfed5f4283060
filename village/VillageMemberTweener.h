#pragma once
// Base of every member class: the model while shown, and the two tweens that carry it from
// place to place, so a new move cancels the one still running.
#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "foundation/geometry/IntVector2.h"
#include "foundation/save/BsonTypes.h"

class VillageMemberTweener : public virtual Utility::BsonRecord,
                             public std::enable_shared_from_this<VillageMemberTweener> {
public:
    static constexpr float MoveDuration = 0.6f;

    // Tweens the model to the place over 0.6 s (late phase, scaled time); nothing without a model.
    void MoveAnim(Utility::IntVector2 place);
    // The same target at once.
    void MoveInst(Utility::IntVector2 place);

protected:
    // The model's world point and turn for a place: walls stand on half cells, turned by 90
    // degrees when x is odd; everything else stands on a cell centre, unturned.
    virtual bool PlacesOnEdges() const { return false; }
    void DestroyModel();

    engine::Ref<engine::GameObject> _model;

private:
    engine::tween::Tween rotationTween_;
    engine::tween::Tween positionTween_;
};

ATOLL_BSON_RECORD(VillageMemberTweener, "VillageMemberTweener");
