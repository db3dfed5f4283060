#pragma once
// Everything that stands on a village grid: buildings (walls and temples among them), squads,
// random squads and props. A member is a plain object; its model exists only while shown.
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "foundation/geometry/IntVector2.h"
#include "foundation/save/BsonTypes.h"

namespace engine {
class GameObject;
}

class IVillageMember : public virtual Utility::BsonRecord {
public:
    // Moves to the place nearest the point, through SetPosition.
    virtual void SetWorldPosition(const engine::Vector3& point) = 0;
    // The cell, or the wall slot (half cells) for a wall.
    virtual Utility::IntVector2 Position() const = 0;
    // Stores the place, raises OnValuesChanged and tweens the model there.
    virtual void SetPosition(Utility::IntVector2 place) = 0;
    virtual int Level() const = 0;
    virtual void SetLevel(int level) = 0;
    // Raised whenever a saved field changes; the village writes its file on it.
    virtual engine::Event<>& OnValuesChanged() = 0;
    // Destroys the model if any and builds it anew at the member's place.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual engine::GameObject* Visualization() const = 0;
};

ATOLL_BSON_RECORD(IVillageMember, "IVillageMember");
