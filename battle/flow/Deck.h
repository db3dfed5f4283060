#pragma once
// A row of deck guns: one gun per shelf of squads, every squad created at once, asleep and out of
// sight, until its gun fires. Taps select a gun, or fire the selected one at the landing point.
#include <map>
#include <memory>
#include <vector>

#include "army/Ship.h"
#include "battle/flow/DeckGun.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Template.h"
#include "engine/tween/AnimationCurve.h"

class LandingZone;

class Deck : public engine::Component {
public:
    using Shelf = Ship::Slots;
    static inline const engine::Vector3 tempPosition{-1000.0f, -1000.0f, -1000.0f};

    engine::Template _gunTemplate;
    engine::Ref<engine::Transform> _gunAnchor;
    float _gunXSpacing = 2.3f;
    int gunLayerMask = 0;
    engine::AnimationCurve gunsRotationCurve;
    engine::AnimationCurve gunZPositionCurve;
    engine::Ref<LandingZone> _landingZone;

    // Raised after each shot of this deck.
    engine::Event<> OnAnyGunShot;
    // Raised after a gun was taken off unfired.
    engine::Event<> OnGunRemoved;

    void AssignUnits(const std::vector<Shelf>& shelves);
    // A tap at a screen point: false when it hit no gun.
    bool TrySelectGun(const engine::Vector2& position);
    // Fires the selected gun at the landing point under the tap.
    void TrySpawnSquad(const engine::Vector2& position);
    void ShootGun(int gunIndex, const engine::Vector3& landingTarget);
    // Takes the gun of a shelf off the deck unfired, with its sleeping squads (the shelf went
    // ashore another way); false when that gun is gone already.
    bool RemoveGun(int shelve);

    // The guns not yet fired, in creation order.
    std::vector<DeckGun*> Guns() const;
    int GunsCount() const { return static_cast<int>(Guns().size()); }
    int SelectedGunIndex() const { return selectedGunIndex; }
    int InitialGunsCount() const { return initialGunsCount; }
    float CachedElementalBonus() const { return cachedElementalBonus; }
    const std::vector<DeckGun::Squads>& CachedSquads() const { return cachedSquads; }
    // A fired gun whose throw has not left yet.
    bool AnyThrowPending() const;
    // The local rest position of gun i of the row.
    engine::Vector3 RestPosition(int index) const;

private:
    void CreateGuns(int count);
    void CreateSquads(const std::vector<Shelf>& shelves);
    std::shared_ptr<BQInterfaces::ISquad> CreateSquad(const UnitAndLevel& squad);
    void ShowSelected(DeckGun& gun);
    void ShowDeselected(DeckGun& gun);
    int PositionOf(const DeckGun& gun) const;

    std::vector<engine::Ref<DeckGun>> guns;
    std::vector<engine::Ref<DeckGun>> allGuns_;
    int selectedGunIndex = 0;
    int initialGunsCount = 0;
    float cachedElementalBonus = 0.0f;
    std::vector<DeckGun::Squads> cachedSquads;
};
