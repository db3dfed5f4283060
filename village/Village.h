#pragma once
// The members of one village on its grid: kept in a saved list in the order they were added,
// indexed by place (cells for members, edge slots for walls), with fixed search orders for
// free places, the change events, and a file written at every change. Used for the player's
// village, the editor's and, through its queries, by bases and the campaign.
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "foundation/enums/BuildingType.h"
#include "foundation/enums/PropType.h"
#include "foundation/enums/UnitType.h"
#include "foundation/geometry/IntVector2.h"
#include "foundation/save/BsonObject.h"
#include "village/Building.h"
#include "village/IVillageMember.h"
#include "village/Prop.h"
#include "village/RandomSquad.h"
#include "village/Squad.h"
#include "village/Temple.h"
#include "village/Wall.h"

class Village {
public:
    using Member = std::shared_ptr<IVillageMember>;
    using MemberList = std::vector<Member>;
    using MemberEvent = engine::Event<Member>;

    static constexpr int cellSize = 5;
    static constexpr int latticeSize = 6;
    static constexpr const char* FileSuffix = "_village_all";

    // Reads the file (repairing what it must, see VillageLoader) and, with initialBuildings,
    // gives an empty village its first-start contents. Never throws.
    Village(std::string name, bool initialBuildings);
    ~Village();
    Village(const Village&) = delete;
    Village& operator=(const Village&) = delete;

    // With initialBuildings and no members: a level-0 TownHall and Shipyard, saved. Otherwise
    // every member is indexed and tied to the file; none is announced.
    void Init(bool initialBuildings);

    // Each add: the member at the place, indexed, appended, saved, OnMembersChanged,
    // OnMemberAdded, shown when visible. Answers the member, or none when no place was free.
    // The *At forms throw std::invalid_argument for a taken place, before anything changes.
    std::shared_ptr<Building> AddBuildingAt(int level, BuildingType buildingType, const engine::Vector3& point);
    std::shared_ptr<Building> AddBuilding(int level, BuildingType buildingType);
    std::shared_ptr<Squad> AddSquadAt(int level, UnitType unitType, const engine::Vector3& point);
    std::shared_ptr<Squad> AddSquad(int level, UnitType unitType);
    std::shared_ptr<RandomSquad> AddRandomizedSquad(int level);
    std::shared_ptr<Prop> AddProp(PropType propType);
    // Replaces every member with the given ones, saving and announcing each.
    void SetMembers(const MemberList& members);

    // Un-indexes, saves, hides, then OnMemberRemoved and OnMembersChanged.
    void RemoveMember(const Member& member);
    void RemoveAllMembers();
    // The first-start contents again, saved and not shown.
    void Recreate();

    // Clamps the point to the grid; a move onto a taken place (its own included) does nothing.
    void MoveMember(const Member& member, const engine::Vector3& point);

    // The first free place of the search order as a world point; false and (0, 0, 0) when full.
    bool FreeMemberPlace(engine::Vector3& point) const;
    bool FreeWallPlace(engine::Vector3& point) const;
    bool FreeBuildingPlace(BuildingType buildingType, engine::Vector3& point) const;
    bool FreeSquadPlace(engine::Vector3& point) const { return FreeMemberPlace(point); }

    // Queries, each taken afresh from the list in member order.
    MemberList VillageMembers() const { return _members->Value(); }
    int TownHallLevel() const { return LevelOfFirst(BuildingType::TownHall); }
    int ShipyardLevel() const { return LevelOfFirst(BuildingType::Shipyard); }
    std::vector<BuildingType> Buildings() const;
    std::vector<std::pair<BuildingType, int>> BuildingsAndLevels() const;
    std::vector<std::pair<UnitType, int>> Squads() const;
    std::vector<std::shared_ptr<Building>> BuildingsData() const;
    std::vector<std::shared_ptr<Wall>> WallsData() const;
    std::vector<std::shared_ptr<Squad>> SquadsData() const;
    const std::unordered_map<Utility::IntVector2, Member>& PosToMember() const { return _posToMember; }
    const std::unordered_map<Utility::IntVector2, Member>& PosToWall() const { return _posToWall; }

    bool Visible() const { return _visible; }
    // Shows or hides every member in list order, then keeps the flag.
    void SetVisible(bool visible);

    // The member under a tap: steps physics once, hits a model on "VillageBuildings" or meets
    // the ground, then picks between the wall and the member there.
    Member GetMember(const engine::Ray& ray);
    Member GetMember(const engine::Vector3& point) const;

    // Writes the file now (or, inside a SaveScope, once at its end). A failed write is logged;
    // the next change writes everything again.
    void Save();

    // Holds the file's writes while it lives and writes once at its end when anything asked
    // for one: for operations that change many members at once (the editor's generate and load).
    class SaveScope {
    public:
        explicit SaveScope(Village& village) : village_(village) { ++village_.saveHolds_; }
        ~SaveScope();
        SaveScope(const SaveScope&) = delete;
        SaveScope& operator=(const SaveScope&) = delete;

    private:
        Village& village_;
    };

    const std::string& Name() const { return _name; }
    std::string FileName() const { return _name + FileSuffix; }

    engine::Event<> OnMembersChanged;
    MemberEvent OnMemberRemoved;
    MemberEvent OnMemberAdded;

    // The search orders, built once per run: 36 cells and 84 wall slots.
    static const std::vector<Utility::IntVector2>& SpiralMembersPlaces();
    static const std::vector<Utility::IntVector2>& SpiralWallsPlaces();
    // Whether a member of this kind (a wall or not) belongs at the place on the player's grid.
    static bool IsWallMember(const IVillageMember& member);

private:
    int LevelOfFirst(BuildingType type) const;
    std::unordered_map<Utility::IntVector2, Member>& IndexOf(const IVillageMember& member) {
        return IsWallMember(member) ? _posToWall : _posToMember;
    }
    void Index(const Member& member);
    void Tie(const Member& member);
    void Untie(const Member& member);
    // The shared steps of every add once the member stands at its place.
    void Append(const Member& member);
    template <class M>
    std::shared_ptr<M> AddAt(std::shared_ptr<M> member, const engine::Vector3& point);

    std::string _name;
    std::unordered_map<Utility::IntVector2, Member> _posToMember;
    std::unordered_map<Utility::IntVector2, Member> _posToWall;
    std::unique_ptr<SmartValues::BsonObject<MemberList>> _members;
    std::unordered_map<const IVillageMember*, engine::EventToken> saveTokens_;
    bool _visible = false;
    int saveHolds_ = 0;
    bool savePending_ = false;
};
