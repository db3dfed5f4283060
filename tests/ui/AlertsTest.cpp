// The badges: what raises and clears each, the cascades between them, the counts on their
// labels, new building types against the types seen, and what survives a reload of the scene,
// with states files that are short, long or unreadable.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/save/BsonObject.h"
#include "foundation/save/SharedEnumTraits.h"
#include "tests/ui/HomeFixture.h"
#include "ui/Alert.h"
#include "ui/AlertSources.h"
#include "ui/Alerts.h"

namespace atoll_test {
namespace {

using T = AlertType;

// The village and army as the badges hear them.
class Sources : public engine::Component,
                public IAlertBuildingStore,
                public IAlertBuildingOffer,
                public IAlertCards,
                public IAlertShips,
                public IAlertUpgrades {
public:
    // These overrides hand out the fields below, so a test steers the badges by setting a field or
    // invoking an event directly.
    int StoredBuildingsCount() const override { return stored; }
    engine::Event<>& OnBuildingAdded() override { return buildingAdded; }
    engine::Event<>& OnBuildingRemoved() override { return buildingRemoved; }
    std::vector<BuildingType> AvaliableBuildings() const override { return offer; }
    engine::Event<int>& OnCardAdded() override { return cardAdded; }
    bool CollectionShown() const override { return collectionOpen; }
    engine::Event<>& OnShipAdded() override { return shipAdded; }
    engine::Event<>& OnMemberUpgraded() override { return upgraded; }

    // The count changes before the event is raised, so a listener that reads the count in its
    // handler sees the new value. PlaceBack keeps the same order.
    void Store() {
        ++stored;
        buildingAdded.Invoke();
    }
    void PlaceBack() {
        --stored;
        buildingRemoved.Invoke();
    }

    int stored = 0;
    // The offer at the first start, which the badges take as already seen.
    std::vector<BuildingType> offer{BuildingType::TownHall, BuildingType::Treasury};
    bool collectionOpen = false;
    engine::Event<> buildingAdded, buildingRemoved, shipAdded, upgraded;
    engine::Event<int> cardAdded;
};

// The shelves view: only whether it is open matters.
class ShelvesView : public engine::Component {};

class AlertsTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        Profile();
        strip = &MakeStrip();
        sources = &engine::GameObject::Create("Sources").AddComponent<Sources>();
        shelvesView = &engine::GameObject::Create("ShipInfo");
        shelvesInfo = &shelvesView->AddComponent<ShelvesView>();
        // An inactive view means the shelves are closed; a test opens them by activating it.
        shelvesView->SetActive(false);
        Frames();
    }
    // The badges and their owner, as the scene builds them; again for a reload.
    Alerts& Build() {
        // The old badges go at once, so they no longer listen when the new ones are wired to the
        // same sources. A reference from an earlier Build is dead after this call, while the saved
        // files and the sources live on.
        if (root) engine::DestroyImmediate(*root);
        root = &Box("Badges", canvas->transform(), 0, 0, 1080, 200, false);
        // Kept inactive until the badges and sources are all assigned, so that Alerts does not
        // wake up with fields still empty.
        root->SetActive(false);
        auto& alerts = root->AddComponent<Alerts>();
        buttons.clear();
        // The index is the AlertType value, so the order of badges and buttons must follow the
        // enum.
        for (int i = 0; i < Alerts::Count; ++i) {
            engine::GameObject& button = Box("Button" + std::to_string(i), engine::UI::Rect(*root), 100.0f * i, 0, 90, 90);
            buttons.push_back(&button.AddComponent<engine::Button>());
            engine::GameObject& badge = Box("Badge", engine::UI::Rect(button), 60, 60, 30, 30);
            Alert& alert = badge.AddComponent<Alert>();
            // Types 4, 6 and 7 show a number: new unit cards, new shop buildings and stored
            // buildings. The others have no label.
            const bool counted = i == 4 || i == 6 || i == 7;
            if (counted) alert.text = &Box("Count", engine::UI::Rect(badge), 0, 0, 30, 30, false).AddComponent<engine::Text>();
            // The storage badge has no button to clear it; it goes when the store becomes empty.
            if (i != 7) alert.hideButton = buttons.back();
            alerts.alerts.emplace_back(&alert);
        }
        alerts.storeController = sources;
        alerts.cardCollectionController = sources;
        alerts.shipStorage = sources;
        alerts.builderController = sources;
        alerts._villageUpgrades = sources;
        alerts._shipInfo = shelvesInfo;
        root->SetActive(true);
        Frames();
        return alerts;
    }
    // One digit for each type in enum order: "00010000" means that type 3, the village tab, is the
    // one shown.
    std::string Shown(const Alerts& alerts) const {
        std::string s;
        for (int i = 0; i < Alerts::Count; ++i) s += alerts.IsShown(static_cast<T>(i)) ? '1' : '0';
        return s;
    }
    // Same layout as Shown, but taken from the states meant for saving, so the two strings can be
    // compared.
    std::string Saved(const Alerts& alerts) const {
        std::string s;
        for (bool b : alerts.SavedStates()) s += b ? '1' : '0';
        return s;
    }
    // Valid for types 4, 6 and 7 only, as the other badges have a null text.
    std::string Label(const Alerts& alerts, T type) const { return alerts.alerts[static_cast<std::size_t>(type)]->text->text(); }
    // Build refills the buttons, so a click reaches the newest badges.
    void Click(T type) { buttons[static_cast<std::size_t>(type)]->Press(); }
    // Called before Build, this plays the part of a file left by an earlier run.
    void WriteStates(const std::vector<bool>& states) {
        SmartValues::BsonObject<std::vector<bool>> file(Alerts::StatesFile, {}, false);
        file.SetValue(states);
        file.Save();
    }

    ScreensScroll* strip = nullptr;
    Sources* sources = nullptr;
    engine::GameObject* shelvesView = nullptr;
    engine::Component* shelvesInfo = nullptr;
    engine::GameObject* root = nullptr;
    std::vector<engine::Button*> buttons;
};

TEST_F(AlertsTest, AFreshInstallShowsNoBadgeAndCountsTheShopsOfferAsSeen) {
    Alerts& alerts = Build();
    EXPECT_EQ(Shown(alerts), "00000000");
    EXPECT_EQ(Saved(alerts), "00000000");
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "AlertStates.bson"));
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "SeenBuildings.bson"));
    // The shop still offers the TownHall and Treasury recorded as seen during Build, so another
    // look finds nothing new.
    alerts.CheckIfUnlockedNewBuildings();
    EXPECT_EQ(Shown(alerts), "00000000");
}

TEST_F(AlertsTest, CardsAddedAwayFromTheCardsScreenCountUpAndRaiseTheTab) {
    Alerts& alerts = Build();
    // Any screen but the cards screen, which is number 1, will do here; the two events then add up
    // to 3 + 2 = 5.
    strip->MoveToScreen(3, false);
    sources->cardAdded.Invoke(3);
    sources->cardAdded.Invoke(2);
    EXPECT_EQ(Label(alerts, T::NewUnitCard), "5");
    EXPECT_TRUE(alerts.IsShown(T::CardsGeneral));
    // The default of -1 would show up here if the count had not been stored.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Alerts::NewUnitsKey, -1), 5);
    strip->MoveToScreen(1, false);
    // These four are not added, so the count stays at 5.
    sources->cardAdded.Invoke(4);
    EXPECT_EQ(alerts.NewUnitsCount(), 5) << "on the cards screen new cards are in view";
    Click(T::NewUnitCard);
    EXPECT_EQ(alerts.NewUnitsCount(), 0);
    EXPECT_FALSE(alerts.IsShown(T::CardsGeneral)) << "the last of the two went";
}

TEST_F(AlertsTest, TheCardsTabClearsWhatIsOpenAndAlwaysItself) {
    Alerts& alerts = Build();
    strip->MoveToScreen(0, false);
    sources->cardAdded.Invoke(1);
    sources->shipAdded.Invoke();
    // Digits 2, 4 and 5: the cards tab, raised by the two others, then new unit cards and the new
    // gun.
    EXPECT_EQ(Shown(alerts), "00101100");
    Click(T::CardsGeneral);  // neither panel open
    EXPECT_EQ(Shown(alerts), "00001100");

    // The click before hid the tab's badge, so it is raised by hand for each further click.
    alerts.ShowAlert(T::CardsGeneral);
    sources->collectionOpen = true;
    Click(T::CardsGeneral);
    EXPECT_EQ(Shown(alerts), "00000100") << "the open collection clears the card badge";
    alerts.ShowAlert(T::CardsGeneral);
    shelvesView->SetActive(true);
    Click(T::CardsGeneral);
    EXPECT_EQ(Shown(alerts), "00000000") << "the open shelves clear the ship badge";
}

TEST_F(AlertsTest, TheGeneralCardsBadgeStaysWhileEitherOfItsTwoIsShown) {
    Alerts& alerts = Build();
    strip->MoveToScreen(0, false);
    sources->cardAdded.Invoke(2);
    sources->shipAdded.Invoke();
    // The new gun's badge is still shown and holds the tab up; once it is clicked too, nothing
    // does.
    Click(T::NewUnitCard);
    EXPECT_TRUE(alerts.IsShown(T::CardsGeneral));
    Click(T::NewGun);
    EXPECT_FALSE(alerts.IsShown(T::CardsGeneral));
    EXPECT_EQ(Saved(alerts), "00000000");
}

TEST_F(AlertsTest, NewBuildingTypesCountAgainstTheTypesSeenEvenAfterABuyRemovedOne) {
    Alerts& alerts = Build();
    // The player buys the Treasury, so the shop stops offering it; then a level-up opens two
    // types. The number offered is back where it was, and the new types still show.
    sources->offer = {BuildingType::TownHall};
    // Gaining a level raises the header badge and checks the shop. TownHall was seen at the start,
    // so the shop's badge stays hidden.
    profile->Xp().SetValue(XpOfLevel(1));
    EXPECT_TRUE(alerts.IsShown(T::HeaderNewLevel));
    EXPECT_FALSE(alerts.IsShown(T::VillageShopNewBuilding));
    // TownHall and Treasury have been seen, so Workshop and Shipyard are the two that count.
    sources->offer = {BuildingType::TownHall, BuildingType::Workshop, BuildingType::Shipyard};
    profile->Xp().SetValue(XpOfLevel(2));
    EXPECT_TRUE(alerts.IsShown(T::VillageShopNewBuilding));
    EXPECT_TRUE(alerts.IsShown(T::VillageGeneral));
    EXPECT_EQ(Label(alerts, T::VillageShopNewBuilding), "2");
    EXPECT_FLOAT_EQ(alerts.alerts[6]->transform().localScale().x, 1.0f) << "shown before its count was written";

    Click(T::VillageGeneral);
    EXPECT_TRUE(alerts.IsShown(T::VillageGeneral)) << "it waits for the shop's badge";
    Click(T::VillageShopNewBuilding);
    // The four digits from index 3 cover the village tab, both card badges and the shop.
    EXPECT_EQ(Shown(alerts).substr(3, 4), "0000") << "clearing the shop's badge clears the village tab";
    EXPECT_EQ(alerts.NewBuildingsCount(), 0);
    alerts.CheckIfUnlockedNewBuildings();
    EXPECT_FALSE(alerts.IsShown(T::VillageShopNewBuilding));

    // A restart remembers what was seen.
    Alerts& again = Build();
    // Workshop and Shipyard became seen through the click and were saved, so after the rebuild
    // Temple is the one new type.
    sources->offer.push_back(BuildingType::Temple);
    again.CheckIfUnlockedNewBuildings();
    EXPECT_EQ(Label(again, T::VillageShopNewBuilding), "1");
}

TEST_F(AlertsTest, TheStoreBadgeCountsStoredBuildingsAndGoesWhenTheStoreIsEmpty) {
    // Set before Build, so the badge has to come from the count itself, as no event has been
    // raised.
    sources->stored = 2;
    Alerts& alerts = Build();
    EXPECT_TRUE(alerts.IsShown(T::VillageStorage)) << "at the first frame the store holds some";
    EXPECT_EQ(Label(alerts, T::VillageStorage), "2");
    EXPECT_FLOAT_EQ(alerts.alerts[7]->transform().localScale().x, 1.0f) << "shown before its count was written";
    sources->Store();
    EXPECT_EQ(Label(alerts, T::VillageStorage), "3");
    sources->PlaceBack();
    // Two stored, one added and two placed back leaves one; the next removal empties the store and
    // hides the badge.
    sources->PlaceBack();
    EXPECT_EQ(Label(alerts, T::VillageStorage), "1");
    sources->PlaceBack();
    EXPECT_FALSE(alerts.IsShown(T::VillageStorage));
    EXPECT_EQ(Label(alerts, T::VillageStorage), "0");
    // The label has been written by now, so the badge comes back at scale 1.1, against 1.0 when it
    // was first shown.
    sources->Store();
    EXPECT_FLOAT_EQ(alerts.alerts[7]->transform().localScale().x, 1.1f) << "a badge with a count is drawn larger";
}

TEST_F(AlertsTest, AFinishedUpgradeRaisesTheVillageTabAwayFromTheVillageAndSurvivesAReload) {
    Alerts& alerts = Build();
    // Screen 3 is the village, where a finished upgrade raises nothing; screen 2 is away from it.
    strip->MoveToScreen(3, false);
    sources->upgraded.Invoke();
    EXPECT_FALSE(alerts.IsShown(T::VillageGeneral)) << "the village is in view";
    strip->MoveToScreen(2, false);
    sources->upgraded.Invoke();
    EXPECT_TRUE(alerts.IsShown(T::VillageGeneral));

    // The second set of badges has heard no upgrade event, so its village tab can come only from
    // the saved states.
    Alerts& again = Build();
    EXPECT_EQ(Shown(again), "00010000");
    EXPECT_EQ(Saved(again), "00010000");
    Click(T::VillageGeneral);
    EXPECT_EQ(Saved(again), "00000000");
}

TEST_F(AlertsTest, TheLevelAndUpgradeHandlersListenOnlyWhileEnabled) {
    Alerts& alerts = Build();
    root->SetActive(false);
    profile->Xp().SetValue(XpOfLevel(1));
    sources->upgraded.Invoke();
    // What happened while the badges were off is not caught up on when they come back.
    root->SetActive(true);
    EXPECT_EQ(Shown(alerts), "00000000");
    profile->Xp().SetValue(XpOfLevel(2));
    sources->upgraded.Invoke();
    EXPECT_EQ(Shown(alerts), "10010000");
    // One handler after switching off and on: it was removed and added again, not doubled.
    EXPECT_EQ(sources->upgraded.Count(), 1u);
}

TEST_F(AlertsTest, SavedBadgesComeBackAsTheyWereWithoutTheCascades) {
    // The general cards badge alone, and the new-building badge with nothing new.
    WriteStates({true, true, true, false, false, false, true, false});
    Alerts& alerts = Build();
    EXPECT_EQ(Shown(alerts), "11100000");
    EXPECT_EQ(Saved(alerts), "11100000");
}

TEST_F(AlertsTest, ShortLongAndUnreadableStatesFiles) {
    // Three entries for eight badges: types 0 to 2 take their values from the file and the rest
    // stay hidden.
    WriteStates({true, false, true});
    EXPECT_EQ(Shown(Build()), "10100000") << "entries past the end read as hidden";

    WriteStates({false, true, false, false, false, false, false, false, true, true});
    Alerts& alerts = Build();
    EXPECT_EQ(Shown(alerts), "01000000") << "extra entries are ignored";
    // Opens the file afresh, so the size checked is that of what was written back: 8 of the 10
    // entries.
    SmartValues::BsonObject<std::vector<bool>> file(Alerts::StatesFile, {}, false);
    EXPECT_EQ(file.Value().size(), 8u) << "and dropped from the file";

    // Text that cannot be read as a states file; the badges start as on a fresh install and a
    // warning is logged.
    std::ofstream(temp.path() / "AlertStates.bson") << "{ not a states file";
    Alerts& fresh = Build();
    EXPECT_EQ(Shown(fresh), "00000000");
    bool kept = false;
    // rfind from position 0 matches just those names that begin with the prefix, whatever comes
    // after it.
    for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
        kept = kept || entry.path().filename().string().rfind("AlertStates.bson.corrupt-", 0) == 0;
    EXPECT_TRUE(kept) << "the unreadable file is kept aside";
    EXPECT_GE(CountLogs(engine::LogType::Warning), 1);
}

TEST_F(AlertsTest, ANegativeCardCountReadsAsNone) {
    // Read as 0, so the two cards added below give "2"; counting on from -4 would give -2.
    engine::PlayerPrefs::SetInt(Alerts::NewUnitsKey, -4);
    Alerts& alerts = Build();
    EXPECT_EQ(alerts.NewUnitsCount(), 0);
    strip->MoveToScreen(0, false);
    sources->cardAdded.Invoke(2);
    EXPECT_EQ(Label(alerts, T::NewUnitCard), "2");
}

}  // namespace
}  // namespace atoll_test
