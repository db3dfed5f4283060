#pragma once
// Owns the home scene's badges: raises them from the village, card and ship events, clears
// them when their own button is tapped, keeps the general badges in step with the particular
// ones, and saves which are shown ("AlertStates") so they survive scene changes and restarts.
// A new building type in the shop counts against the types the player has seen offered
// ("SeenBuildings").
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/enums/BuildingType.h"
#include "ui/AlertType.h"

namespace SmartValues {
template <class T>
class BsonObject;
class SavedIntValue;
}  // namespace SmartValues
class Alert;
class PlayerData;

class Alerts : public engine::Component {
public:
    static constexpr int Count = 8;
    static constexpr const char* StatesFile = "AlertStates";
    static constexpr const char* SeenBuildingsFile = "SeenBuildings";
    static constexpr const char* NewUnitsKey = "newAlertsUnitsCount";

    Alerts();
    ~Alerts() override;

    // Position i holds the badge of AlertType i.
    std::vector<engine::Ref<Alert>> alerts;
    // Components implementing IAlertBuildingStore, IAlertCards, IAlertShips, IAlertBuildingOffer
    // and IAlertUpgrades; the shelves view is read only for whether its object is active.
    engine::Ref<engine::Component> storeController;
    engine::Ref<engine::Component> cardCollectionController;
    engine::Ref<engine::Component> shipStorage;
    engine::Ref<engine::Component> _shipInfo;
    engine::Ref<engine::Component> builderController;
    engine::Ref<engine::Component> _villageUpgrades;

    void ShowAlert(AlertType type);
    void HideAlert(AlertType type);
    void OnAlertButtonClicked(AlertType type);
    void SetAlertText(AlertType type, const std::string& text);
    void CheckIfUnlockedNewBuildings();
    void OnLevelChanged(int level);
    void OnMemberUpgraded();

    bool IsShown(AlertType type) const;
    // The saved state of each badge.
    std::vector<bool> SavedStates() const;
    int NewUnitsCount() const;
    // The offered building types the player has not seen offered yet.
    int NewBuildingsCount() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetBadge(AlertType type, bool shown);
    void WriteCountLabel(AlertType type);
    void SaveStates();
    void SubscribeSources();
    std::vector<BuildingType> Offer() const;
    int StoredCount() const;
    int CurrentScreen() const;

    std::unique_ptr<SmartValues::BsonObject<std::vector<bool>>> alertStates_;
    std::unique_ptr<SmartValues::BsonObject<std::vector<BuildingType>>> seenBuildings_;
    std::unique_ptr<SmartValues::SavedIntValue> newUnitsCount_;
    std::shared_ptr<PlayerData> profile_;
    std::optional<engine::EventToken> levelToken_, upgradeToken_;
    engine::Ref<engine::Component> upgradesSource_;
    struct SourceLink {
        engine::Ref<engine::Component> source;
        std::function<void()> remove;
    };
    std::vector<SourceLink> links_;
};
