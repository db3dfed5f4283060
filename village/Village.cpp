/*
 * Keeps three records of the members in step: the saved list, the two place indexes and the save
 * handlers tied to each member's changes. Loaded members enter through Init, new ones through
 * Append, and RemoveMember takes a member out of all three. The place indexes answer which places
 * are free and what lies under a point. Writes go through Save, which SaveScope can hold back
 * until a bulk operation ends.
 */
#include "village/Village.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "foundation/assets/Layers.h"
#include "foundation/geometry/PlaneRay.h"
#include "village/VillageLoader.h"

using Utility::IntVector2;

namespace {

// Cells lie 5 units apart on the ground: cell (-1, -1) is the point (-5, 0, -5).
engine::Vector3 CellPoint(IntVector2 cell) { return {5.0f * cell.x, 0, 5.0f * cell.y}; }

}  // namespace

// Walks a square spiral outward from (0, 0), shifting each step by -1 on both axes. The order
// starts (-1, -1), (0, -1), (0, 0), (-1, 0), (-2, 0), and the 36 steps cover cells -3 to 2 on each
// axis, the same range MoveMember clamps to.
const std::vector<IntVector2>& Village::SpiralMembersPlaces() {
    static const std::vector<IntVector2> places = [] {
        std::vector<IntVector2> order;
        int x = 0, y = 0, dx = 0, dy = -1;
        for (int i = 0; i < latticeSize * latticeSize; ++i) {
            order.emplace_back(x - 1, y - 1);
            // True at the corners of the spiral, where the direction makes a quarter turn.
            if (x == y || (x < 0 && x == -y) || (x > 0 && x == 1 - y)) {
                const int turned = -dy;
                dy = dx;
                dx = turned;
            }
            x += dx;
            y += dy;
        }
        return order;
    }();
    return places;
}

const std::vector<IntVector2>& Village::SpiralWallsPlaces() {
    // Rising distance from (-1, -1); the order within one distance is fixed data.
    static const std::vector<IntVector2> places{
        {-1, -2}, {-2, -1}, {0, -1},  {-1, 0},                                                               // 1
        {0, -3},  {1, -2},  {0, 1},   {1, 0},  {-2, 1},  {-2, -3}, {-3, 0},  {-3, -2},                       // 5
        {-1, -4}, {-4, -1}, {-1, 2},  {2, -1},                                                               // 9
        {-4, -3}, {1, -4},  {1, 2},   {2, -3}, {2, 1},   {-4, 1},  {-3, 2},  {-3, -4},                       // 13
        {-2, 3},  {3, 0},   {3, -2},  {-2, -5}, {-5, -2}, {0, -5}, {0, 3},   {-5, 0},                        // 17
        {-5, -4}, {-1, 4},  {-4, 3},  {2, -5}, {-6, -1}, {-4, -5}, {-5, 2},  {3, 2}, {-1, -6}, {4, -1},
        {2, 3},   {3, -4},                                                                                   // 25
        {1, 4},   {-3, -6}, {-6, 1},  {-6, -3}, {4, -3}, {4, 1},   {-3, 4},  {1, -6},                        // 29
        {-2, 5},  {0, -7},  {5, 0},   {-2, -7}, {5, -2}, {0, 5},   {-7, -2}, {-7, 0},                        // 37
        {4, 3},   {-6, -5}, {-5, 4},  {-5, -6}, {4, -5}, {3, 4},   {3, -6},  {-6, 3},                        // 41
        {-7, -4}, {2, 5},   {2, -7},  {5, -4}, {-4, -7}, {-4, 5},  {5, 2},   {-7, 2},                        // 45
        {5, -6},  {-6, -7}, {4, -7},  {-6, 5}, {-7, 4},  {-7, -6}, {4, 5},   {5, 4},                         // 61
    };
    return places;
}

// Goes by the building type, not the class. IndexOf relies on this to choose the index, so the
// answer must not change while a member is in the village.
bool Village::IsWallMember(const IVillageMember& member) {
    const auto* building = dynamic_cast<const Building*>(&member);
    return building && building->BuildingType() == BuildingType::Wall;
}

Village::Village(std::string name, bool initialBuildings) : _name(std::move(name)) {
    _members = std::make_unique<SmartValues::BsonObject<MemberList>>(FileName(), MemberList{});
    VillageLoader::Result read = VillageLoader::Load(FileName());
    // Taken before the list is moved into the saved value below, after which read.members can't be
    // relied on.
    const bool firstStart = initialBuildings && read.members.empty();
    _members->SetValue(std::move(read.members));
    Init(initialBuildings);
    // A repaired village is written back once it is whole; a first start has saved already.
    if (read.repaired && !firstStart) Save();
}

// Members are shared and can outlive the village. Their handlers hold a plain pointer to it, so
// they are removed here; otherwise a later change to a member would call Save on a destroyed
// village.
Village::~Village() {
    for (const Member& member : _members->Value()) Untie(member);
}

void Village::Init(bool initialBuildings) {
    if (initialBuildings && _members->Value().empty()) {
        AddBuilding(0, BuildingType::TownHall);
        AddBuilding(0, BuildingType::Shipyard);
        Save();
        // AddBuilding has already indexed and tied both buildings through Append. Going on to the
        // loop would index them a second time and throw.
        return;
    }
    for (const Member& member : _members->Value()) {
        Index(member);
        Tie(member);
        if (_visible) member->Show();
    }
}

void Village::Index(const Member& member) {
    auto& index = IndexOf(*member);
    const IntVector2 place = member->Position();
    // emplace leaves an existing entry alone, so a duplicate place is reported and the first
    // member keeps it.
    if (!index.emplace(place, member).second)
        throw std::invalid_argument("An item with the same key has already been added. Key: " + place.ToString());
}

// From here on, a change announced by the member saves the village. The token is kept under the
// member's address so that Untie can remove exactly this handler.
void Village::Tie(const Member& member) {
    saveTokens_[member.get()] = member->OnValuesChanged().Add([this] { Save(); });
}

void Village::Untie(const Member& member) {
    auto it = saveTokens_.find(member.get());
    if (it == saveTokens_.end()) return;
    member->OnValuesChanged().Remove(it->second);
    saveTokens_.erase(it);
}

// Index comes first because it can throw, and then neither the list nor the file has been touched.
// Listeners run after the member is indexed, listed and tied, so they can query the village and
// find it there.
void Village::Append(const Member& member) {
    Index(member);
    _members->Value().push_back(member);
    Tie(member);
    Save();
    OnMembersChanged.InvokeGuarded();
    OnMemberAdded.InvokeGuarded(member);
    if (_visible) member->Show();
}

template <class M>
std::shared_ptr<M> Village::AddAt(std::shared_ptr<M> member, const engine::Vector3& point) {
    // The place must be set before the check, since the index key is the member's own Position().
    // The member isn't tied yet, so changes it announces here don't save the village.
    member->SetWorldPosition(point);
    if (IndexOf(*member).contains(member->Position()))
        throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                    member->Position().ToString());
    Append(member);
    return member;
}

std::shared_ptr<Building> Village::AddBuildingAt(int level, BuildingType buildingType, const engine::Vector3& point) {
    return AddAt(Building::CreateBuilding(level, buildingType), point);
}

// The search picks the index by type: a wall looks through the edge slots, anything else through
// the cells.
std::shared_ptr<Building> Village::AddBuilding(int level, BuildingType buildingType) {
    engine::Vector3 point;
    if (!FreeBuildingPlace(buildingType, point)) return nullptr;
    return AddBuildingAt(level, buildingType, point);
}

std::shared_ptr<Squad> Village::AddSquadAt(int level, UnitType unitType, const engine::Vector3& point) {
    return AddAt(std::make_shared<Squad>(level, unitType), point);
}

std::shared_ptr<Squad> Village::AddSquad(int level, UnitType unitType) {
    engine::Vector3 point;
    if (!FreeMemberPlace(point)) return nullptr;
    return AddSquadAt(level, unitType, point);
}

std::shared_ptr<RandomSquad> Village::AddRandomizedSquad(int level) {
    engine::Vector3 point;
    if (!FreeMemberPlace(point)) return nullptr;
    return AddAt(std::make_shared<RandomSquad>(level), point);
}

std::shared_ptr<Prop> Village::AddProp(PropType propType) {
    engine::Vector3 point;
    if (!FreeMemberPlace(point)) return nullptr;
    return AddAt(std::make_shared<Prop>(propType), point);
}

// Null entries are skipped. The members need distinct places within their index: a second one at
// the same place makes Append throw, with those before it already added.
void Village::SetMembers(const MemberList& members) {
    RemoveAllMembers();
    for (const Member& member : members) {
        if (member) Append(member);
    }
}

void Village::RemoveMember(const Member& member) {
    if (!member) return;
    auto& list = _members->Value();
    const auto it = std::find(list.begin(), list.end(), member);
    if (it == list.end()) return;
    auto& index = IndexOf(*member);
    // The slot is freed only if it holds this very member, so another one registered at the same
    // place isn't dropped from the index.
    if (auto slot = index.find(member->Position()); slot != index.end() && slot->second == member) index.erase(slot);
    list.erase(it);
    Untie(member);
    Save();
    member->Hide();
    OnMemberRemoved.InvokeGuarded(member);
    OnMembersChanged.InvokeGuarded();
}

void Village::RemoveAllMembers() {
    // RemoveMember erases from the live list and takes its argument by reference, so the loop
    // needs a copy that stays still.
    const MemberList copy = _members->Value();
    for (const Member& member : copy) RemoveMember(member);
    // Clears slots that RemoveMember didn't find because the member no longer reports the place it
    // was indexed under.
    _posToMember.clear();
    _posToWall.clear();
}

void Village::Recreate() {
    // Cleared first, so that Append doesn't show the new buildings while Init adds them.
    _visible = false;
    RemoveAllMembers();
    Init(true);
}

void Village::MoveMember(const Member& member, const engine::Vector3& point) {
    if (!member) return;
    const bool wall = IsWallMember(*member);
    // The cell limits are -3 * 5 = -15 and 2 * 5 = 10; walls may stand one unit further out on
    // each side. A building dragged to x = 13 is held at 10.
    const float low = wall ? -16.0f : -15.0f;
    const float high = wall ? 11.0f : 10.0f;
    const engine::Vector3 clamped{std::clamp(point.x, low, high), point.y, std::clamp(point.z, low, high)};
    const IntVector2 target = wall ? Wall::ToSpecPos(clamped) : Building::ToSpecPos(clamped);
    auto& index = IndexOf(*member);
    if (index.contains(target)) return;
    // The old slot must go before SetWorldPosition, because it is looked up by the place the
    // member still reports. The new key is read back from the member afterwards, so index and
    // member agree.
    if (auto slot = index.find(member->Position()); slot != index.end() && slot->second == member) index.erase(slot);
    member->SetWorldPosition(clamped);
    index.emplace(member->Position(), member);
}

// Takes the first cell in spiral order without an index entry. With only (-1, -1) taken, the
// answer is cell (0, -1), which is the point (0, 0, -5).
bool Village::FreeMemberPlace(engine::Vector3& point) const {
    for (IntVector2 cell : SpiralMembersPlaces()) {
        if (!_posToMember.contains(cell)) {
            point = CellPoint(cell);
            return true;
        }
    }
    point = engine::Vector3::zero();
    return false;
}

// Same search over the wall slots. Wall::ToWorldPos converts the slot, since wall slots don't use
// the 5-unit spacing of CellPoint.
bool Village::FreeWallPlace(engine::Vector3& point) const {
    for (IntVector2 slot : SpiralWallsPlaces()) {
        if (!_posToWall.contains(slot)) {
            point = Wall::ToWorldPos(slot);
            return true;
        }
    }
    point = engine::Vector3::zero();
    return false;
}

bool Village::FreeBuildingPlace(BuildingType buildingType, engine::Vector3& point) const {
    return buildingType == BuildingType::Wall ? FreeWallPlace(point) : FreeMemberPlace(point);
}

// The first match in list order decides, even if a later one has a higher level. -1 means there is
// none, which keeps it apart from a building at level 0.
int Village::LevelOfFirst(BuildingType type) const {
    for (const Member& member : _members->Value()) {
        if (auto* building = dynamic_cast<const Building*>(member.get()); building && building->BuildingType() == type)
            return building->Level();
    }
    return -1;
}

std::vector<BuildingType> Village::Buildings() const {
    std::vector<BuildingType> types;
    for (const auto& building : BuildingsData()) types.push_back(building->BuildingType());
    return types;
}

std::vector<std::pair<BuildingType, int>> Village::BuildingsAndLevels() const {
    std::vector<std::pair<BuildingType, int>> pairs;
    for (const auto& building : BuildingsData()) pairs.emplace_back(building->BuildingType(), building->Level());
    return pairs;
}

std::vector<std::pair<UnitType, int>> Village::Squads() const {
    std::vector<std::pair<UnitType, int>> pairs;
    for (const auto& squad : SquadsData()) pairs.emplace_back(squad->UnitType(), squad->Level());
    return pairs;
}

std::vector<std::shared_ptr<Building>> Village::BuildingsData() const {
    std::vector<std::shared_ptr<Building>> found;
    for (const Member& member : _members->Value())
        if (auto building = std::dynamic_pointer_cast<Building>(member)) found.push_back(std::move(building));
    return found;
}

std::vector<std::shared_ptr<Wall>> Village::WallsData() const {
    std::vector<std::shared_ptr<Wall>> found;
    for (const Member& member : _members->Value())
        if (auto wall = std::dynamic_pointer_cast<Wall>(member)) found.push_back(std::move(wall));
    return found;
}

std::vector<std::shared_ptr<Squad>> Village::SquadsData() const {
    std::vector<std::shared_ptr<Squad>> found;
    for (const Member& member : _members->Value())
        if (auto squad = std::dynamic_pointer_cast<Squad>(member)) found.push_back(std::move(squad));
    return found;
}

// Append and Init read the flag, so members added later follow the last setting.
void Village::SetVisible(bool visible) {
    for (const Member& member : _members->Value()) {
        if (visible) member->Show();
        else member->Hide();
    }
    _visible = visible;
}

Village::Member Village::GetMember(const engine::Ray& ray) {
    engine::Physics::Simulate(engine::Time::fixedDeltaTime());
    engine::RaycastHit hit;
    engine::Vector3 point;
    if (engine::Physics::Raycast(ray, hit, engine::Physics::Infinity, Layers::VillageBuildingsMask,
                                 engine::QueryTriggerInteraction::Ignore) &&
        hit.transform()) {
        // Uses the place of the model rather than the point that was hit, so a tap on the upper
        // part of a tall model still finds the place it stands on.
        point = hit.transform()->position();
    } else {
        PlaneRay::Cast(ray, point);
    }
    return GetMember(point);
}

Village::Member Village::GetMember(const engine::Vector3& point) const {
    const auto wall = _posToWall.find(Wall::ToSpecPos(point));
    const IntVector2 cell = Building::ToSpecPos(point);
    const auto member = _posToMember.find(cell);
    const bool hasWall = wall != _posToWall.end();
    const bool hasMember = member != _posToMember.end();
    if (hasWall && hasMember) {
        // A wall slot and a cell can both match one point. The member wins within 2 units of the
        // cell's centre on both axes, the wall outside that. For cell (-1, -1), centred at -5, x =
        // -3.5 and z = -5.5 give the member, while x = -2.8 gives the wall.
        const bool nearCentre = std::abs(point.x - 5.0f * cell.x) < 2.0f && std::abs(point.z - 5.0f * cell.y) < 2.0f;
        return nearCentre ? member->second : wall->second;
    }
    if (hasWall) return wall->second;
    return hasMember ? member->second : nullptr;
}

Village::SaveScope::~SaveScope() {
    // Scopes can be nested: only the last one to end writes, and only if a save was asked for. The
    // count is already 0 when Save runs, so that call isn't held back again.
    if (--village_.saveHolds_ == 0 && village_.savePending_) {
        village_.savePending_ = false;
        village_.Save();
    }
}

void Village::Save() {
    if (saveHolds_ > 0) {
        savePending_ = true;
        return;
    }
    // Caught here because Save also runs inside members' change handlers and the destructor of
    // SaveScope, where an exception must not escape.
    try {
        _members->Save();
    } catch (const std::exception& e) {
        engine::Debug::LogError("[Village] {0} was not written: {1}", FileName(), e.what());
    }
}
