/*
 * Defines plain structs and small class hierarchies, then registers each for BSON with macros and
 * trait specialisations at the end. A record lists its saved members as name and member-pointer
 * pairs in a static BsonFields, and a derived class lists just the members it adds, its base being
 * named in its registration. Cell and ScenarioId also convert to and from text, Cell for use as a
 * map key and ScenarioId for use as a value. The types between them cover multiple inheritance,
 * private constructors, non-empty defaults, cyclic pointers and engine references.
 */
#pragma once
// Small record types shaped like the game's saved records, so the format is tested without
// the subsystems that own the real ones.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "foundation/save/BsonTypes.h"

namespace savetest {

// The name table registered for this enumeration near the end of the file repeats each enumerator,
// so a new one has to be added in both places.
enum class UnitType { Pirate = 0, Sailor = 1, BoneHound = 2 };
// The numbers have gaps (0, 3, 5, 6), so a value can't serve as a position in the list of names
// registered below.
enum class BuildingType { TownHall = 0, Shipyard = 3, Wall = 5, Temple = 6 };

// A grid cell: a record as a value, "{0}:{1}" as a map key.
struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell&) const = default;
    // Must stay the inverse of FromBsonKey: Cell{3, -4} becomes "3:-4" and is read back as the
    // same cell.
    std::string ToBsonKey() const { return std::to_string(x) + ":" + std::to_string(y); }
    static std::optional<Cell> FromBsonKey(std::string_view text);
    static void BsonFields(Utility::BsonFieldList<Cell>& f) {
        f.Add("x", &Cell::x);
        f.Add("y", &Cell::y);
    }
};

// Written as a plain string.
struct ScenarioId {
    std::string Value;
    bool operator==(const ScenarioId&) const = default;
    std::string ToBsonText() const { return Value; }
    // Accepts any text, so it never returns nullopt; an empty string gives an id with an empty
    // Value.
    static std::optional<ScenarioId> FromBsonText(std::string_view text) { return ScenarioId{std::string(text)}; }
};

// The inheritance is virtual here and in Tweener because Building and Squad derive from both. With
// plain inheritance they would hold two BsonRecord parts, and converting them to BsonRecord would
// be ambiguous.
class IMember : public virtual Utility::BsonRecord {
public:
    virtual int Level() const = 0;
};

class Tweener : public virtual Utility::BsonRecord {};

class Upgradeable : public Tweener {
public:
    std::optional<engine::DateTime> _upgradeStartTime;
    static void BsonFields(Utility::BsonFieldList<Upgradeable>& f) { f.Add("_upgradeStartTime", &Upgradeable::_upgradeStartTime); }
};

class Building : public Upgradeable, public IMember {
public:
    Building(int level, BuildingType type) : _level(level), _buildingType(type) {}
    int Level() const override { return _level; }
    Cell _position;
    int _level = 0;
    BuildingType _buildingType = BuildingType::TownHall;
    engine::DateTime _dateBuilt;

protected:
    // Protected rather than private, since the default constructors of Wall and Temple have to
    // call it.
    Building() = default;

private:
    // BsonFields is private and the default constructor is protected, so BsonAccess needs this
    // friendship to reach them. Friendship isn't inherited, which is why Wall and Temple repeat
    // it.
    friend class Utility::BsonAccess;
    static void BsonFields(Utility::BsonFieldList<Building>& f) {
        f.Add("_position", &Building::_position);
        f.Add("_level", &Building::_level);
        f.Add("_buildingType", &Building::_buildingType);
        f.Add("_dateBuilt", &Building::_dateBuilt);
    }
};

class Wall : public Building {
public:
    explicit Wall(int level) : Building(level, BuildingType::Wall) {}

private:
    friend class Utility::BsonAccess;
    // Goes through Building(), so a Wall made this way starts at level 0 with _buildingType
    // TownHall; it holds BuildingType::Wall only after the field has been filled in.
    Wall() = default;
};

class Temple : public Building {
public:
    explicit Temple(int level) : Building(level, BuildingType::Temple) {}
    int titanIndex = -1;

private:
    friend class Utility::BsonAccess;
    Temple() = default;
    static void BsonFields(Utility::BsonFieldList<Temple>& f) { f.Add("titanIndex", &Temple::titanIndex); }
};

class Squad : public Tweener, public IMember {
public:
    int Level() const override { return _level; }
    Cell _position;
    int _level = 0;
    // The default isn't empty, so a load that appended to the vector instead of replacing it would
    // show up as an extra BoneHound.
    std::vector<UnitType> _unitTypes{UnitType::BoneHound};
    float stamina = 0.0f;
    static void BsonFields(Utility::BsonFieldList<Squad>& f) {
        f.Add("_position", &Squad::_position);
        f.Add("_level", &Squad::_level);
        f.Add("_unitTypes", &Squad::_unitTypes);
        f.Add("stamina", &Squad::stamina);
    }
};

// Stands for a handle to a scene object.
struct SceneHandle {
    int id = 0;
};

struct WithSceneHandle {
    int kept = 1;
    SceneHandle model;
    static void BsonFields(Utility::BsonFieldList<WithSceneHandle>& f) {
        f.Add("kept", &WithSceneHandle::kept);
        // Listed like any other field although SceneHandle has no BsonFields; the
        // IsEngineObjectRef specialisation below is what marks its type as an engine reference.
        f.Add("model", &WithSceneHandle::model);
    }
};

// A node that can point at itself.
struct Node {
    std::string name;
    // A node whose next is itself keeps its own reference count above zero, so it is freed only if
    // next is reset first.
    std::shared_ptr<Node> next;
    static void BsonFields(Utility::BsonFieldList<Node>& f) {
        f.Add("name", &Node::name);
        f.Add("next", &Node::next);
    }
};

struct Numbers {
    double d = 0;
    float f = 0;
    std::int64_t big = 0;
    std::string text;
    static void BsonFields(Utility::BsonFieldList<Numbers>& fl) {
        fl.Add("d", &Numbers::d);
        fl.Add("f", &Numbers::f);
        fl.Add("big", &Numbers::big);
        fl.Add("text", &Numbers::text);
    }
};

}  // namespace savetest

template <>
struct std::hash<savetest::Cell> {
    std::size_t operator()(const savetest::Cell& c) const noexcept {
        // Puts x in the upper 32 bits and y in the lower 32. The cast to unsigned stops a negative
        // y from spreading its sign over x: for Cell{1, -1} the lower half is 4294967295 and the
        // upper half is still 1.
        return std::hash<long long>()((static_cast<long long>(c.x) << 32) ^ static_cast<unsigned>(c.y));
    }
};

template <>
struct Utility::IsEngineObjectRef<savetest::SceneHandle> : std::true_type {};

ATOLL_BSON_ENUM(savetest::UnitType, "Enums.UnitType", {savetest::UnitType::Pirate, "Pirate"},
                {savetest::UnitType::Sailor, "Sailor"}, {savetest::UnitType::BoneHound, "BoneHound"});
ATOLL_BSON_ENUM(savetest::BuildingType, "Enums.BuildingType", {savetest::BuildingType::TownHall, "TownHall"},
                {savetest::BuildingType::Shipyard, "Shipyard"}, {savetest::BuildingType::Wall, "Wall"},
                {savetest::BuildingType::Temple, "Temple"});
// Cell is registered twice, here for its key text and below as a record with x and y.
ATOLL_BSON_KEY(savetest::Cell);
ATOLL_BSON_TEXT(savetest::ScenarioId, "SaveTest.ScenarioId");
ATOLL_BSON_RECORD(savetest::Cell, "SaveTest.Cell");
ATOLL_BSON_RECORD(savetest::IMember, "SaveTest.IMember");
ATOLL_BSON_RECORD(savetest::Tweener, "SaveTest.Tweener");
ATOLL_BSON_RECORD(savetest::Upgradeable, "SaveTest.Upgradeable", savetest::Tweener);
// Just one base is named. Building and Squad also derive from IMember, which has no data members
// to list.
ATOLL_BSON_RECORD(savetest::Building, "SaveTest.Building", savetest::Upgradeable);
ATOLL_BSON_RECORD(savetest::Wall, "SaveTest.Wall", savetest::Building);
ATOLL_BSON_RECORD(savetest::Temple, "SaveTest.Temple", savetest::Building);
ATOLL_BSON_RECORD(savetest::Squad, "SaveTest.Squad", savetest::Tweener);
ATOLL_BSON_RECORD(savetest::WithSceneHandle, "SaveTest.WithSceneHandle");
ATOLL_BSON_RECORD(savetest::Node, "SaveTest.Node");
ATOLL_BSON_RECORD(savetest::Numbers, "SaveTest.Numbers");

// Splits at the first colon. Text without one gives nullopt, and so does a half that is empty or
// not a number, such as ":4" or "a:1", because std::stoi throws for it.
inline std::optional<savetest::Cell> savetest::Cell::FromBsonKey(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    try {
        return Cell{std::stoi(std::string(text.substr(0, colon))), std::stoi(std::string(text.substr(colon + 1)))};
    } catch (const std::exception&) {
        // Covers both std::invalid_argument and std::out_of_range, so a number too large for int
        // is also reported as no cell.
        return std::nullopt;
    }
}
