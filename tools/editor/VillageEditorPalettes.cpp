/*
 * Fills three palettes with cards and turns a tap on a card into a new member of the working
 * village. Each palette has a fixed list, MatchCards brings the number of cards in line with it,
 * and card i then shows entry i of the list. A tap comes back through the card's event to the
 * palette, which asks the village for a free place, adds the member and logs it. Taps do nothing
 * until the palette has been given a village.
 */
#include "tools/editor/VillageEditorPalettes.h"

#include <functional>

#include "army/SpriteBaker.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/TemplateContainer.h"
#include "foundation/enums/EnumText.h"
#include "foundation/layout/ImageRatio.h"
#include "tools/editor/VillageEditorController.h"
#include "village/Village.h"
#include "village/VillageProps.h"

namespace VillageEditor {
namespace {

// New cards from the template under the anchor until there are `count`, the surplus destroyed
// from the end; `wire` ties a new card's tap to its palette.
template <class Card>
void MatchCards(std::vector<engine::Ref<Card>>& cards, std::size_t count, const engine::Template& made, engine::Transform* anchor,
                const std::function<void(Card&)>& wire) {
    // Cards whose object was destroyed elsewhere are dropped first, so they are neither counted
    // nor dereferenced: with 10 wanted and 3 of 10 gone, three new ones are made.
    std::erase_if(cards, [](const engine::Ref<Card>& card) { return !card; });
    // Without a template the loop does not start, so there may be fewer cards than count. This is
    // why callers loop over the cards and not over their list.
    while (cards.size() < count && made) {
        engine::GameObject& object = engine::Instantiate(made, anchor);
        Card* card = object.GetComponent<Card>();
        if (!card) {
            engine::Debug::LogError("[Editor] the card template {0} has no card", made.name);
            // The object without a card is removed at once, and the return is needed: the number
            // of cards has not grown, so the loop would go on making objects without end.
            engine::DestroyImmediate(object);
            return;
        }
        // Runs once for each card, when it is made. Cards that are kept are not wired again, so
        // calling an update repeatedly does not make one tap place several members.
        wire(*card);
        cards.emplace_back(card);
    }
    while (cards.size() > count) {
        // Destroying the card takes its tap listeners with it.
        engine::Destroy(cards.back()->gameObject());
        cards.pop_back();
    }
}

}  // namespace

// The order here is the order of the cards, since UpdateStoreCards matches them by index.
const std::vector<BuildingType>& VillageEditorStorage::Buildings() {
    static const std::vector<BuildingType> list = {BuildingType::Barracks, BuildingType::Shipyard, BuildingType::Temple,
                                                   BuildingType::TownHall, BuildingType::Treasury, BuildingType::Wall,
                                                   BuildingType::Workshop};
    return list;
}

void VillageEditorStorage::UpdateStoreCards() {
    MatchCards<UI::UIVillage::StoreCard>(_storeCards, Buildings().size(), _storeCardTemplate, _cardAnchor.Get(),
                                         [this](UI::UIVillage::StoreCard& card) {
                                             card.OnTappedBuilding.Add(*this, [this](BuildingType type, int level) {
                                                 TryToPlaceBuilding(type, level);
                                             });
                                         });
    // All cards offer level 0, the lowest finished level, which the selection menu shows as "Lvl
    // 1".
    for (std::size_t i = 0; i < _storeCards.size(); ++i) _storeCards[i]->SetBuildingAndLevel({Buildings()[i], 0});
}

// The search for a place serves only as a test whether there is room; the position found is not
// passed on, as AddBuilding is given just the level and the type. Walls have a search of their
// own. Without room the tap has no effect.
void VillageEditorStorage::TryToPlaceBuilding(BuildingType buildingType, int level) {
    if (!Village) return;
    engine::Vector3 free;
    const bool room = buildingType == BuildingType::Wall ? Village->FreeWallPlace(free) : Village->FreeBuildingPlace(buildingType, free);
    if (!room) return;
    // Only a building that was really added is logged; the cards are refreshed either way.
    if (auto building = Village->AddBuilding(level, buildingType)) LogAdded(*building);
    UpdateStoreCards();
}

// Levels count from 0, so every squad placed from a card starts as "Lvl 1" in the selection menu.
const std::vector<UnitAndLevel>& VillageEditorUnits::Units() {
    static const std::vector<UnitAndLevel> list = {
        {UnitType::Sailor, 0},        {UnitType::Pirate, 0},    {UnitType::Buccaneer, 0}, {UnitType::Skeleton, 0},
        {UnitType::BoneHound, 0},     {UnitType::FrostyShooter, 0}, {UnitType::DoomGolem, 0}, {UnitType::Militia, 0},
        {UnitType::Thrower, 0},       {UnitType::Centurion, 0}};
    return list;
}

// Only the button is wired here. The cards are updated in OnEnable, each time the palette is
// enabled, which adds no second listener because MatchCards wires new cards only.
void VillageEditorUnits::Start() {
    if (_addRandomizedUnit) _addRandomizedUnit->onClick.AddListener(*this, [this] { AddRandomizedUnit(); });
}

void VillageEditorUnits::UpdateStoreCards() {
    engine::Template made;
    if (auto templates = Scriptables::GetScriptable<TemplateContainer>()) made = templates->SquadCardDraggable();
    MatchCards<SquadCardDraggable>(_squadCards, Units().size(), made, _squadsAnchor.Get(), [this](SquadCardDraggable& card) {
        card.ShowCount(false);
        card.OnTappedUnit.Add(*this, [this](UnitAndLevel unit) { SetUnit(unit); });
    });
    for (std::size_t i = 0; i < _squadCards.size(); ++i) {
        _squadCards[i]->SetUnitType(Units()[i].unitType);
        _squadCards[i]->SetLevel(Units()[i].level);
    }
}

// As with buildings, the place is only a test for room and AddSquad does not receive it.
void VillageEditorUnits::SetUnit(const UnitAndLevel& unitAndLevel) {
    engine::Vector3 free;
    if (!Village || !Village->FreeSquadPlace(free)) return;
    if (auto squad = Village->AddSquad(unitAndLevel.level, unitAndLevel.unitType)) LogAdded(*squad);
}

void VillageEditorUnits::AddRandomizedUnit() {
    engine::Vector3 free;
    if (!Village || !Village->FreeSquadPlace(free)) return;
    if (auto squad = Village->AddRandomizedSquad(0)) LogAdded(*squad);
}

// The type is stored and the name shown before anything can fail, so a card without a picture can
// still be tapped and places the right prop.
void PropCard::SetPropType(::PropType propType) {
    _propType = propType;
    if (_memberName) _memberName->SetText(std::string(EnumName(propType)));
    auto props = Scriptables::GetScriptable<VillageProps>();
    // The picture needs an image to fill, the prop models and a running baker; if one is missing
    // the card keeps its name only.
    if (!_memberImage || !props || !SpriteBaker::InstanceExists()) return;
    try {
        // A failure while fetching or baking one model is logged and costs that card its picture,
        // without stopping the loop over the other cards.
        const engine::Template& model = props->GetPropModel(propType);
        if (auto sprite = SpriteBaker::Instance().GetSprite(model, PictureSize, PictureSize))
            Utility::ImageRatio::SetImageWithRatio(*_memberImage, sprite);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

void PropCard::OnPointerClick(engine::PointerEventData&) { OnTappedProp.Invoke(_propType); }

// Built from the enum itself, so a prop type added there gets a card without a change here.
std::vector<PropType> VillageEditorProps::Props() {
    const auto values = EnumValues<PropType>();
    return {values.begin(), values.end()};
}

void VillageEditorProps::UpdateStoreCards() {
    const auto props = Props();
    // Taken before the new cards are made, so it marks where they start: on the first call it is 0
    // and every card gets its picture, and on a repeat with a full set the loop has nothing to do.
    const std::size_t had = _storeCards.size();
    MatchCards<PropCard>(_storeCards, props.size(), _propCardTemplate, _cardAnchor.Get(), [this](PropCard& card) {
        card.OnTappedProp.Add(*this, [this](PropType type) { TryToPlaceProp(type); });
    });
    // Pictures are baked once per card: a prop's look never changes in the editor.
    for (std::size_t i = had; i < _storeCards.size(); ++i) _storeCards[i]->SetPropType(props[i]);
}

// The search for room does not depend on the prop's type, unlike the one for buildings.
void VillageEditorProps::TryToPlaceProp(PropType propType) {
    engine::Vector3 free;
    if (!Village || !Village->FreeMemberPlace(free)) return;
    if (auto prop = Village->AddProp(propType)) LogAdded(*prop);
}

}  // namespace VillageEditor
