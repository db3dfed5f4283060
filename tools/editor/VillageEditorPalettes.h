#pragma once
// The editor's three palettes: every building type, ten squad types and every prop, one card
// each; a tap places that member in the first free place of the working village, at no cost.
// Each palette keeps its cards matched to its list.
#include <memory>
#include <vector>

#include "army/SquadCardDraggable.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"
#include "foundation/army/UnitAndLevel.h"
#include "foundation/enums/BuildingType.h"
#include "foundation/enums/PropType.h"
#include "village/ui/StoreCard.h"

class Village;

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace VillageEditor {

class VillageEditorStorage : public engine::Component {
public:
    static const std::vector<BuildingType>& Buildings();

    engine::Template _storeCardTemplate;
    engine::Ref<engine::Transform> _cardAnchor;
    std::shared_ptr<::Village> Village;

    void UpdateStoreCards();
    void TryToPlaceBuilding(BuildingType buildingType, int level);
    const std::vector<engine::Ref<UI::UIVillage::StoreCard>>& Cards() const { return _storeCards; }

protected:
    void Start() override { UpdateStoreCards(); }

private:
    std::vector<engine::Ref<UI::UIVillage::StoreCard>> _storeCards;
};

class VillageEditorUnits : public engine::Component {
public:
    static const std::vector<UnitAndLevel>& Units();

    engine::Ref<engine::Transform> _squadsAnchor;
    engine::Ref<engine::Button> _addRandomizedUnit;
    std::shared_ptr<::Village> Village;

    void UpdateStoreCards();
    void SetUnit(const UnitAndLevel& unitAndLevel);
    void AddRandomizedUnit();
    const std::vector<engine::Ref<SquadCardDraggable>>& Cards() const { return _squadCards; }

protected:
    void Start() override;
    void OnEnable() override { UpdateStoreCards(); }

private:
    std::vector<engine::Ref<SquadCardDraggable>> _squadCards;
};

class PropCard : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr int PictureSize = 512;

    engine::Ref<engine::Text> _memberName;
    engine::Ref<engine::Image> _memberImage;

    ::PropType PropType() const { return _propType; }
    // Names the card and bakes the prop's picture (none where nothing draws).
    void SetPropType(::PropType propType);

    engine::Event<::PropType> OnTappedProp;
    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    ::PropType _propType = ::PropType::Altar;
};

class VillageEditorProps : public engine::Component {
public:
    static std::vector<PropType> Props();

    engine::Template _propCardTemplate;
    engine::Ref<engine::Transform> _cardAnchor;
    std::shared_ptr<::Village> Village;

    void UpdateStoreCards();
    void TryToPlaceProp(PropType propType);
    const std::vector<engine::Ref<PropCard>>& Cards() const { return _storeCards; }

protected:
    void Start() override { UpdateStoreCards(); }

private:
    std::vector<engine::Ref<PropCard>> _storeCards;
};

}  // namespace VillageEditor
