#pragma once
// A building on a cell edge: its place is a wall slot in half cells (exactly one of x and y
// odd), and a point goes to the nearest edge.
#include "village/Building.h"

class Wall : public Building {
public:
    explicit Wall(int level) : Building(level, ::BuildingType::Wall) {}

    // The nearest edge of a world point, in single precision (see the .cpp).
    static Utility::IntVector2 ToSpecPos(const engine::Vector3& point);
    static engine::Vector3 ToWorldPos(Utility::IntVector2 slot) { return {2.5f * slot.x, 0, 2.5f * slot.y}; }

    void SetWorldPosition(const engine::Vector3& point) override;
    // Tweens the model before it stores the place and raises the event.
    void SetPosition(Utility::IntVector2 place) override;

protected:
    bool PlacesOnEdges() const override { return true; }

private:
    friend class Utility::BsonAccess;
    Wall() { _buildingType = ::BuildingType::Wall; }
};

ATOLL_BSON_RECORD(Wall, "Wall", Building);
